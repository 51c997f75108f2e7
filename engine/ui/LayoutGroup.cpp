/*
 * Places children left to right by writing their RectTransforms from a running x. The setters only
 * mark the row dirty; RebuildIfNeeded lays it out when that mark is set or when a hash of the
 * group's size and its laid-out children differs from the stored one. Child positions are not
 * hashed, so moving a child by hand does not trigger a new layout.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>

#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {
namespace {
bool InLayout(const SceneObject& ch) {
    // Signature and Rebuild use the child's RectTransform without a null check, relying on this
    // test.
    if (!ch.activeSelf() || !ch.GetComponent<RectTransform>()) return false;
    const LayoutElement* e = ch.GetComponent<LayoutElement>();
    return !(e && e->enabled() && e->ignoreLayout);
}
void Mix(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 1099511628211ull;
}
uint64_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}
}  // namespace

void HorizontalLayoutGroup::SetPadding(const Padding& p) {
    padding_ = p;
    dirty_ = true;
}
void HorizontalLayoutGroup::SetPaddingLeft(float left) {
    padding_.left = left;
    dirty_ = true;
}
void HorizontalLayoutGroup::SetSpacing(float s) {
    spacing_ = s;
    dirty_ = true;
}

uint64_t HorizontalLayoutGroup::Signature() const {
    uint64_t h = 1469598103934665603ull;
    const RectTransform* own = object().GetComponent<RectTransform>();
    if (own) {
        const UiRect r = own->rect();
        Mix(h, Bits(r.width));
        Mix(h, Bits(r.height));
    }
    for (auto& ch : object().children()) {
        if (!InLayout(*ch)) continue;
        Mix(h, reinterpret_cast<uintptr_t>(ch.get()));
        const UiRect r = ch->GetComponent<RectTransform>()->rect();
        Mix(h, Bits(r.width));
        Mix(h, Bits(r.height));
    }
    return h;
}

void HorizontalLayoutGroup::RebuildIfNeeded() {
    const uint64_t sig = Signature();
    if (!dirty_ && sig == signature_) return;
    Rebuild();
}

void HorizontalLayoutGroup::Rebuild() {
    dirty_ = false;
    // Stored before the early return, so a group without a RectTransform is not rebuilt again
    // until something changes.
    signature_ = Signature();
    const RectTransform* own = object().GetComponent<RectTransform>();
    if (!own) return;
    const UiRect box = own->rect();
    const float midY = box.yMin() + padding_.bottom + 0.5f * (box.height - padding_.top - padding_.bottom);
    float x = box.xMin() + padding_.left;
    for (auto& ch : object().children()) {
        if (!InLayout(*ch)) continue;
        RectTransform* r = ch->GetComponent<RectTransform>();
        // Read before the anchors change: a stretched child's width includes its anchor span,
        // which SetAnchors removes and SetSizeDelta makes up for.
        const UiRect cr = r->rect();
        // Anchored at the group's centre: the child's pivot goes where its left edge lands at x.
        r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        r->SetSizeDelta(cr.size());
        // In a 300 wide group with a centred pivot, padding.left 10 and spacing 5, two 50 wide
        // children with centred pivots land at x -115 and -60.
        r->SetAnchoredPosition(Vec2(x - cr.xMin(), midY - cr.center().y) - box.center());
        x += cr.width + spacing_;
    }
    signature_ = Signature();
}

}  // namespace engine::ui
