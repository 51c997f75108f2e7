#pragma once
// Test support for the play kit: a camera and a canvas laid out as in a game scene, and the screen
// pixel of a UI point (the default test screen is 1280 x 720, the camera shows 10 units of height).
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"

namespace play::testing {

inline engine::Camera* AddCamera(engine::Runtime& rt) {
    engine::SceneObject* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<engine::Camera>();
    c->orthographicSize = 5;
    return c;
}

inline engine::SceneObject* AddCanvas(engine::Runtime& rt, const std::string& name = "Canvas",
                                      int order = 0) {
    engine::SceneObject* o = rt.CreateObject(name);
    o->AddComponent<engine::ui::RectTransform>();
    o->AddComponent<engine::ui::Canvas>()->sortingOrder = order;
    return o;
}

// The screen pixel over a point of a camera canvas given in UI units from its centre.
inline engine::Vec2 UiToScreen(engine::Vec2 ui) {
    return {640 + ui.x * 720.0f / 1080.0f, 360 + ui.y * 720.0f / 1080.0f};
}
// The screen pixel over a world point of the z = 0 plane.
inline engine::Vec2 WorldToScreen(engine::Vec2 w) {
    return {640 + w.x * 72, 360 + w.y * 72};
}

// The screen pixel over an object's world position.
inline engine::Vec2 ScreenOf(engine::SceneObject& o) {
    const engine::Vec3 p = o.transform().position();
    return WorldToScreen({p.x, p.y});
}

}  // namespace play::testing
