#pragma once
// The settings panel: translated title, the version line while shown, and its spoken title at
// every request to show it (also when it is already up).
#include "menus/buttons/PopupMenu.h"

namespace menus {

class PopupSettings : public engine::Cloneable<PopupSettings, PopupMenu> {
  public:
    void ShowText();
    void ShowMenu() override;
    void HideMenu(bool activeMainMenu) override;
    void HideInmediatly() override;

  protected:
    void OnFirstFrame() override;
    void OnDestroyed() override;

  private:
    void SetVersionLine(const std::string& line);
    bool listening_ = false;
};

}  // namespace menus
