/*
 * Plays the cake game one decision per step. Each step gathers the burning flames afresh, then
 * gives the finger at most one gesture, chosen by `stage_`; while the finger is busy nothing new
 * is queued.
 */
#include "games/serving/cake/CakePlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/cake/CakeManager.h"
#include "games/serving/cake/FireCake.h"
#include "play/autoplay/Finger.h"

namespace games::cake {
using namespace engine;
using play::Finger;

play::GamePlayer::Status CakePlayer::Step() {
    CakeManager* m = CakeManager::Manager.Get();
    if (!m) return Status::Playing;
    // Both flags are needed: the manager's own win alone doesn't end the play until the party
    // manager reports it too.
    if (m->won() && m->partyManager && m->partyManager->won()) return Status::Won;
    if (!m->active) {
        where_ = "waiting for Razuza to arrive";
        return Status::Playing;
    }
    if (finger_.Busy() || m->won()) return Status::Playing;

    std::vector<Vec2> lit;
    for (auto& f : m->fires) {
        Vec2 at;
        if (f && f->object().activeInHierarchy() && f->life() > 0 &&
            Finger::ScreenOf(f->transform().position(), at))
            lit.push_back(at);
    }
    if (stage_ == 0) {
        // A tap where no flame is: Razuza blows at the air.
        Vec2 air;
        if (m->character && Finger::ScreenOf(m->character->transform().position(), air)) {
            finger_.Tap(air);
            finger_.Pause(kLook);
        }
        where_ = "blowing at the air";
        // The stage moves on even when no tap could be made, so a missing character can't hold the
        // player here.
        ++stage_;
        return Status::Playing;
    }
    if (stage_ == 1 && lit.size() >= 2) {
        const Vec2 from = lit[0] - Vec2{90, 0}, to = (lit[0] + lit[1]) * 0.5f;
        finger_.Drag(from, to, 14);
        finger_.Pause(kLook);
        where_ = "sweeping across two flames";
        ++stage_;
        return Status::Playing;
    }
    // Reached with fewer than two flames lit, this gives up the sweep for good.
    stage_ = 2;
    if (lit.empty()) {
        where_ = "waiting for the celebration";
        return Status::Playing;
    }
    // A flame that lights again is back in the list on a later step and gets another tap.
    finger_.Tap(lit[0]);
    where_ = "tapping a flame";
    return Status::Playing;
}

}  // namespace games::cake
