#pragma once
// A catcher steered sideways by the finger: while the finger is down its world x is the target;
// once it is lifted the last one stays the target; before the first touch the target is world x 0.
// The catcher closes (target - x) x speed x dt of the gap each step, so it trails the finger.
#include "engine/core/Math.h"

namespace engine {
class Runtime;
}

namespace play::catching {

struct SideSteer {
    engine::Vec3 mousePos{0, 0, 0};  // the finger's last world point, z = 0

    // Reads the finger (through the runtime's main camera) while it is down; true while it is.
    bool ReadFinger(engine::Runtime& rt);
    float targetX() const { return mousePos.x; }

    // The new x after one step. The share of the gap closed is held at most 1: a long frame ends on
    // the target instead of overshooting it (and swinging wider on every following long frame).
    static float Follow(float x, float targetX, float speed, float dt);
};

}  // namespace play::catching
