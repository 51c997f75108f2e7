/*
 * Turns world positions into one long scripted touch: HoldAt sends a press and then moves, Lift
 * sends the release, and both queue their events for the next frame and share holding_ and last_.
 */
#include "app/autoplay/CatchingPlayer.h"

#include <glm/geometric.hpp>

#include "app/autoplay/Finger.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"

namespace app {
using namespace engine;

void CatchingPlayer::HoldAt(float x, float y) {
    Vec2 at;
    if (!Finger::ScreenOf({x, y, 0}, at)) return;
    auto& in = rt_.Service<InputSystem>().Scripted();
    const uint64_t next = rt_.time().frameCount + 1;
    if (!holding_) {
        in.At(next, {InputKind::Down, 0, at});
        holding_ = true;
        ++presses_;
    } else if (glm::distance(at, last_) > 0.5f) {
        in.At(next, {InputKind::Move, 0, at});
    }
    last_ = at;
}

// A release asked for in frame 100 is queued for 101, so this returns true from 102 on; call it
// each frame until then.
bool CatchingPlayer::Lift() {
    if (holding_) {
        auto& in = rt_.Service<InputSystem>().Scripted();
        liftedAt_ = rt_.time().frameCount + 1;
        in.At(liftedAt_, {InputKind::Up, 0, last_});
        holding_ = false;
    }
    return rt_.time().frameCount > liftedAt_;
}

void CatchingPlayer::ScreenX(float margin, float& minX, float& maxX) {
    minX = maxX = 0;
    Camera* cam = Camera::main();
    if (!cam) return;
    const float half = cam->orthographicSize * cam->aspect();
    const float x = cam->transform().position().x;
    // With a half width of 8, a margin of 1 and the camera at x 2, the range is -5 to 9.
    minX = x - half + margin;
    maxX = x + half - margin;
}

}  // namespace app
