#include "play/catching/FallingThing.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace play::catching {
using namespace engine;

FallingThing::Outcome FallingThing::Fall(float dt) {
    Transform& t = transform();
    t.SetPosition(t.position() - Vec3(0, FallSpeed() * dt, 0));
    if (const float spin = SpinSpeed(); spin != 0) t.Rotate({0, 0, spin * dt});

    if (yMin > t.localPosition().y) {
        OnMissed();
        Deactivate();
        return last_ = Outcome::Missed;
    }
    if (Catches(t.position())) {
        // Off before the catch is told: a catch that spawns or wins never sees this one again.
        Deactivate();
        OnCaught();
        return last_ = Outcome::Caught;
    }
    return last_ = Outcome::Falling;
}

void FallingThing::Deactivate() {
    object().SetActive(false);
}

void FallingThing::OnFrame() {
    Fall(Time::deltaTime());
}

}  // namespace play::catching
