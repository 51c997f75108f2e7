// The scene "PanelsDemo": the settings button, the parents' gate, the settings panel and the
// parents' information page over a plain background, with a stand-in for the main menu's freeze:
// any panel or the gate opening freezes the settings button; a close gives it back 0.5 s later.
#include "menus/buttons/PanelsDemo.h"

#include "core/audio/AudioManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "menus/buttons/PanelsBuilder.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupSettings.h"

namespace menus {

void PanelsDemoMenu::OnFirstFrame() {
    for (PopupMenu* p : {static_cast<PopupMenu*>(panels.settings), panels.parents}) {
        p->OnMenuOpen.Add(this, &PanelsDemoMenu::OnShowPopUp);
        p->OnMenuClose.Add(this, &PanelsDemoMenu::OnHidePopUP);
    }
    panels.gate->OnMenuOpen.Add(this, &PanelsDemoMenu::OnShowPopUp);
    panels.gate->OnMenuClose.Add(this, &PanelsDemoMenu::OnHidePopUP);
}

void PanelsDemoMenu::OnShowPopUp() {
    active = false;
    CancelScheduled("SetActive");
    if (panels.settingsButton) panels.settingsButton->interactable = false;
}

void PanelsDemoMenu::OnHidePopUP() {
    Schedule("SetActive", 0.5f, [this] {
        active = true;
        if (panels.settingsButton) panels.settingsButton->interactable = true;
    });
}

}  // namespace menus

TINYZOO_SCENE("PanelsDemo") {
    using namespace engine;
    auto* cam = Camera::CreateMain(rt);
    cam->background = Color::FromHex("#bfe3f5");

    core::AudioManager::AddToScene(rt);
    SceneObject* canvas = menus::MakeCanvas(rt, "Canvas");
    auto panels = menus::BuildPanels(rt, canvas);
    auto* menu = rt.CreateObject("DemoMenu")->AddComponent<menus::PanelsDemoMenu>();
    menu->panels = panels;
}
