/*
 * Finds the main camera and converts between world points, viewport fractions, screen pixels and
 * rays. The way out goes through WorldToViewportPoint and the way back through ViewportPointToRay,
 * which ViewportToWorldPoint cuts with the z = 0 plane; the pixel versions only scale by the
 * screen size. That size is read from the Screen service on each call, so results follow a resize
 * at once.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/window/Screen.h"

namespace engine {

Camera* Camera::main() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? MainOf(*rt) : nullptr;
}

namespace {
// Hierarchy order, as a search of every object for cameras would find them; asked several times a
// frame, so it walks in place (no list) and stops at the first tagged one.
Camera* FindTagged(const SceneObject& o, Camera*& first) {
    static const std::string kMainTag = "MainCamera";
    for (auto& c : o.components())
        if (auto* cam = ComponentCast<Camera>(c.get()); cam && cam->enabled()) {
            if (o.CompareTag(kMainTag)) return cam;
            // Remembered across the whole walk as the fallback, while the search goes on for a
            // tagged camera.
            if (!first) first = cam;
        }
    for (auto& ch : o.children())
        if (ch->activeSelf())
            if (Camera* m = FindTagged(*ch, first)) return m;
    return nullptr;
}
}  // namespace

Camera* Camera::CreateMain(Runtime& rt, float orthographicSize) {
    SceneObject* o = rt.CreateObject("Main Camera");
    o->tag = "MainCamera";
    o->transform().SetLocalPosition({0, 0, -10});
    auto* cam = o->AddComponent<Camera>();
    cam->orthographicSize = orthographicSize;
    return cam;
}

Camera* Camera::MainOf(Runtime& rt) {
    Camera* first = nullptr;
    for (auto& r : rt.roots())
        if (r->activeInHierarchy())
            if (Camera* m = FindTagged(*r, first)) return m;
    // Null when no enabled camera sits on an active object.
    return first;
}

Vec2 Camera::pixelSize() const {
    auto& s = runtime().Service<Screen>();
    return {static_cast<float>(s.width), static_cast<float>(s.height)};
}

float Camera::aspect() const {
    const Vec2 p = pixelSize();
    return p.x / p.y;
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    // For a unit quaternion the conjugate is the inverse, so this turns the offset from the eye
    // into camera axes.
    const Vec3 local = glm::conjugate(transform().rotation()) * (world - transform().position());
    const float a = aspect();
    if (orthographic)
        return {0.5f + local.x / (2 * orthographicSize * a), 0.5f + local.y / (2 * orthographicSize),
                local.z};
    const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Keeps the division finite for points level with the eye; the returned z is still the real
    // one.
    const float z = std::abs(local.z) < 1e-6f ? 1e-6f : local.z;
    // With a 90 degree view t is 1, so a point 4 up at depth 10 lands at 0.5 + 0.4 * 0.5 = 0.7.
    return {0.5f + local.x / (z * t * a) * 0.5f, 0.5f + local.y / (z * t) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    const Vec2 p = pixelSize();
    return {v.x * p.x, v.y * p.y, v.z};
}

Ray Camera::ViewportPointToRay(const Vec2& v) const {
    const Quat q = transform().rotation();
    const Vec3 eye = transform().position();
    const float a = aspect();
    // Viewport 0..1 becomes -1..1 around the centre of the view.
    const float nx = 2 * v.x - 1, ny = 2 * v.y - 1;
    // Orthographic rays run parallel and differ in origin; perspective rays share the eye and
    // differ in direction.
    if (orthographic)
        return {eye + q * Vec3(nx * orthographicSize * a, ny * orthographicSize, 0), q * Vec3(0, 0, 1)};
    const float t = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    return {eye, glm::normalize(q * Vec3(nx * t * a, ny * t, 1))};
}

Ray Camera::ScreenPointToRay(const Vec2& s) const {
    const Vec2 p = pixelSize();
    return ViewportPointToRay({s.x / p.x, s.y / p.y});
}

Vec3 Camera::ViewportToWorldPoint(const Vec2& viewport) const {
    const Ray r = ViewportPointToRay(viewport);
    // A view parallel to the plane never meets it: take the ray's start, flattened.
    if (std::abs(r.direction.z) < 1e-6f) return {r.origin.x, r.origin.y, 0};
    // Distance along the ray to z = 0: an unturned camera at z = -10 gives 10 for an orthographic
    // ray.
    const float t = -r.origin.z / r.direction.z;
    const Vec3 hit = r.origin + r.direction * t;
    // Writes 0 rather than hit.z, which rounding could leave slightly off the plane.
    return {hit.x, hit.y, 0};
}

Vec3 Camera::ScreenToWorldPoint(const Vec2& screen) const {
    const Vec2 p = pixelSize();
    return ViewportToWorldPoint({screen.x / p.x, screen.y / p.y});
}

}  // namespace engine
