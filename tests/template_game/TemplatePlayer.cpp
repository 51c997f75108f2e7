/*
 * Makes at most one move per Step: it reports a win first, then waits until the bubbles are out
 * and the finger is free, and only then taps the first unpopped bubble.
 */
#include "tests/template_game/TemplatePlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "play/autoplay/Finger.h"
#include "tests/template_game/TemplateManager.h"

namespace tests::template_game {
using namespace engine;

play::GamePlayer::Status TemplatePlayer::Step() {
    auto* m = rt_.FindObjectOfType<TemplateManager>();
    if (!m) return Status::Playing;
    if (m->winManager && m->winManager->won()) return Status::Won;
    if (m->shown() < static_cast<int>(m->bubbles.size())) {
        where_ = "waiting for the bubbles";
        return Status::Playing;
    }
    if (finger_.Busy()) return Status::Playing;
    for (auto& b : m->bubbles) {
        if (!b || b->popped) continue;
        Vec2 at;
        // With no screen point nothing is tapped, and the next Step tries the same bubble again.
        if (!play::Finger::ScreenOf(b->transform().position(), at)) return Status::Playing;
        // The bubble's own touch handler marks it popped, not this call.
        finger_.Tap(at);
        finger_.Pause(kLook);
        where_ = "popping " + b->object().name;
        return Status::Playing;
    }
    where_ = "waiting for the celebration";
    return Status::Playing;
}

}  // namespace tests::template_game
