#pragma once
// The UI layer of a runtime (rt.Service<ui::UiSystem>(), made by the first canvas or graphic and by
// the program's set-up; a test with touch reactions but no canvas makes it by hand). Its steps in the frame:
//   Phase::TouchReactions  canvases placed, then collider touch reactions
//   Phase::UIEvents        canvases placed, then pointer events and clicks
//   Phase::Layout          layout groups rebuilt, canvases placed and rect transforms applied, then
//                          the immediate-mode pass (drag events)
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/TouchReactions.h"

namespace engine {
class Runtime;
class Component;
class Shape2D;
}  // namespace engine

namespace engine::ui {

class Canvas;
class Graphic;
class HorizontalLayoutGroup;

enum class ImmediateEventType { Down, Drag, Up };
struct ImmediateEvent {
    ImmediateEventType type = ImmediateEventType::Drag;
    Vec2 position{0, 0};  // screen pixels
    Vec2 delta{0, 0};     // since the last frame
};
// Components asking for the immediate-mode pass: a down, one drag per frame in which the pointer
// moved while held, an up.
struct ImmediateEventHandler {
    virtual ~ImmediateEventHandler() = default;
    virtual void OnImmediateEvent(const ImmediateEvent& e) = 0;
};

// The input as the UI layer sees it: the sampled input, or while the UI's modal layer holds the
// input capture, the uncaptured input (filtered to the modal by the passes); nothing at all while
// another owner holds it.
struct UiInput {
    Vec2 pointer{0, 0};
    bool held = false, pressed = false, released = false, back = false;
    bool blocked = false;
};

class UiSystem {
  public:
    explicit UiSystem(Runtime& rt);
    static UiSystem& Of(Runtime& rt);

    // Steps, public for tools and tests that drive them by hand.
    void RunTouchReactions();
    void RunUiEvents();
    void RunLayout();
    void RunImmediatePass();

    std::vector<Ref<SceneObject>> modals;  // bottom first

    // The lists the passes refill every frame, kept here (cleared, never re-made) so that a frame
    // allocates nothing once they have grown. One per use, so a pass may call another's function.
    struct RaycastEntry {
        Graphic* g;
        const Canvas* canvas;
    };
    struct Lists {
        std::vector<Canvas*> placeSearch;                      // PlaceAllCanvases
        std::vector<Canvas*> sortSearch;                       // SortedCanvases
        std::vector<std::pair<Canvas*, float>> keyedCanvases;  // SortedCanvases
        std::vector<Canvas*> raycastCanvases;                  // RaycastAll
        std::vector<Graphic*> raycastGraphics;                 // RaycastAll
        std::vector<RaycastEntry> raycastDrawn;                // RaycastAll
        std::vector<RaycastResult> eventHits;                  // UI events
        std::vector<HorizontalLayoutGroup*> layoutGroups;      // layout
        std::vector<Component*> immediateSearch;               // immediate pass
        std::vector<Ref<Component>> immediateTargets;          // immediate pass
        std::vector<Ref<Component>> touchHandlers;             // touch reactions
        std::vector<Ref<Component>> eventHandlers;             // UI events
        std::vector<ImmediateEvent> immediateEvents;           // immediate pass
        std::vector<PhysicsWorld::RayHit> touchHits;           // touch reactions
        std::vector<RaycastResult> touchUiHits;                // touch reactions: blocking backdrops
    } lists;
    // Holds the input system's capture while a modal is up (never taking it from another owner),
    // and lets go when none is.
    void SyncCapture();
    UiInput ReadInput() const;
    SceneObject* currentElement() const { return hovered_.Get(); }

  private:
    Runtime& rt_;
    // UI events
    // Each event goes to every enabled handler on the handling object, in component order.
    template <class I, class Fn>
    void Deliver(SceneObject* handling, Fn&& fn);
    Ref<SceneObject> hovered_;      // element under a held pointer
    Ref<SceneObject> enterTarget_;  // the object that got the last enter
    Ref<SceneObject> downTarget_;   // the object that got the down
    Ref<SceneObject> clickTarget_;  // the object handling clicks the press began on
    Ref<SceneObject> pressedElement_;
    Vec2 pressPosition_{0, 0};
    // touch reactions
    Ref<Shape2D> over_;
    Ref<Shape2D> pressedCollider_;
    // immediate pass
    Vec2 lastPointer_{0, 0};
    bool wasHeld_ = false;
};

}  // namespace engine::ui
