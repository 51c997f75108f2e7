/*
 * Looks at the program once per call and makes at most one gesture, then returns false so a later
 * call can see what it did. The checks run in a fixed order, first the scene, then whatever lies
 * over the menu, and true comes only from a call that finds nothing left to close.
 */
#include "app/autoplay/HomeAutoplay.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupMenu.h"
#include "menus/exit/PopupClose.h"
#include "menus/mainmenu/MainMenuController.h"
#include "play/autoplay/Finger.h"

namespace app {
using namespace engine;

bool HomeAutoplay::Step() {
    const std::string& scene = rt_.activeSceneName();
    if (scene == "Intro") {
        where_ = "in the intro";
        return false;
    }
    if (finger_.Busy()) return false;
    if (scene != "Menu") {
        where_ = "pressing back in " + scene;
        finger_.Back(kLook);
        return false;
    }
    auto* menu = menus::MainMenuController::Instance.Get();
    if (!menu) return false;
    if (auto* exit = rt_.FindObjectOfType<menus::PopupClose>(); exit && exit->isShowing) {
        SceneObject* close = exit->object().FindChild("Close");
        Vec2 at;
        // A question still in motion, or a close button that is missing or has no screen position,
        // gets no tap; the next call looks again.
        if (exit->isAnimating || !close || !Finger::ScreenOf(close->transform().position(), at)) return false;
        where_ = "closing the exit question";
        finger_.Tap(at);
        finger_.Pause(kLook);
        return false;
    }
    for (auto* panel : rt_.FindObjectsOfType<menus::PopupMenu>())
        if (panel->isShowing) {
            // Back is pressed only on a panel that stands still; one in motion is looked at again
            // on the next call.
            if (panel->isAnimating) return false;
            where_ = "pressing back on the panel " + panel->object().name;
            finger_.Back(kLook);
            return false;
        }
    for (auto* gate : rt_.FindObjectsOfType<menus::ParentControlMenu>())
        if (gate->isActive) {
            where_ = "pressing back on the parents' gate";
            finger_.Back(kLook);
            return false;
        }
    if (!menu->Active()) {
        where_ = "waiting for the menu";
        return false;
    }
    where_ = "home";
    return true;
}

}  // namespace app
