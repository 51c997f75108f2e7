#pragma once
// The language switch: its label (the current language's own name) is drawn half a second after
// the scene starts and again at once after every press.
#include "engine/ui/Text.h"
#include "menus/buttons/ButtonBase.h"

namespace menus {

class LanguageButton : public engine::Cloneable<LanguageButton, ButtonBase> {
  public:
    static constexpr float kFirstCheckSeconds = 0.5f;
    engine::Ref<engine::ui::Text> textLanguage;

    void ButtonClick() override;
    void CheckText();

  protected:
    void OnFirstFrame() override;
};

}  // namespace menus
