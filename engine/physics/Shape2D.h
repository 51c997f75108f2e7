#pragma once
// 2D shapes on scene objects: boxes, circles and convex polygons. They are the solid and trigger
// colliders of the physics and the touch targets of point queries. A shape follows its object's
// world position, its rotation about Z and its scale; it rides on the nearest enabled Body2D on
// its object or an ancestor, and is a static collider when there is none.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

// An id the physics world gives a component; copies (from templates) start without one.
struct PhysicsHandle {
    uint64_t id = 0;
    PhysicsHandle() = default;
    PhysicsHandle(const PhysicsHandle&) {}
    PhysicsHandle& operator=(const PhysicsHandle&) { return *this; }
};

// Outline of a shape in its object's frame, scaled, before the object's rotation and position.
struct ShapeOutline {
    bool circle = false;
    Vec2 center{0, 0};         // circles
    float radius = 0;          // circles
    std::vector<Vec2> points;  // polygons: convex, counter-clockwise
};

// Placement of an object in the 2D world: position, rotation about Z (radians), scale.
struct Pose2D {
    Vec2 position{0, 0};
    float angle = 0;
    Vec2 scale{1, 1};
    bool operator==(const Pose2D&) const = default;
    bool Finite() const;
    static Pose2D Of(const SceneObject& object);
    Vec2 ToWorld(Vec2 local) const;  // rotation and position only (the outline is already scaled)
    Vec2 ToLocal(Vec2 world) const;
};

class Shape2D : public Component {
  public:
    Vec2 offset{0, 0};     // in the object's local units, before scale
    bool trigger = false;  // reports overlaps, never pushes
    float friction = 0.4f;
    float bounciness = 0;  // 0: no bounce, 1: bounces back as fast as it came

    // The outline in the object's frame with the given scale applied. The Into forms fill a
    // buffer the caller keeps, so the physics step and queries allocate nothing once warm.
    virtual void OutlineInto(Vec2 scale, ShapeOutline& out) const = 0;
    ShapeOutline Outline(Vec2 scale) const;
    // The outline in world space now, from the object's transform.
    void WorldOutlineInto(ShapeOutline& out) const;
    ShapeOutline WorldOutline() const;
    bool OverlapPoint(Vec2 worldPoint) const;
    bool OverlapPoint(Vec2 worldPoint, ShapeOutline& scratch) const;
    int layer() const;  // the object's layer

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsWorld;
    PhysicsHandle handle_;
};

class BoxShape2D final : public Cloneable<BoxShape2D, Shape2D> {
  public:
    Vec2 size{1, 1};
    void OutlineInto(Vec2 scale, ShapeOutline& out) const override;
};

class CircleShape2D final : public Cloneable<CircleShape2D, Shape2D> {
  public:
    float radius = 0.5f;  // scaled by the larger of the object's X and Y scales
    void OutlineInto(Vec2 scale, ShapeOutline& out) const override;
};

// A polygon of up to eight points; a concave outline is treated as its convex hull.
class PolygonShape2D final : public Cloneable<PolygonShape2D, Shape2D> {
  public:
    std::vector<Vec2> points;
    void OutlineInto(Vec2 scale, ShapeOutline& out) const override;
    static constexpr int kMaxPoints = 8;
};

// Convex hull, counter-clockwise, without repeated or collinear points. The in-place form keeps
// the vector's buffer (it needs room for three times the points).
std::vector<Vec2> ConvexHull(std::vector<Vec2> points);
void ConvexHullInPlace(std::vector<Vec2>& points);
bool OutlineContains(const ShapeOutline& outline, Vec2 point);
float OutlineArea(const ShapeOutline& outline);

}  // namespace engine
