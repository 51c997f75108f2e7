/*
 * Leads back to the menu by the device's back key or the on-screen button, both ending in a scene
 * load and menu music.
 */
#include "menus/buttons/BackButton.h"

#include "core/ads/AdManager.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"

namespace menus {
namespace {
void MenuMusic() {
    if (auto* audio = core::AudioManager::Instance()) audio->PlayBackgroundMusic(core::AudioType::MenuMusic);
}
}  // namespace

void BackButton::OnFrame() {
    if (!engine::Input::BackPressed()) return;
    runtime().LoadScene(kMenuScene);
    MenuMusic();
}

void BackButton::ButtonClick() {
    ButtonBase::ButtonClick();
    core::AdManager::ShowInterstitial();
    // Reported before the load is requested, while the game is still the current screen.
    core::CloudManager::AddEventWithScene(YouWin ? core::CloudManager::BACK_AT_WIN
                                                 : core::CloudManager::BACK_AT_GAME);
    runtime().LoadScene(kMenuScene);
    MenuMusic();
}

}  // namespace menus
