#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Modal.h"
#include "engine/ui/TouchReactions.h"

namespace engine::ui {
namespace {
const bool kRegistered = [] {
    RuntimeSetup::Register("engine.ui", 130, [](Runtime& rt, const ProgramContext&) { rt.Service<UiSystem>(); });
    return true;
}();

SceneObject* TopModalOf(Runtime& rt) {
    auto* ui = rt.FindService<UiSystem>();
    if (!ui) return nullptr;
    auto& m = ui->modals;
    std::erase_if(m, [](const Ref<SceneObject>& r) { return !r; });
    for (auto it = m.rbegin(); it != m.rend(); ++it)
        if ((*it)->activeInHierarchy()) return it->Get();
    return nullptr;
}

bool AllowedIn(Runtime& rt, const SceneObject& o) {
    SceneObject* top = TopModalOf(rt);
    return !top || o.IsChildOf(*top);
}

// The first enabled component implementing I on the object or, bubbling up, an ancestor.
template <class I>
Component* FindHandler(SceneObject* o) {
    for (; o; o = o->parent())
        for (auto& c : o->components())
            if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return c.get();
    return nullptr;
}

template <class I>
I* Live(const Ref<Component>& r) {
    Component* c = r.Get();
    return c && c->isActiveAndEnabled() ? dynamic_cast<I*>(c) : nullptr;
}

template <class Fn>
void ForHandlers(TouchCollider& col, Fn&& fn) {
    std::vector<Ref<Component>> targets;
    for (auto& c : col.object().components())
        if (dynamic_cast<TouchReactionHandler*>(c.get())) targets.emplace_back(c.get());
    for (auto& t : targets)
        if (auto* h = Live<TouchReactionHandler>(t)) fn(*h);
}
}  // namespace

// ---- modal --------------------------------------------------------------------------------------

void Modal::Push(SceneObject* root) {
    if (!root) return;
    auto& m = UiSystem::Of(root->runtime()).modals;
    std::erase_if(m, [&](const Ref<SceneObject>& r) { return r.Get() == root; });
    m.emplace_back(root);
}
void Modal::Pop(SceneObject* root) {
    if (!root) return;
    auto& m = UiSystem::Of(root->runtime()).modals;
    std::erase_if(m, [&](const Ref<SceneObject>& r) { return !r || r.Get() == root; });
}
SceneObject* Modal::Top() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt ? TopModalOf(*rt) : nullptr;
}
bool Modal::Allows(const SceneObject& object) { return AllowedIn(object.runtime(), object); }
bool Modal::BackPressed() {
    Runtime* rt = Runtime::CurrentOrNull();
    return rt && rt->Service<InputSystem>().backPressed();
}

// ---- raycasts -----------------------------------------------------------------------------------

void EventSystem::RaycastAll(Vec2 screenPoint, std::vector<RaycastResult>& results) {
    RaycastAll(Runtime::Current(), screenPoint, results);
}

void EventSystem::RaycastAll(Runtime& rt, Vec2 screenPoint, std::vector<RaycastResult>& results) {
    results.clear();
    struct Entry {
        Graphic* g;
        const Canvas* canvas;
    };
    std::vector<Entry> drawn;
    std::vector<Graphic*> list;
    for (Canvas* c : SortedCanvases(rt)) {
        list.clear();
        c->CollectGraphics(list);
        for (Graphic* g : list) drawn.push_back({g, c});
    }
    for (int i = static_cast<int>(drawn.size()) - 1; i >= 0; --i) {
        const Entry& e = drawn[static_cast<size_t>(i)];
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

bool EventSystem::IsPointerOverUi() {
    std::vector<RaycastResult> hits;
    RaycastAll(Input::pointerPosition(), hits);
    return !hits.empty();
}

// ---- the service --------------------------------------------------------------------------------

UiSystem::UiSystem(Runtime& rt) : rt_(rt) {
    rt.Service<InputSystem>().backOwnedByModal = [&rt] { return TopModalOf(rt) != nullptr; };
    rt.AddSystem(Phase::TouchReactions, [this] { RunTouchReactions(); });
    rt.AddSystem(Phase::UIEvents, [this] { RunUiEvents(); });
    rt.AddSystem(Phase::Layout, [this] {
        RunLayout();
        RunImmediatePass();
    });
    rt.AddSystem(Phase::SceneLoaded, [&rt] { PlaceAllCanvases(rt); });
}

UiSystem& UiSystem::Of(Runtime& rt) { return rt.Service<UiSystem>(); }

void UiSystem::RunUiEvents() {
    PlaceAllCanvases(rt_);
    const InputSystem& in = rt_.Service<InputSystem>();
    const bool held = in.primaryHeld(), pressed = in.primaryPressed(), released = in.primaryReleased();
    if (!held && !pressed && !released && !hovered_ && !downTarget_ && !enterTarget_) return;
    const Vec2 p = in.pointerPosition();
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAll(rt_, p, hits);
    SceneObject* hit = hits.empty() ? nullptr : hits.front().gameObject.Get();
    PointerEvent e;
    e.position = p;
    e.pressPosition = pressPosition_;
    e.worldPosition = hits.empty() ? Vec3(0) : hits.front().worldPosition;
    e.current = hit;
    e.pressed = pressedElement_.Get();

    auto exitOld = [&] {
        if (auto* h = Live<IPointerExitHandler>(enterTarget_)) h->OnPointerExit(e);
        enterTarget_ = nullptr;
    };
    // Enter and exit follow a held finger: onto an element, off it, and off when it lifts.
    SceneObject* now = held ? hit : nullptr;
    if (now != hovered_.Get() || (!now && enterTarget_)) {
        exitOld();
        hovered_ = now;
        if (now)
            if (Component* c = FindHandler<IPointerEnterHandler>(now)) {
                enterTarget_ = c;
                dynamic_cast<IPointerEnterHandler*>(c)->OnPointerEnter(e);
            }
    }
    if (pressed) {
        pressPosition_ = e.pressPosition = p;
        pressedElement_ = hit;
        e.pressed = hit;
        downTarget_ = FindHandler<IPointerDownHandler>(hit);
        clickTarget_ = FindHandler<IPointerClickHandler>(hit);
        if (auto* h = Live<IPointerDownHandler>(downTarget_)) h->OnPointerDown(e);
    }
    if (released) {
        Ref<Component> down = downTarget_, click = clickTarget_;
        downTarget_ = clickTarget_ = nullptr;
        if (auto* h = Live<IPointerUpHandler>(down)) h->OnPointerUp(e);
        if (click && FindHandler<IPointerClickHandler>(hit) == click.Get())
            if (auto* h = Live<IPointerClickHandler>(click)) h->OnPointerClick(e);
        pressedElement_ = nullptr;
    }
}

void UiSystem::RunTouchReactions() {
    PlaceAllCanvases(rt_);
    const InputSystem& in = rt_.Service<InputSystem>();
    Camera* cam = Camera::MainOf(rt_);
    TouchCollider* hit = nullptr;
    if (cam) {
        const Ray ray = cam->ScreenPointToRay(in.pointerPosition());
        float best = 0;
        for (TouchCollider* c : rt_.FindObjectsOfType<TouchCollider>()) {
            if (!c->enabled() || !AllowedIn(rt_, c->object())) continue;
            // A 2D collider lies in its object's plane z = world z.
            const float z = c->transform().position().z;
            float t = 0;
            Vec3 point = ray.origin;
            if (std::abs(ray.direction.z) > 1e-9f) {
                t = (z - ray.origin.z) / ray.direction.z;
                if (t < 0) continue;
                point = ray.origin + ray.direction * t;
            }
            if (!c->OverlapPoint(Vec2(point))) continue;
            if (!hit || t <= best + 1e-6f) {  // nearer, or as near and later in hierarchy order
                hit = c;
                best = t;
            }
        }
    }
    if (over_.Get() != hit) {
        if (TouchCollider* old = over_.Get()) ForHandlers(*old, [](TouchReactionHandler& h) { h.OnTouchExit(); });
        over_ = hit;
        if (hit) ForHandlers(*hit, [](TouchReactionHandler& h) { h.OnTouchEnter(); });
    }
    if (hit) ForHandlers(*hit, [](TouchReactionHandler& h) { h.OnTouchOver(); });
    if (in.primaryPressed()) {
        pressedCollider_ = hit;
        if (hit) ForHandlers(*hit, [](TouchReactionHandler& h) { h.OnTouchDown(); });
    } else if (in.primaryHeld()) {
        if (TouchCollider* p = pressedCollider_.Get()) ForHandlers(*p, [](TouchReactionHandler& h) { h.OnTouchDrag(); });
    }
    if (in.primaryReleased()) {
        Ref<TouchCollider> pressedOne = pressedCollider_;
        pressedCollider_ = nullptr;
        if (TouchCollider* p = pressedOne.Get()) {
            ForHandlers(*p, [](TouchReactionHandler& h) { h.OnTouchUp(); });
            if (p == hit) ForHandlers(*p, [](TouchReactionHandler& h) { h.OnTouchUpAsButton(); });
        }
    }
}

void UiSystem::RunLayout() {
    PlaceAllCanvases(rt_);
    for (HorizontalLayoutGroup* g : rt_.FindObjectsOfType<HorizontalLayoutGroup>())
        if (g->enabled()) g->RebuildIfNeeded();
}

void UiSystem::RunImmediatePass() {
    const InputSystem& in = rt_.Service<InputSystem>();
    const Vec2 p = in.pointerPosition();
    std::vector<ImmediateEvent> events;
    if (in.primaryPressed())
        events.push_back({ImmediateEventType::Down, p, {0, 0}});
    else if (in.primaryHeld() && wasHeld_ && p != lastPointer_)
        events.push_back({ImmediateEventType::Drag, p, p - lastPointer_});
    if (in.primaryReleased()) events.push_back({ImmediateEventType::Up, p, p - lastPointer_});
    lastPointer_ = p;
    wasHeld_ = in.primaryHeld();
    if (events.empty()) return;
    std::vector<Ref<Component>> targets;
    for (Component* c : rt_.FindObjectsOfType<Component>())
        if (dynamic_cast<ImmediateEventHandler*>(c) && c->enabled() && AllowedIn(rt_, c->object()))
            targets.emplace_back(c);
    for (const ImmediateEvent& e : events)
        for (auto& t : targets)
            if (auto* h = Live<ImmediateEventHandler>(t)) h->OnImmediateEvent(e);
}

// ---- touch colliders ----------------------------------------------------------------------------

void TouchCollider::OnCreate() { runtime().Service<UiSystem>(); }

int TouchCollider::layer() const { return object().layer; }

Vec2 TouchCollider::ToLocal(Vec2 worldPoint) const {
    const Vec3 z = transform().position();
    return Vec2(transform().InverseTransformPoint({worldPoint, z.z})) - offset;
}

bool BoxTouchCollider::OverlapPoint(Vec2 worldPoint) const {
    const Vec2 l = ToLocal(worldPoint);
    return std::abs(l.x) <= 0.5f * size.x && std::abs(l.y) <= 0.5f * size.y;
}

bool CircleTouchCollider::OverlapPoint(Vec2 worldPoint) const {
    const Vec2 l = ToLocal(worldPoint);
    return glm::dot(l, l) <= radius * radius;
}

std::vector<TouchCollider*> OverlapTouchPointAll(Runtime& rt, Vec2 worldPoint, uint32_t layerMask) {
    std::vector<TouchCollider*> out;
    for (TouchCollider* c : rt.FindObjectsOfType<TouchCollider>()) {
        const int l = c->layer();
        const uint32_t bit = l >= 0 && l < 32 ? (1u << l) : 0u;
        if (c->enabled() && (bit & layerMask) && c->OverlapPoint(worldPoint)) out.push_back(c);
    }
    return out;
}

TouchCollider* OverlapTouchPoint(Runtime& rt, Vec2 worldPoint, uint32_t layerMask) {
    auto all = OverlapTouchPointAll(rt, worldPoint, layerMask);
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine::ui
