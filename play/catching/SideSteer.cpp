/*
 * Turns the held pointer into a world target and moves an x part of the way towards it. Each step
 * reads the finger first, then passes targetX to Follow.
 */
#include "play/catching/SideSteer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"

namespace play::catching {
using namespace engine;

bool SideSteer::ReadFinger(Runtime& rt) {
    if (!Input::PrimaryHeld()) return false;
    // Without a main camera the old target stays, yet the result is still true: it reports the
    // press, not an update.
    if (Camera* cam = Camera::MainOf(rt)) {
        const Vec3 w = cam->ScreenToWorldPoint(Input::pointerPosition());
        mousePos = {w.x, w.y, 0};
    }
    return true;
}

float SideSteer::Follow(float x, float targetX, float speed, float dt) {
    const float share = std::clamp(speed * dt, 0.0f, 1.0f);
    return x + (targetX - x) * share;
}

}  // namespace play::catching
