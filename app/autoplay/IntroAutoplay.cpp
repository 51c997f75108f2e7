/*
 * Goes through the parents' pages by waiting until a page has stood ready for kRead seconds,
 * tapping once, and starting the wait over. Pages before the last get a tap that turns them; on
 * the last one the start button is tapped once it has finished growing.
 */
#include "app/autoplay/IntroAutoplay.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/window/Screen.h"
#include "menus/intro/LogoScreen.h"
#include "play/autoplay/Finger.h"

namespace app {
using namespace engine;

void IntroAutoplay::Step() {
    auto* screen = rt_.FindObjectOfType<menus::LogoScreen>();
    if (!screen || screen->leaving()) {
        where_ = "waiting for the intro to end";
        return;
    }
    // The pages take a touch only while one stands still.
    if (!screen->textActive || finger_.Busy()) {
        readySince_ = -1;
        where_ = screen->textActive ? "in the intro" : "waiting for the parents' page";
        return;
    }
    const double now = rt_.time().time;
    // Ready at 5.0 s means a tap from about 5.8 s; -1 marks that no wait is running.
    if (readySince_ < 0) readySince_ = now;
    if (now - readySince_ < kRead) return;

    // With four pages last is 3, so indexes 0 to 2 turn the page and 3 looks for the button.
    const int last = static_cast<int>(screen->text.size()) - 1;
    SceneObject* button = screen->button.Get();
    if (screen->textIndex < last) {
        // A tap in the middle of the page turns it forward.
        finger_.Tap({Screen::Width() * 0.5f, Screen::Height() * 0.55f});
        finger_.Pause(0.1);
        ++pages_;
        where_ = "turning parents' page " + std::to_string(screen->textIndex + 1);
    } else if (button && button->activeInHierarchy() && !tween::IsTweening(button->transform()) &&
               std::abs(button->transform().localScale().x - 1) < 0.01f) {
        Vec2 at;
        if (!Finger::ScreenOf(button->transform().position(), at)) return;
        finger_.Tap(at);
        finger_.Pause(1);
        where_ = "tapped the start button";
    } else {
        where_ = "waiting for the start button";
    }
    // Reset even when the button was not ready, so it is looked at again after another full wait.
    readySince_ = -1;
}

}  // namespace app
