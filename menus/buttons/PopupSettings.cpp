#include "menus/buttons/PopupSettings.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Application.h"

namespace menus {
using core::LanguageManager;

void PopupSettings::OnFirstFrame() {
    PopupMenu::OnFirstFrame();
    LanguageManager::onChangeLanguage.Add(this, &PopupSettings::ShowText);
    listening_ = true;
    ShowText();
    SetVersionLine("");
}

void PopupSettings::OnDestroyed() {
    if (listening_) LanguageManager::onChangeLanguage.Remove(this, &PopupSettings::ShowText);
    listening_ = false;
}

void PopupSettings::ShowText() {
    if (myText.empty() || !myText[0]) return;
    myText[0]->font = LanguageManager::GetFont();
    myText[0]->SetText(LanguageManager::Trad("settings"));
}

void PopupSettings::SetVersionLine(const std::string& line) {
    if (myText.size() > 1 && myText[1]) myText[1]->SetText(line);
}

void PopupSettings::ShowMenu() {
    PopupMenu::ShowMenu();
    // A request dropped during a hide must not write the version on a panel going away.
    if (isShowing) SetVersionLine("v" + engine::Application::Version());
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(engine::LoadSound(audiopaths::VoicePath(
                                   audiopaths::VoiceSettings, LanguageManager::GetCurrentLanguage())),
                               0.5f);
}

void PopupSettings::HideMenu(bool activeMainMenu) {
    PopupMenu::HideMenu(activeMainMenu);
    // A request dropped during the entrance leaves the panel up with its version line.
    if (!isShowing) SetVersionLine("");
}

void PopupSettings::HideInmediatly() {
    PopupMenu::HideInmediatly();
    SetVersionLine("");
}

}  // namespace menus
