/*
 * Turns a shape's own measurements into an outline, places it in the world and answers point
 * queries on it. A Pose2D read from the object's transform gives the scale, which OutlineInto
 * builds into the outline, then the rotation and position, which ToWorld applies. Polygon outlines
 * stay convex and counter-clockwise, since the containment and area code relies on the sign of
 * cross products. Enabling a shape adds it to the PhysicsWorld; disabling removes it.
 */
#include "engine/physics/Shape2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

// ---- placement ------------------------------------------------------------------------------

bool Pose2D::Finite() const {
    return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle) &&
           std::isfinite(scale.x) && std::isfinite(scale.y);
}

Pose2D Pose2D::Of(const SceneObject& object) {
    const Transform& t = object.transform();
    Pose2D p;
    const Vec3 pos = t.position();
    p.position = {pos.x, pos.y};
    const Vec3 right = t.rotation() * Vec3(1, 0, 0);
    // The angle is that of the turned x axis as seen in the XY plane; an axis pointing straight
    // along z has none, so it counts as 0.
    p.angle = (right.x == 0 && right.y == 0) ? 0.0f : std::atan2(right.y, right.x);
    const Vec3 s = t.lossyScale();
    p.scale = {s.x, s.y};
    return p;
}

Vec2 Pose2D::ToWorld(Vec2 local) const {
    const float c = std::cos(angle), s = std::sin(angle);
    return {position.x + c * local.x - s * local.y, position.y + s * local.x + c * local.y};
}

Vec2 Pose2D::ToLocal(Vec2 world) const {
    const float c = std::cos(angle), s = std::sin(angle);
    const Vec2 d = world - position;
    // The inverse of ToWorld: the position comes off first, then the transposed rotation undoes
    // the turn. Scale stays in the result.
    return {c * d.x + s * d.y, -s * d.x + c * d.y};
}

// ---- outlines -------------------------------------------------------------------------------

namespace {
// Positive when o, a, b turn left, zero when they lie on one line, negative when they turn right.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}
}  // namespace

void ConvexHullInPlace(std::vector<Vec2>& p) {
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    const size_t n = p.size();
    // One or two distinct points enclose nothing and stay as they are, sorted.
    if (n < 3) return;
    // The chain (at most 2n points) is written at the front while the sorted points are read
    // from a copy at the back, so one buffer serves both.
    p.resize(3 * n);
    std::copy(p.begin(), p.begin() + static_cast<std::ptrdiff_t>(n),
              p.begin() + static_cast<std::ptrdiff_t>(2 * n));
    const Vec2* s = p.data() + 2 * n;
    Vec2* h = p.data();
    size_t k = 0;
    // Lower chain, left to right: a point that makes no strict left turn is dropped, which also
    // removes collinear ones.
    for (size_t i = 0; i < n; ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], s[i]) <= 0) --k;
        h[k++] = s[i];
    }
    // Upper chain, right to left. The limit t keeps its pops from eating into the finished lower
    // chain.
    for (size_t i = n - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], s[i - 1]) <= 0) --k;
        h[k++] = s[i - 1];
    }
    // The upper chain ends on the starting point again, so the last entry goes: a square gives k =
    // 5 and keeps 4 points.
    p.resize(k - 1);
}

std::vector<Vec2> ConvexHull(std::vector<Vec2> p) {
    ConvexHullInPlace(p);
    return p;
}

bool OutlineContains(const ShapeOutline& o, Vec2 q) {
    if (o.circle) return glm::length(q - o.center) <= o.radius;
    if (o.points.size() < 3) return false;
    for (size_t i = 0; i < o.points.size(); ++i) {
        const Vec2 a = o.points[i], b = o.points[(i + 1) % o.points.size()];
        // Inside means left of or on each edge, so a point on the border counts as contained.
        if (Cross(a, b, q) < 0) return false;
    }
    return true;
}

float OutlineArea(const ShapeOutline& o) {
    if (o.circle) return kPi * o.radius * o.radius;
    float area = 0;
    for (size_t i = 0; i < o.points.size(); ++i) {
        const Vec2 a = o.points[i], b = o.points[(i + 1) % o.points.size()];
        // Shoelace sum, twice the signed area: positive for counter-clockwise points, 0 for none
        // or two.
        area += a.x * b.y - b.x * a.y;
    }
    return 0.5f * area;
}

ShapeOutline Shape2D::Outline(Vec2 scale) const {
    ShapeOutline o;
    OutlineInto(scale, o);
    return o;
}

void BoxShape2D::OutlineInto(Vec2 scale, ShapeOutline& o) const {
    o.circle = false;
    o.center = {0, 0};
    o.radius = 0;
    // A mirrored scale moves the centre but must not flip the corner order, hence abs: size 2x1,
    // offset (1, 0) and scale (-2, 3) span x -4..0 and y -1.5..1.5.
    const Vec2 c = offset * scale, h = glm::abs(size * scale) * 0.5f;
    o.points.assign(
        {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}

void CircleShape2D::OutlineInto(Vec2 scale, ShapeOutline& o) const {
    o.circle = true;
    o.center = offset * scale;
    o.radius = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.y));
    o.points.clear();
}

void PolygonShape2D::OutlineInto(Vec2 scale, ShapeOutline& o) const {
    o.circle = false;
    o.center = {0, 0};
    o.radius = 0;
    o.points.clear();
    for (Vec2 p : points) o.points.push_back((p + offset) * scale);
    // A scale negative on one axis reverses the winding; rebuilding the hull makes it
    // counter-clockwise again.
    ConvexHullInPlace(o.points);
}

void Shape2D::WorldOutlineInto(ShapeOutline& o) const {
    const Pose2D pose = Pose2D::Of(object());
    OutlineInto(pose.scale, o);
    if (o.circle)
        o.center = pose.ToWorld(o.center);
    else
        for (Vec2& p : o.points) p = pose.ToWorld(p);
}

ShapeOutline Shape2D::WorldOutline() const {
    ShapeOutline o;
    WorldOutlineInto(o);
    return o;
}

bool Shape2D::OverlapPoint(Vec2 worldPoint) const {
    ShapeOutline o;
    return OverlapPoint(worldPoint, o);
}

// Overwrites scratch with the current world outline, so a caller testing many shapes can reuse one
// buffer.
bool Shape2D::OverlapPoint(Vec2 worldPoint, ShapeOutline& scratch) const {
    WorldOutlineInto(scratch);
    return OutlineContains(scratch, worldPoint);
}

int Shape2D::layer() const {
    return object().layer;
}

void Shape2D::OnEnable() {
    PhysicsWorld::Of(runtime()).Add(*this);
}
void Shape2D::OnDisable() {
    if (auto* w = runtime().FindService<PhysicsWorld>()) w->Remove(*this);
}

}  // namespace engine
