#pragma once
// Keeps a camera on a target: each late step it moves towards the target's position plus an
// offset, easing in with `damping` (seconds to close most of the gap; 0 follows rigidly). Without a
// target (cleared, or destroyed) the camera stays where it is.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Camera;

class FollowCamera : public Cloneable<FollowCamera> {
  public:
    Ref<SceneObject> target;
    Vec3 offset{0, 0, -10};
    float damping = 0;

    void Follow(SceneObject* t) { target = t; }
    void ClearTarget() { target = nullptr; }
    // The lens of the camera on this object (vertical degrees); makes it a perspective camera.
    void SetFieldOfView(float degrees);
    float fieldOfView() const;

  protected:
    void OnLateFrame() override;
};

}  // namespace engine
