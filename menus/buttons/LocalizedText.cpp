/*
 * Draws the text on the first frame and again at each language change, until the component is
 * destroyed.
 */
#include "menus/buttons/LocalizedText.h"

#include "core/localization/LanguageManager.h"
#include "engine/core/SceneObject.h"

namespace menus {
using core::LanguageManager;

void LocalizedText::OnFirstFrame() {
    LanguageManager::onChangeLanguage.Add(this, &LocalizedText::Draw);
    listening_ = true;
    Draw();
}

void LocalizedText::OnDestroyed() {
    if (listening_) LanguageManager::onChangeLanguage.Remove(this, &LocalizedText::Draw);
    listening_ = false;
}

void LocalizedText::Draw() {
    auto* text = object().GetComponent<engine::ui::Text>();
    if (!text) return;
    // The first draw catches the size before it is overwritten: with 40 set and a Chinese size of
    // 46, "zn" gives 46 and the next language 40 again.
    if (baseFontSize_ == 0) baseFontSize_ = text->fontSize;
    text->fontSize = chineseFontSize > 0 && LanguageManager::GetCurrentLanguage() == "zn" ? chineseFontSize
                                                                                          : baseFontSize_;
    text->font = LanguageManager::GetFont();
    text->SetText(LanguageManager::Trad(key));
}

}  // namespace menus
