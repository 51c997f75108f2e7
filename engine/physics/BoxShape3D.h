#pragma once
// A box in 3D for the few overlap checks that need depth (a turning rope and a trigger at the
// feet). Only overlaps where at least one box is a trigger are reported, through
// ContactListener::OnTriggerBegin / OnTriggerEnd. The check sweeps each box from where it was at
// the previous physics step through its pose at the end of every frame since, in sub-steps small
// enough that a fast-turning thin box cannot pass through another unseen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Shape2D.h"

namespace engine {

class BoxShape3D final : public Cloneable<BoxShape3D> {
  public:
    Vec3 center{0, 0, 0};  // local units, before scale
    Vec3 size{1, 1, 1};
    bool trigger = false;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsHandle handle_;
};

// A box placed in the world: centre, unit axes, half extents along them.
struct OrientedBox {
    Vec3 center{0, 0, 0};
    Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 half{0.5f, 0.5f, 0.5f};
};

// Separating-axis test of two boxes; touching faces count as overlapping.
bool BoxesOverlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace engine
