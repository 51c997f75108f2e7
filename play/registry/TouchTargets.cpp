/*
 * Measures where an object lies on the screen by projecting its corner points through the main
 * camera and taking the box around them. UI rectangles and 2D shapes each have their own way to
 * supply the points. With no main camera, or nothing to measure, the result is a zero-sized box.
 */
#include "play/registry/TouchTargets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"

namespace play {
using namespace engine;

namespace {
constexpr float kReferenceHeight = 1080;

// Starts inside out, so the first point added sets both min and max.
struct Box {
    Vec2 min{1e30f, 1e30f}, max{-1e30f, -1e30f};
    bool any = false;
    void Add(const Camera& cam, const Vec3& world) {
        const Vec3 s = cam.WorldToScreenPoint(world);
        min = {std::min(min.x, s.x), std::min(min.y, s.y)};
        max = {std::max(max.x, s.x), std::max(max.y, s.y)};
        any = true;
    }
    TouchTarget As(const std::string& name) const {
        if (!any) return {name, {0, 0}, {0, 0}};
        return {name, min, max};
    }
};
}  // namespace

TouchTarget TouchTargetOf(const Shape2D& shape, const std::string& name) {
    Box box;
    const Camera* cam = Camera::main();
    if (!cam) return box.As(name);
    const ShapeOutline outline = shape.WorldOutline();
    const float z = shape.object().transform().position().z;
    if (outline.circle) {
        // The corners of the square around the circle: centre (2, 3) with radius 1 gives (1, 2),
        // (3, 4), (1, 4) and (3, 2).
        for (Vec2 d : {Vec2{-1, -1}, Vec2{1, 1}, Vec2{-1, 1}, Vec2{1, -1}})
            box.Add(*cam, Vec3(outline.center + d * outline.radius, z));
    } else {
        for (Vec2 p : outline.points) box.Add(*cam, Vec3(p, z));
    }
    return box.As(name);
}

TouchTarget TouchTargetOf(const ui::RectTransform& rect, const std::string& name) {
    Box box;
    const Camera* cam = Camera::main();
    if (!cam) return box.As(name);
    const ui::UiRect r = rect.rect();
    const Transform& t = rect.object().transform();
    // All four corners are needed because under rotation any of them can be the outermost.
    for (Vec2 p : {r.min(), r.max(), Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMin()}})
        box.Add(*cam, t.TransformPoint(Vec3(p, 0)));
    return box.As(name);
}

// A RectTransform wins over a Shape2D when an object has both.
TouchTarget TouchTargetOf(const SceneObject& object) {
    if (auto* rect = object.GetComponent<ui::RectTransform>()) return TouchTargetOf(*rect, object.name);
    if (auto* shape = object.GetComponent<Shape2D>()) return TouchTargetOf(*shape, object.name);
    return {object.name, {0, 0}, {0, 0}};
}

// Scales by height alone: 45 pixels on a screen 540 high are 90 units.
float UiUnits(float pixels) {
    const int h = Screen::Height();
    return h > 0 ? pixels * kReferenceHeight / static_cast<float>(h) : 0;
}

}  // namespace play
