/*
 * Moves its object towards the target plus offset in the late frame step, and passes lens settings
 * to a Camera on the same object, if there is one.
 */
#include "engine/render/FollowCamera.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine {

void FollowCamera::SetFieldOfView(float degrees) {
    if (auto* cam = object().GetComponent<Camera>()) {
        cam->orthographic = false;
        cam->fieldOfView = degrees;
    }
}

float FollowCamera::fieldOfView() const {
    auto* cam = object().GetComponent<Camera>();
    return cam ? cam->fieldOfView : 0;
}

void FollowCamera::OnLateFrame() {
    SceneObject* t = target.Get();
    if (!t) return;
    const Vec3 goal = t->transform().position() + offset;
    // Returning here also keeps zero out of the division below.
    if (damping <= 0) {
        transform().SetPosition(goal);
        return;
    }
    // Frame-rate independent easing: the same share of the gap closes per second at any rate.
    const float k = 1 - std::exp(-Time::deltaTime() * 3.0f / damping);
    const Vec3 p = transform().position();
    // With damping 1, a 0.1 second frame covers 1 - e^-0.3, about 26% of the gap.
    transform().SetPosition(p + (goal - p) * k);
}

}  // namespace engine
