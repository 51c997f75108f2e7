/*
 * Moves the game to another language on a press and only then redraws the label, since CheckText
 * reads the font and name of whichever language is current.
 */
#include "menus/buttons/LanguageButton.h"

#include "core/localization/LanguageManager.h"

namespace menus {
using core::LanguageManager;

void LanguageButton::OnFirstFrame() {
    ButtonBase::OnFirstFrame();
    Schedule("CheckText", kFirstCheckSeconds, [this] { CheckText(); });
}

void LanguageButton::ButtonClick() {
    ButtonBase::ButtonClick();
    LanguageManager::ChangeLanguage();
    CheckText();
}

void LanguageButton::CheckText() {
    if (!textLanguage) return;
    textLanguage->font = LanguageManager::GetFont();
    textLanguage->SetText(LanguageManager::Trad("language_button"));
}

}  // namespace menus
