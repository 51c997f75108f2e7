/*
 * Computes rects from the parent chain and writes the resulting local x and y to the Transform.
 * Rects are worked out at each call, but the pose is written only by Apply and ApplyIn, so a
 * resized parent does not move its children until one of these runs on them. Each write stores its
 * position and anchor reference, which lets a later call notice a move made elsewhere and turn it
 * into an anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"

namespace engine::ui {

bool RectTransform::DrivenByCanvas() const {
    const Canvas* c = object().GetComponent<Canvas>();
    return c && c->drivesPose();
}

UiRect RectTransform::parentRect() const {
    SceneObject* p = object().parent();
    if (!p) return {};
    if (const RectTransform* r = p->GetComponent<RectTransform>()) return r->rect();
    // A root canvas set up without a RectTransform still gives its children the canvas's rect.
    if (const Canvas* c = p->GetComponent<Canvas>(); c && c->drivesPose()) {
        const Vec2 s = c->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    return {};
}

Vec2 RectTransform::anchorReference() const {
    return AnchorReferenceIn(parentRect());
}

Vec2 RectTransform::AnchorReferenceIn(const UiRect& p) const {
    const Vec2 a0 = p.min() + anchorMin_ * p.size();
    const Vec2 a1 = p.min() + anchorMax_ * p.size();
    // A 200 wide parent starting at -100, anchors 0 to 1 and pivot 0.25 give x -50; with both
    // anchors on one point the pivot drops out.
    return a0 + (a1 - a0) * pivot_;
}

UiRect RectTransform::rect() const {
    if (const Canvas* c = object().GetComponent<Canvas>(); c && c->drivesPose()) {
        const Vec2 s = c->size();
        return {-0.5f * s.x, -0.5f * s.y, s.x, s.y};
    }
    return RectIn(parentRect());
}

UiRect RectTransform::RectIn(const UiRect& p) const {
    const Vec2 span = (anchorMax_ - anchorMin_) * p.size();
    const Vec2 size = span + sizeDelta_;
    // The pivot is the local origin: anchors 0 to 1 in a 200 wide parent, size delta -20 and pivot
    // 0.5 give x -90 and width 180.
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

void RectTransform::TakeInOutsideMove() const {
    if (!wrote_) return;
    const Vec3 lp = transform().localPosition();
    if (lp.x != written_.x || lp.y != written_.y) {
        // Measured from the reference of the last write, as the parent may have been resized
        // since: written at 60 from reference 50, then moved to 75, gives 25.
        anchored_ = Vec2(lp) - writtenRef_;
        written_ = Vec2(lp);
    }
}

Vec2 RectTransform::anchoredPosition() const {
    if (!wrote_) return anchored_;
    TakeInOutsideMove();
    return anchored_;
}

void RectTransform::Apply() {
    if (DrivenByCanvas()) return;
    ApplyIn(parentRect());
}

void RectTransform::ApplyIn(const UiRect& parent) {
    TakeInOutsideMove();
    const Vec2 ref = AnchorReferenceIn(parent);
    const Vec2 p = ref + anchored_;
    Vec3 lp = transform().localPosition();
    lp.x = p.x;
    lp.y = p.y;
    transform().SetLocalPosition(lp);
    written_ = p;
    writtenRef_ = ref;
    wrote_ = true;
}

void RectTransform::SetAnchorMin(Vec2 v) {
    TakeInOutsideMove();
    anchorMin_ = v;
    Apply();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    TakeInOutsideMove();
    anchorMax_ = v;
    Apply();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    TakeInOutsideMove();
    anchorMin_ = min;
    anchorMax_ = max;
    Apply();
}
void RectTransform::SetAnchorsToPoint(Vec2 point) {
    TakeInOutsideMove();
    const Vec2 size = rect().size();
    anchorMin_ = anchorMax_ = point;
    sizeDelta_ = size;  // the span is gone: the size is all delta now
    anchored_ = {0, 0};
    Apply();
}
void RectTransform::SetPivot(Vec2 v) {
    TakeInOutsideMove();
    pivot_ = v;
    Apply();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    TakeInOutsideMove();
    sizeDelta_ = v;
    Apply();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Must come before the assignment: otherwise Apply would find the outside move and overwrite v
    // with it.
    TakeInOutsideMove();
    anchored_ = v;
    Apply();
}
void RectTransform::SetWidth(float w) {
    TakeInOutsideMove();
    // In a 200 wide parent with anchors 0 to 1, a width of 150 needs a delta of -50.
    sizeDelta_.x = w - (anchorMax_.x - anchorMin_.x) * parentRect().width;
    Apply();
}
void RectTransform::SetHeight(float h) {
    TakeInOutsideMove();
    sizeDelta_.y = h - (anchorMax_.y - anchorMin_.y) * parentRect().height;
    Apply();
}
void RectTransform::SetSize(Vec2 size) {
    SetWidth(size.x);
    SetHeight(size.y);
}

}  // namespace engine::ui
