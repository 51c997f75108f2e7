/*
 * Decides, once per Step, where the scripted finger goes. The win is tested before the active flag
 * because a won elephant is no longer active, and the other order would report waiting for ever.
 * After that a watched balloon holds back the steering until it goes inactive; then the balloon
 * positions are gathered afresh and given to AimAt, whose index below 0 means there is nothing to
 * steer for.
 */
#include "games/serving/balloons/BalloonsPlayer.h"

#include "engine/core/Runtime.h"
#include "games/serving/balloons/BalloonManager.h"
#include "games/serving/balloons/Blas.h"
#include "play/catching/CatchAim.h"

namespace games::balloons {
using namespace engine;

play::GamePlayer::Status BalloonsPlayer::Step() {
    Blas* e = Blas::Elephant;
    auto* m = rt_.FindObjectOfType<BalloonManager>();
    if (!e || !m || !m->poolBalloon) return Status::Playing;
    if (e->win) {
        where_ = "letting go";
        return Lift() ? Status::Won : Status::Playing;
    }
    if (!e->active) {
        where_ = "waiting for the elephant to rise";
        return Status::Playing;
    }
    // The first balloon is watched until it is gone; its pool copy comes back later as another.
    for (auto& o : m->poolBalloon->myObjects)
        if (!watchedOne_ && o && o->activeInHierarchy()) {
            // watchedOne_ stays set, so no later balloon is watched. Before the first one appears,
            // the step goes on and holds the finger above the elephant.
            watched_ = o.Get();
            watchedOne_ = true;
        }
    if (watched_ && watched_->activeInHierarchy()) {
        where_ = "watching the first balloon go by";
        return Status::Playing;
    }
    watched_ = nullptr;
    balloons_.clear();
    for (auto& o : m->poolBalloon->myObjects)
        if (o && o->activeInHierarchy()) {
            const Vec3 p = o->transform().position();
            balloons_.push_back({p.x, p.y});
        }
    const Vec3 at = e->transform().position();
    float minX, maxX;
    ScreenX(1, minX, maxX);
    const float line = at.y + Blas::kTouch * 0.8f;
    const play::catching::CatchAim aim =
        play::catching::AimAt(balloons_, e->speedLevel, line, at.x, e->speed, 1.0f, minX, maxX);
    where_ = aim.index < 0 ? "waiting for a balloon" : "steering under a balloon";
    // The finger on the sky beside the elephant's height, never on the back button.
    HoldAt(aim.index < 0 ? at.x : aim.fingerX, at.y + 2.5f);
    return Status::Playing;
}

}  // namespace games::balloons
