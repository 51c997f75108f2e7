#pragma once
// Per-object touch reactions on 2D colliders, run at Phase::TouchReactions (before first frames and
// per-frame steps), on the pointer of this frame:
//   - the collider under the pointer is the front-most one: nearest the camera along its view,
//     then the later in hierarchy order; disabled colliders and inactive objects are skipped;
//   - OnTouchDown on the collider under the pointer when the press begins;
//   - OnTouchDrag every held frame, and OnTouchUp when it ends, on the collider where the press
//     began, wherever the finger is; OnTouchUpAsButton too when it ends over that same collider;
//   - OnTouchEnter / OnTouchOver (every frame, held or not) / OnTouchExit as the pointer comes onto,
//     stays over and leaves a collider, also while dragging;
//   - while a modal is up only colliders under it react.
// Reactions go to every enabled component on the collider's object implementing TouchReactionHandler.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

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

// What a touch can land on: a 2D shape on an object, in world units, tested in the z = object plane.
class TouchCollider : public Component {
  public:
    Vec2 offset{0, 0};  // local units, before scale
    virtual bool OverlapPoint(Vec2 worldPoint) const = 0;
    int layer() const;

  protected:
    void OnCreate() override;
    // The point in the object's local units (its own plane).
    Vec2 ToLocal(Vec2 worldPoint) const;
};

class BoxTouchCollider final : public Cloneable<BoxTouchCollider, TouchCollider> {
  public:
    Vec2 size{1, 1};  // local units
    bool OverlapPoint(Vec2 worldPoint) const override;
};

class CircleTouchCollider final : public Cloneable<CircleTouchCollider, TouchCollider> {
  public:
    float radius = 0.5f;  // local units
    bool OverlapPoint(Vec2 worldPoint) const override;
};

inline constexpr uint32_t kAllTouchLayers = 0xffffffffu;

// 2D point queries on the touch colliders: enabled ones on active objects whose layer is in the mask.
TouchCollider* OverlapTouchPoint(Runtime& rt, Vec2 worldPoint, uint32_t layerMask = kAllTouchLayers);
std::vector<TouchCollider*> OverlapTouchPointAll(Runtime& rt, Vec2 worldPoint, uint32_t layerMask = kAllTouchLayers);

}  // namespace engine::ui
