#pragma once
// Rectangles of UI objects. A RectTransform places its object inside the parent's rectangle by
// anchors (fractions of the parent rect), a pivot (fraction of its own rect), an anchored position
// (pivot offset from the anchor point) and a size delta (size beyond the anchors' span), all in UI
// units. It drives the Transform's local x and y; moving the transform by hand (or by a tween)
// moves the anchored position with it, so both stay one pose.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

// A rectangle in a UI object's own local units; (x, y) is the bottom-left corner.
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;
    float xMin() const { return x; }
    float yMin() const { return y; }
    float xMax() const { return x + width; }
    float yMax() const { return y + height; }
    Vec2 min() const { return {x, y}; }
    Vec2 max() const { return {x + width, y + height}; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 size() const { return {width, height}; }
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    bool operator==(const UiRect&) const = default;
};

class RectTransform final : public Cloneable<RectTransform> {
  public:
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    Vec2 pivot() const { return pivot_; }
    Vec2 sizeDelta() const { return sizeDelta_; }
    Vec2 anchoredPosition() const;
    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    // Both anchors on one point of the parent rect, and the pivot right on it (anchored position 0).
    void SetAnchorsToPoint(Vec2 point);
    void SetPivot(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    // The size along one axis, keeping the other (size delta absorbs the anchors' span).
    void SetWidth(float w);
    void SetHeight(float h);
    void SetSize(Vec2 size);

    // The rectangle in this object's local units, from anchors, pivot, size delta and the parent rect.
    UiRect rect() const;
    // The parent's rectangle in the parent's local units (zero without a parent RectTransform).
    UiRect parentRect() const;
    // The parent-local point the anchored position is measured from.
    Vec2 anchorReference() const;

    // Writes the local x, y from the current parent rect, first taking in a move made by hand.
    void Apply();

    // The same with the parent's rectangle already known, for the pass that walks a canvas parents
    // first (it would otherwise climb to the canvas again at every object). The caller has checked
    // that no canvas on this object drives its pose.
    UiRect RectIn(const UiRect& parent) const;
    Vec2 AnchorReferenceIn(const UiRect& parent) const;
    void ApplyIn(const UiRect& parent);

  private:
    void TakeInOutsideMove() const;
    bool DrivenByCanvas() const;
    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 sizeDelta_{100, 100};
    mutable Vec2 anchored_{0, 0};
    mutable Vec2 written_{0, 0};  // the local x, y last written
    mutable Vec2 writtenRef_{0, 0};
    mutable bool wrote_ = false;
};

}  // namespace engine::ui
