/*
 * Runs the UI's part of a frame: touch reactions on 2D shapes, pointer events on UI elements,
 * layout, and immediate events. The service's constructor hooks these passes into the runtime's
 * phases. The touch and pointer passes place the canvases, match the input capture to the modal
 * stack, read the input, find what lies under the pointer and deliver to its handlers. The top
 * active modal limits what can be hit or notified. Working lists are kept between passes to reuse
 * their memory, and are moved out or emptied before handlers run, since a handler may start a pass
 * itself.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/TouchReactions.h"

namespace engine::ui {
namespace {
// Runs during static initialisation. When a runtime is set up, asking for the service creates it,
// and its constructor adds the passes.
const bool kRegistered = [] {
    RuntimeSetup::Register("engine.ui", 130,
                           [](Runtime& rt, const ProgramContext&) { rt.Service<UiSystem>(); });
    return true;
}();

SceneObject* TopModalOf(Runtime& rt) {
    auto* ui = rt.FindService<UiSystem>();
    if (!ui) return nullptr;
    auto& m = ui->modals;
    // Roots that have been destroyed are dropped here. Inactive ones are passed over but stay
    // listed, so a modal that is hidden and shown again takes effect without a new push.
    std::erase_if(m, [](const Ref<SceneObject>& r) { return !r; });
    for (auto it = m.rbegin(); it != m.rend(); ++it)
        if ((*it)->activeInHierarchy()) return it->Get();
    return nullptr;
}

bool AllowedIn(Runtime& rt, const SceneObject& o) {
    // Just the top modal counts: an object under a lower one is shut out unless it is also under
    // the top one.
    SceneObject* top = TopModalOf(rt);
    return !top || o.IsChildOf(*top);
}

// The object handling I: the element's own or, bubbling up, the nearest ancestor with an enabled
// component implementing I.
template <class I>
SceneObject* FindHandler(SceneObject* o) {
    // A disabled handler does not stop the climb; the search goes on to the parent. A null start
    // gives nullptr, so callers may pass an empty hit.
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}

template <class I>
I* Live(const Ref<Component>& r) {
    // The reference is resolved at the moment of the call, so a component destroyed or disabled by
    // an earlier handler gives nullptr and is skipped.
    Component* c = r.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

// A touch reaction reaches only components that have had their first frame (one woken by an
// earlier reaction of the same pass waits for the next).
template <class I>
I* Started(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->started() ? Live<I>(r) : nullptr;
}

// The handlers are listed first (as references) so one that destroys another is safe; a handler
// may start touch reactions of its own (a test driving the pass by hand), so the list is handed
// back empty only after its loop, and a nested call uses a list of its own.
template <class Fn>
void ForHandlers(std::vector<Ref<Component>>& kept, Shape2D& col, Fn&& fn) {
    std::vector<Ref<Component>> targets = std::move(kept);
    targets.clear();
    // Disabled components are listed too, because the enabled check comes just before each call.
    // One that an earlier handler switches on can therefore still be reached, if it has started.
    for (auto& c : col.object().components())
        if (dynamic_cast<TouchReactionHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (auto* h = Started<TouchReactionHandler>(t)) {
            ActingComponent acting(t.Get());
            fn(*h);
        }
    targets.clear();
    kept = std::move(targets);
}
}  // namespace

template <class I, class Fn>
void UiSystem::Deliver(SceneObject* handling, Fn&& fn) {
    // Delivery stays on this one object; climbing to an ancestor is done beforehand by
    // FindHandler.
    if (!handling) return;
    // Listed first (as references) so a handler that destroys or disables another is safe; taken
    // out of the kept list while they run, in case one runs a pass itself.
    std::vector<Ref<Component>> targets = std::move(lists.eventHandlers);
    targets.clear();
    for (auto& c : handling->components())
        if (dynamic_cast<I*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (auto* h = Live<I>(t)) {
            ActingComponent acting(t.Get());
            fn(*h);
        }
    targets.clear();
    lists.eventHandlers = std::move(targets);
}

// ---- modal --------------------------------------------------------------------------------------

void Modal::Push(SceneObject* root) {
    if (!root) return;
    UiSystem& ui = UiSystem::Of(root->runtime());
    // Removing the root first means a repeated push moves it to the top and does not list it
    // twice.
    std::erase_if(ui.modals, [&](const Ref<SceneObject>& r) { return r.Get() == root; });
    ui.modals.emplace_back(root);
    ui.SyncCapture();
}
// Takes the root out wherever it stands in the stack, not just from the top. The capture is let go
// when no active modal remains.
void Modal::Pop(SceneObject* root) {
    if (!root) return;
    UiSystem& ui = UiSystem::Of(root->runtime());
    std::erase_if(ui.modals, [&](const Ref<SceneObject>& r) { return !r || r.Get() == root; });
    ui.SyncCapture();
}
SceneObject* Modal::Top() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? TopModalOf(*rt) : nullptr;
}
bool Modal::Allows(const SceneObject& object) {
    return AllowedIn(object.runtime(), object);
}
// Reads through ReadInput, so the back press is still seen while the UI itself holds the capture
// for a modal.
bool Modal::BackPressed() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt && UiSystem::Of(*rt).ReadInput().back;
}

// ---- raycasts -----------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    RaycastAll(Runtime::Current(), screenPoint, results);
}

void EventSystem::RaycastAll(Runtime& rt, Vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    auto& lists = UiSystem::Of(rt).lists;
    auto& drawn = lists.raycastDrawn;
    auto& list = lists.raycastGraphics;
    drawn.clear();
    SortedCanvases(rt, lists.raycastCanvases);
    // Flattens the canvases into one list in drawing order, so an element's index tells what it is
    // drawn over.
    for (Canvas* c : lists.raycastCanvases) {
        list.clear();
        c->CollectGraphics(list);
        for (Graphic* g : list) drawn.push_back({g, c});
    }
    // Walks from the last drawn to the first, so the topmost hit comes first in the results. With
    // canvases of 3 and 2 graphics, index 4 is tested first and index 0 last.
    for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i) {
        const UiSystem::RaycastEntry& e = drawn[static_cast<size_t>(i)];
        // A graphic that is no raycast target, or lies outside the modal, is passed over and does
        // not hide what is beneath it.
        if (!e.g->raycastTarget || !AllowedIn(rt, e.g->object())) continue;
        const Camera* cam = e.canvas->rootCanvas()->camera();
        if (!cam) continue;
        Vec3 hit;
        if (!e.g->HitByScreenPoint(*cam, screenPoint, &hit)) continue;
        RaycastResult r;
        r.gameObject = &e.g->object();
        r.graphic = e.g;
        r.worldPosition = hit;
        r.sortingLayer = e.canvas->sortingLayer;
        r.sortingOrder = e.canvas->sortingOrder;
        r.depth = i;
        results.push_back(std::move(r));
    }
}

SceneObject* EventSystem::currentElement() {
    Runtime* rt = Runtime::CurrentOrNull();
    auto* ui = rt ? rt->FindService<UiSystem>() : nullptr;
    return ui ? ui->currentElement() : nullptr;
}

// Gives the index of the topmost hit that blocks touches, or -1. Hits that do not block are
// stepped over.
int EventSystem::FirstBlocker(const std::vector<RaycastResult>& hits) {
    for (size_t i = 0; i < hits.size(); ++i)
        if (hits[i].graphic && hits[i].graphic->blocksTouches) return static_cast<int>(i);
    return -1;
}

// Counts a hit whether or not it blocks touches, unlike FirstBlocker.
bool EventSystem::IsPointerOverUi() {
    std::vector<RaycastResult> hits;
    RaycastAll(Input::pointerPosition(), hits);
    return !hits.empty();
}

// ---- the service --------------------------------------------------------------------------------

UiSystem::UiSystem(Runtime& rt) : rt_(rt) {
    rt.AddSystem(Phase::TouchReactions, [this] { RunTouchReactions(); });
    rt.AddSystem(Phase::UIEvents, [this] { RunUiEvents(); });
    // Layout and immediate events share a phase in this order, so immediate handlers run after the
    // groups have been rebuilt.
    rt.AddSystem(Phase::Layout, [this] {
        RunLayout();
        RunImmediatePass();
    });
    rt.AddSystem(Phase::SceneLoaded, [&rt] { PlaceAllCanvases(rt); });
}

UiSystem& UiSystem::Of(Runtime& rt) {
    return rt.Service<UiSystem>();
}

void UiSystem::SyncCapture() {
    InputSystem& in = rt_.Service<InputSystem>();
    const bool up = TopModalOf(rt_) != nullptr;
    // A capture held by someone else is left alone. Since the touch and pointer passes call this
    // again, the UI takes the input once that holder has let go and a modal is still up.
    if (up && !in.captor()) in.Capture(this);
    if (!up) in.Release(this);
}

UiInput UiSystem::ReadInput() const {
    const InputSystem& in = rt_.Service<InputSystem>();
    UiInput u;
    u.pointer = in.pointerPosition();
    // With no captor the normal readings apply. When the UI is the captor it reads the uncaptured
    // sample, so elements in a modal still get their input.
    if (!in.captor()) {
        u.held = in.primaryHeld();
        u.pressed = in.primaryPressed();
        u.released = in.primaryReleased();
        u.back = in.backPressed();
    } else if (in.captor() == this) {
        const InputSystem::Sampled s = in.Uncaptured();
        u.held = s.held;
        u.pressed = s.pressed;
        u.released = s.released;
        u.back = s.back;
    } else {
        u.blocked = true;  // someone else holds the input: the UI sees no finger either
    }
    return u;
}

void UiSystem::RunUiEvents() {
    PlaceAllCanvases(rt_);
    SyncCapture();
    const UiInput in = ReadInput();
    const bool held = in.held, pressed = in.pressed, released = in.released;
    // Skips the raycast when there is no touch and nothing left to finish. A remembered hover or
    // target keeps the pass going, so its exit can still be sent.
    if (!held && !pressed && !released && !hovered_ && !downTarget_ && !enterTarget_) return;
    const Vec2 p = in.pointer;
    auto& hits = lists.eventHits;  // read before any handler runs
    EventSystem::RaycastAll(rt_, p, hits);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    PointerEvent e;
    e.position = p;
    e.pressPosition = pressPosition_;
    e.worldPosition = hits.empty() ? Vec3(0) : hits.front().worldPosition;
    e.current = hit;
    e.pressed = pressedElement_.Get();
    hits.clear();

    // The exit goes to the object that received the enter, which may be an ancestor of the element
    // under the finger.
    auto exitOld = [&] {
        Deliver<IPointerExitHandler>(enterTarget_.Get(), [&](IPointerExitHandler& h) { h.OnPointerExit(e); });
        enterTarget_ = nullptr;
    };
    // Enter and exit follow a held finger: onto an element, off it, and off when it lifts (after
    // the up and the click of that frame).
    if (held && hit != hovered_.Get()) {
        exitOld();
        hovered_ = hit;
        if (hit)
            if (SceneObject* o = FindHandler<IPointerEnterHandler>(hit)) {
                enterTarget_ = o;
                Deliver<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(e); });
            }
    }
    if (pressed) {
        pressPosition_ = e.pressPosition = p;
        pressedElement_ = hit;
        e.pressed = hit;
        // Down and click are looked up separately, so two different ancestors of the pressed
        // element may receive them.
        downTarget_ = FindHandler<IPointerDownHandler>(hit);
        clickTarget_ = FindHandler<IPointerClickHandler>(hit);
        Deliver<IPointerDownHandler>(downTarget_.Get(), [&](IPointerDownHandler& h) { h.OnPointerDown(e); });
    }
    if (released) {
        // The targets are copied and cleared before any handler runs, so a pass started from a
        // handler does not deliver the same release twice.
        Ref<SceneObject> down = downTarget_, click = clickTarget_;
        downTarget_ = clickTarget_ = nullptr;
        // The up goes to the object that got the down (or, with no down handler, the click one).
        SceneObject* upTo = down ? down.Get() : click.Get();
        Deliver<IPointerUpHandler>(upTo, [&](IPointerUpHandler& h) { h.OnPointerUp(e); });
        // The element under the finger may differ from the pressed one, as long as its nearest
        // click handler is the same object. Pressing a button's label and lifting on its icon
        // still clicks.
        if (click && FindHandler<IPointerClickHandler>(hit) == click.Get())
            Deliver<IPointerClickHandler>(click.Get(), [&](IPointerClickHandler& h) { h.OnPointerClick(e); });
        pressedElement_ = nullptr;
    }
    if (!held && (hovered_ || enterTarget_)) {
        exitOld();
        hovered_ = nullptr;
    }
}

void UiSystem::RunTouchReactions() {
    PlaceAllCanvases(rt_);
    SyncCapture();
    const UiInput in = ReadInput();
    Camera* cam = Camera::MainOf(rt_);
    PhysicsWorld* world = rt_.FindService<PhysicsWorld>();  // made by the first shape
    Shape2D* hit = nullptr;
    bool underBlocker = false;
    // Without a camera, a physics world or access to the input, hit stays null, and a shape the
    // pointer was over gets its exit below.
    if (cam && world && !in.blocked) {
        // The world lies behind every canvas: a blocking backdrop under the pointer covers it.
        auto& uiHits = lists.touchUiHits;
        EventSystem::RaycastAll(rt_, in.pointer, uiHits);
        underBlocker = EventSystem::FirstBlocker(uiHits) >= 0;
        uiHits.clear();
    }
    if (cam && world && !in.blocked && !underBlocker) {
        const Ray ray = cam->ScreenPointToRay(in.pointer);
        auto& hits = lists.touchHits;
        world->RaycastAll(ray.origin, ray.direction, kAllLayers, hits);
        // The nearest shape the modal allows is taken, so a shape outside the modal does not
        // shield one inside it that lies further back.
        for (const PhysicsWorld::RayHit& h : hits)
            if (AllowedIn(rt_, h.shape->object())) {
                hit = h.shape;
                break;
            }
        hits.clear();
    }
    // Within a frame the order is exit, enter, over, then down or drag, then up.
    if (over_.Get() != hit) {
        if (Shape2D* old = over_.Get())
            ForHandlers(lists.touchHandlers, *old, [](TouchReactionHandler& h) { h.OnTouchExit(); });
        over_ = hit;
        if (hit) ForHandlers(lists.touchHandlers, *hit, [](TouchReactionHandler& h) { h.OnTouchEnter(); });
    }
    if (hit) ForHandlers(lists.touchHandlers, *hit, [](TouchReactionHandler& h) { h.OnTouchOver(); });
    if (in.pressed) {
        // A press on empty space stores null, so dragging onto a shape afterwards sends it no drag
        // or up.
        pressedCollider_ = hit;
        if (hit) ForHandlers(lists.touchHandlers, *hit, [](TouchReactionHandler& h) { h.OnTouchDown(); });
    } else if (in.held) {
        if (Shape2D* p = pressedCollider_.Get())
            ForHandlers(lists.touchHandlers, *p, [](TouchReactionHandler& h) { h.OnTouchDrag(); });
    }
    // Tested apart from the press, so a tap that begins and ends within one frame gets both its
    // down and its up.
    if (in.released) {
        Ref<Shape2D> pressedOne = pressedCollider_;
        pressedCollider_ = nullptr;
        if (Shape2D* p = pressedOne.Get()) {
            ForHandlers(lists.touchHandlers, *p, [](TouchReactionHandler& h) { h.OnTouchUp(); });
            if (p == hit)
                ForHandlers(lists.touchHandlers, *p, [](TouchReactionHandler& h) { h.OnTouchUpAsButton(); });
        }
    }
}

void UiSystem::RunLayout() {
    // Canvases are placed first, so groups are rebuilt on canvases that already match the screen.
    PlaceAllCanvases(rt_);
    rt_.FindObjectsOfType(lists.layoutGroups);
    for (HorizontalLayoutGroup* g : lists.layoutGroups)
        if (g->enabled()) g->RebuildIfNeeded();
}

void UiSystem::RunImmediatePass() {
    const UiInput in = ReadInput();
    const Vec2 p = in.pointer;
    auto& events = lists.immediateEvents;
    events.clear();
    if (in.pressed)
        events.push_back({ImmediateEventType::Down, p, {0, 0}});
    else if (in.held && wasHeld_ && p != lastPointer_)
        events.push_back({ImmediateEventType::Drag, p, p - lastPointer_});
    if (in.released) events.push_back({ImmediateEventType::Up, p, p - lastPointer_});
    // Updated before the early return and before any handler, so the next delta starts from this
    // pass's pointer.
    lastPointer_ = p;
    wasHeld_ = in.held;
    if (events.empty()) return;
    // Taken out of the kept lists while handlers run: a handler may run this pass itself.
    std::vector<ImmediateEvent> pending = std::move(events);
    std::vector<Ref<Component>> targets = std::move(lists.immediateTargets);
    targets.clear();
    rt_.FindObjectsOfType(lists.immediateSearch);
    // No hit test is made: each enabled handler the modal allows gets the events, wherever the
    // pointer is.
    for (Component* c : lists.immediateSearch)
        if (dynamic_cast<ImmediateEventHandler*>(c) && c->enabled() && AllowedIn(rt_, c->object()))
            targets.emplace_back(c);
    // An event reaches all targets before the next one starts. The check is repeated per call, so
    // a handler disabled by an earlier one misses the rest.
    for (const ImmediateEvent& e : pending)
        for (auto& t : targets)
            if (auto* h = Live<ImmediateEventHandler>(t)) {
                ActingComponent acting(t.Get());
                h->OnImmediateEvent(e);
            }
    targets.clear();
    pending.clear();
    lists.immediateTargets = std::move(targets);
    lists.immediateEvents = std::move(pending);
}

}  // namespace engine::ui
