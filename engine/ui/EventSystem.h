#pragma once
// UI pointer events, delivered at Phase::UIEvents (after first frames, before per-frame steps).
//
//   - the element under the pointer is the front-most raycast-target graphic (RaycastAll's first);
//   - the handling object is that element's or, bubbling up, the nearest ancestor's with an enabled
//     component implementing the event's interface; every enabled one on it hears the event, in
//     component order; disabled components get nothing;
//   - down goes to the pressed element's handling object; up to the object that got the down,
//     wherever the finger is; click when down and up land on the same click-handling object;
//   - enter when a finger lands on or slides onto an element, exit when it slides off or lifts;
//   - while a modal is up (ui::Modal) only elements under it are hit;
//   - a graphic with `blocksTouches` (a panel's backdrop) ends the drag pick and keeps the touch
//     reactions of the world's colliders below it from firing.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Runtime;
}  // namespace engine

namespace engine::ui {

class Graphic;

struct PointerEvent {
    Vec2 position{0, 0};             // screen pixels, bottom-left origin
    Vec2 pressPosition{0, 0};        // where the press began
    Vec3 worldPosition{0, 0, 0};     // the point hit on the element (its plane), if any
    SceneObject* pressed = nullptr;  // the element the press began on (for up and click)
    SceneObject* current = nullptr;  // the element under the pointer now
};

struct IPointerDownHandler {
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& e) = 0;
};
struct IPointerUpHandler {
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& e) = 0;
};
struct IPointerClickHandler {
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& e) = 0;
};
struct IPointerEnterHandler {
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(const PointerEvent& e) = 0;
};
struct IPointerExitHandler {
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEvent& e) = 0;
};

struct RaycastResult {
    Ref<SceneObject> gameObject;
    Graphic* graphic = nullptr;  // valid for the current call
    Vec3 worldPosition{0, 0, 0};
    int sortingLayer = 0;
    int sortingOrder = 0;  // of the canvas that draws it
    int depth = 0;         // its place in the draw order (higher is in front)
};

class EventSystem {
  public:
    // Every raycast-target graphic (enabled, on an active object) under a screen point, front-most
    // first: by the drawing canvas's sort (nested override canvases included), then draw order.
    // `results` is emptied first. While a modal is up, only graphics under it.
    static void RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results);
    static void RaycastAll(Runtime& rt, Vec2 screenPoint, std::vector<RaycastResult>& results);
    // The element under the pointer now (as the last UI event pass saw it), or nullptr.
    static SceneObject* currentElement();
    // Whether the pointer is over a raycast-target graphic now.
    static bool IsPointerOverUi();
    // The index in `hits` (front-most first) of the first graphic that blocks touches, or -1.
    static int FirstBlocker(const std::vector<RaycastResult>& hits);
};

}  // namespace engine::ui
