#pragma once
// Back to the menu: the on-screen button of every game and of the win popup, and the device's back
// key. Only the button offers an interstitial and reports an analytics event.
#include "menus/buttons/ButtonBase.h"

namespace menus {

class BackButton : public engine::Cloneable<BackButton, ButtonBase> {
  public:
    static constexpr const char* kMenuScene = "Menu";
    bool YouWin = false;  // the win popup's back button

    void ButtonClick() override;

  protected:
    void OnFrame() override;
};

}  // namespace menus
