#pragma once
// Test support for the UI layer: a runtime with a camera and a canvas on a chosen screen, and taps
// at UI objects through the scripted input.
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Screen.h"

namespace engine::ui::testing {

inline std::vector<std::string>& UiLog() {
    static std::vector<std::string> log;
    return log;
}

struct UiWorld {
    Runtime rt;
    Camera* cam = nullptr;
    Canvas* canvas = nullptr;

    explicit UiWorld(int w = 1920, int h = 1080) {
        rt.Service<Screen>().SetSize(w, h);
        rt.Service<UiSystem>();
        SceneObject* c = rt.CreateObject("Main Camera");
        c->tag = "MainCamera";
        c->transform().SetPosition({0, 0, -10});
        cam = c->AddComponent<Camera>();
        canvas = MakeCanvas("Canvas");
        UiLog().clear();
    }
    Canvas* MakeCanvas(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = rt.CreateObject(name, parent);
        o->AddComponent<RectTransform>();
        Canvas* cv = o->AddComponent<Canvas>();
        cv->Place();
        return cv;
    }
    // An image of `size` UI units at `at` UI units from the centre of `parent` (the canvas if null).
    Image* MakeImage(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = CreateUiObject(rt, name, parent ? parent : &canvas->object(), size);
        o->GetComponent<RectTransform>()->SetAnchoredPosition(at);
        return o->AddComponent<Image>();
    }
    // The screen pixel over a world point.
    Vec2 ScreenOf(const Vec3& world) const { return Vec2(cam->WorldToScreenPoint(world)); }
    Vec2 ScreenOf(const SceneObject& o) const { return ScreenOf(o.transform().position()); }
    ScriptedInput& In() { return rt.Service<InputSystem>().Scripted(); }
    void Tap(Vec2 screen) {
        In().Down(screen);
        rt.Step();
        In().Up(screen);
        rt.Step();
    }
};

}  // namespace engine::ui::testing
