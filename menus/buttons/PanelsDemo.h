#pragma once
// The stand-in for the main menu in the PanelsDemo scene (see PanelsDemo.cpp).
#include "engine/core/Component.h"
#include "menus/buttons/PanelsBuilder.h"

namespace menus {

class PanelsDemoMenu : public engine::Cloneable<PanelsDemoMenu> {
  public:
    PanelSet panels;
    bool active = true;
    void OnShowPopUp();
    void OnHidePopUP();

  protected:
    void OnFirstFrame() override;
};

}  // namespace menus
