#pragma once
// The exit panel: the back key in the menu first asks whether to leave; a second press while the
// question shows, or the confirm button, quits.
#include "menus/buttons/PopupMenu.h"

namespace menus {

class MainMenuController;

class PopupClose final : public engine::Cloneable<PopupClose, PopupMenu> {
  public:
    engine::Ref<MainMenuController> menu;

    void ShowText();
    void CloseGame();

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;
};

}  // namespace menus
