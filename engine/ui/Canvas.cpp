/*
 * Places canvases before their camera, lays out the rectangles below them and gathers their
 * graphics for drawing. PlaceAllCanvases takes each enabled root canvas, sets its pose first and
 * then walks down its objects with ApplyRects. SortedCanvases orders the canvases that sort on
 * their own, and Render draws the graphics of one canvas. Root status is worked out from the
 * enabled canvases above on each call, so enabling or disabling one changes the result for those
 * below it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Screen.h"

namespace engine::ui {
namespace {
const Canvas* EnabledCanvasOn(const SceneObject& o) {
    for (auto& c : o.components())
        if (auto* cv = ComponentCast<const Canvas>(c.get()); cv && cv->enabled()) return cv;
    return nullptr;
}

void Collect(const SceneObject& o, const Canvas& owner, std::vector<Graphic*>& out) {
    if (!o.activeSelf()) return;
    const Canvas* here = EnabledCanvasOn(o);
    // A nested canvas that sorts on its own is listed by SortedCanvases itself, so collecting its
    // graphics here would draw them twice.
    if (here && here != &owner && here->sortsOnItsOwn()) return;
    for (auto& c : o.components())
        if (auto* g = ComponentCast<Graphic>(c.get()); g && g->enabled()) out.push_back(g);
    // An object's own graphics go before its children's, and children follow in order, so later
    // siblings are drawn over earlier ones.
    for (auto& ch : o.children()) Collect(*ch, owner, out);
}

UiRect CanvasRect(const Canvas& c) {
    const Vec2 s = c.size();
    return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
}

// Parents first, each object handed its parent's rectangle (what RectTransform::parentRect would
// find by climbing), so the pass is linear in the objects instead of in objects times depth.
void ApplyRects(SceneObject& o, const UiRect& parentRect) {
    if (!o.activeSelf()) return;
    RectTransform* r = nullptr;
    const Canvas* cv = nullptr;  // the first canvas, as GetComponent<Canvas> finds it
    for (auto& c : o.components()) {
        if (!r)
            if (auto* x = ComponentCast<RectTransform>(c.get())) {
                r = x;
                continue;
            }
        if (!cv) cv = ComponentCast<const Canvas>(c.get());
    }
    // A canvas posed by the camera must not have its transform overwritten from a rectangle. Its
    // children get a rectangle centred on the origin instead, while an object with neither passes
    // down an empty one.
    const bool driven = cv && cv->drivesPose();
    if (r && !driven) r->ApplyIn(parentRect);
    const UiRect own = driven ? CanvasRect(*cv) : r ? r->RectIn(parentRect) : UiRect{};
    for (auto& ch : o.children()) ApplyRects(*ch, own);
}
}  // namespace

void Canvas::OnCreate() {
    runtime().Service<UiSystem>();
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (EnabledCanvasOn(*p)) return false;
    return true;
}

const Canvas* Canvas::rootCanvas() const {
    const Canvas* root = this;
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (const Canvas* c = EnabledCanvasOn(*p)) root = c;
    // The climb does not stop at the first hit, so this is the outermost enabled canvas, or this
    // canvas if none is above.
    return root;
}
Canvas* Canvas::rootCanvas() {
    return const_cast<Canvas*>(std::as_const(*this).rootCanvas());
}

bool Canvas::drivesPose() const {
    return renderMode == CanvasMode::Camera && enabled() && isRootCanvas();
}

bool Canvas::sortsOnItsOwn() const {
    return isRootCanvas() || overrideSorting;
}

Camera* Canvas::camera() const {
    if (Camera* c = worldCamera.Get(); c && c->isActiveAndEnabled()) return c;
    return Camera::MainOf(runtime());
}

Vec2 Canvas::size() const {
    // The height is fixed and the width follows the screen: a reference height of 1080 on a 1280 x
    // 720 screen gives 1920 x 1080. A screen of no height falls back to 16:9 to avoid dividing by
    // zero.
    const auto& s = runtime().Service<Screen>();
    const float aspect =
        s.height > 0 ? static_cast<float>(s.width) / static_cast<float>(s.height) : 16.0f / 9.0f;
    return {referenceResolution.y * aspect, referenceResolution.y};
}

float Canvas::scaleFactor() const {
    const auto& s = runtime().Service<Screen>();
    return static_cast<float>(s.height) / referenceResolution.y;
}

float Canvas::worldScale() const {
    return rootCanvas()->transform().lossyScale().x;
}

void Canvas::Place() {
    if (!drivesPose()) return;
    Camera* cam = camera();
    if (!cam) return;
    const Transform& ct = cam->transform();
    const float d = planeDistance;
    const float viewHeight =
        cam->orthographic ? 2 * cam->orthographicSize : 2 * d * std::tan(0.5f * cam->fieldOfView * kDeg2Rad);
    // World units per canvas unit, chosen so that the reference height fills the view at the
    // plane's distance. An orthographic size of 5 and a height of 1000 give 10 / 1000 = 0.01.
    const float k = viewHeight / referenceResolution.y;
    transform().SetPosition(ct.position() + ct.forward() * d);
    transform().SetRotation(ct.rotation());
    // Dividing by the parent's scale cancels it, so the canvas keeps a world scale of k under a
    // scaled parent.
    Vec3 parentScale{1, 1, 1};
    if (Transform* p = transform().parent()) parentScale = p->lossyScale();
    if (parentScale.x == 0 || parentScale.y == 0 || parentScale.z == 0) return;  // a flattened parent
    transform().SetLocalScale({k / parentScale.x, k / parentScale.y, k / parentScale.z});
}

float Canvas::SortDistance(const Camera& cam) const {
    if (drivesPose()) return planeDistance;
    return Renderable::SortDistance(cam);
}

void Canvas::CollectGraphics(std::vector<Graphic*>& out) const {
    if (!object().activeInHierarchy()) return;
    Collect(object(), *this, out);
}

void Canvas::Render(RenderContext& ctx) const {
    // The list is a member reused between calls, so pointers from the last draw must be cleared
    // first.
    drawList_.clear();
    CollectGraphics(drawList_);
    for (Graphic* g : drawList_) g->Draw(ctx);
}

std::vector<Canvas*> SortedCanvases(Runtime& rt) {
    std::vector<Canvas*> out;
    SortedCanvases(rt, out);
    return out;
}

void SortedCanvases(Runtime& rt, std::vector<Canvas*>& out) {
    auto& lists = UiSystem::Of(rt).lists;
    Camera* cam = Camera::MainOf(rt);
    auto& keyed = lists.keyedCanvases;
    keyed.clear();
    rt.FindObjectsOfType(lists.sortSearch);
    for (Canvas* c : lists.sortSearch)
        if (c->enabled() && c->sortsOnItsOwn()) keyed.emplace_back(c, cam ? c->SortDistance(*cam) : 0.0f);
    // Sorts by layer, then by order within the layer, then farther canvases first. Without a main
    // camera the distances are all 0 and ties keep the order in which they were found.
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first->sortingLayer != b.first->sortingLayer)
            return a.first->sortingLayer < b.first->sortingLayer;
        if (a.first->sortingOrder != b.first->sortingOrder)
            return a.first->sortingOrder < b.first->sortingOrder;
        return a.second > b.second + 1e-4f;
    });
    out.clear();
    for (auto& k : keyed) out.push_back(k.first);
}

void PlaceAllCanvases(Runtime& rt) {
    auto& found = UiSystem::Of(rt).lists.placeSearch;
    rt.FindObjectsOfType(found);
    for (Canvas* c : found) {
        // Nested canvases are skipped because ApplyRects reaches them from their root.
        if (!c->enabled() || !c->isRootCanvas()) continue;
        c->Place();
        const RectTransform* r = c->object().GetComponent<RectTransform>();
        ApplyRects(c->object(), r ? r->parentRect() : UiRect{});
    }
}

}  // namespace engine::ui
