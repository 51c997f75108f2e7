/*
 * A small state machine, called repeatedly, that gets from the win to the tap on the back button.
 * Two flags carry it forward and never go back: popped_ opens the way to the popup, backTapped_
 * ends the work. Whatever is not ready yet simply returns Celebrating, and the next call looks
 * again from the top.
 */
#include "app/autoplay/WinAutoplay.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "play/autoplay/Finger.h"
#include "play/win/Balloon.h"
#include "play/win/WinMenu.h"

namespace app {
using namespace engine;

WinAutoplay::Status WinAutoplay::Step() {
    if (backTapped_) return Status::BackTapped;
    if (finger_.Busy()) return Status::Celebrating;
    const auto balloons = rt_.FindObjectsOfType<play::Balloon>();
    if (!popped_) {
        // A burst balloon is known by still being found while inactive; one gone from the list
        // would not count.
        for (auto* b : balloons)
            if (!b->isActive()) popped_ = true;  // burst: one is enough
    }
    if (!popped_) {
        // The lowest balloon that is fully on the screen: the one a child reaches first.
        play::Balloon* target = nullptr;
        Vec2 at{0, 0};
        for (auto* b : balloons) {
            Vec2 p;
            if (!b->isActive() || !Finger::ScreenOf(b->transform().position(), p) || !Finger::OnScreen(p, 60))
                continue;
            // Screen y grows upwards: of balloons at 300 and 180, the one at 180 is taken.
            if (!target || p.y < at.y) target = b, at = p;
        }
        if (target) {
            finger_.Tap(at);
            // The tap is not taken as a hit. A later look checks for a burst balloon and otherwise
            // aims afresh, as the balloons keep moving.
            finger_.Pause(kBalloonRetry);
            ++balloonTaps_;
            where_ = "popping a balloon (tap " + std::to_string(balloonTaps_) + ")";
            return Status::Celebrating;
        }
        where_ = balloons.empty() ? "waiting for the balloons" : "waiting for a balloon on the screen";
    }
    auto* popup = rt_.FindObjectOfType<play::WinMenu>();
    SceneObject* back = popup ? popup->backButton.Get() : nullptr;
    if (!back || !back->activeInHierarchy()) {
        if (popped_) where_ = "waiting for the win popup";
        return Status::Celebrating;
    }
    // One balloon popped first; the popup waits for the child.
    if (!popped_) return Status::Celebrating;
    auto* img = back->GetComponent<ui::Image>();
    // A button without an Image skips this wait and is tapped at once.
    if (img && img->color.a < 0.99f) {
        where_ = "waiting for the back button to fade in";
        return Status::Celebrating;
    }
    Vec2 at;
    // Nothing is marked yet, so a failed conversion is tried again on the next call.
    if (!Finger::ScreenOf(back->transform().position(), at)) return Status::Celebrating;
    finger_.Tap(at);
    finger_.Pause(0.5);
    backTapped_ = true;
    where_ = "tapped the back button";
    return Status::BackTapped;
}

}  // namespace app
