#pragma once
// Per-object touch reactions on the 2D shapes of engine/physics (Shape2D: box, circle, polygon), run at
// Phase::TouchReactions (before first frames and per-frame steps), on the pointer of this frame:
//   - the collider under the pointer is the first hit of the camera's ray through the pointer
//     (PhysicsWorld::RaycastAll: nearest first, then the later in scene order); disabled shapes and
//     inactive objects are skipped;
//   - OnTouchDown on the collider under the pointer when the press begins;
//   - OnTouchDrag every held frame, and OnTouchUp when it ends, on the collider where the press
//     began, wherever the finger is; OnTouchUpAsButton too when it ends over that same collider;
//   - OnTouchEnter / OnTouchOver (every frame, held or not) / OnTouchExit as the pointer comes onto,
//     stays over and leaves a collider, also while dragging;
//   - while a modal is up only colliders under it react.
// Reactions go to every enabled component on the collider's object implementing TouchReactionHandler.

namespace engine::ui {

struct TouchReactionHandler {
    virtual ~TouchReactionHandler() = default;
    virtual void OnTouchDown() {}
    virtual void OnTouchUp() {}
    virtual void OnTouchUpAsButton() {}
    virtual void OnTouchDrag() {}
    virtual void OnTouchEnter() {}
    virtual void OnTouchOver() {}
    virtual void OnTouchExit() {}
};

}  // namespace engine::ui
