#pragma once
// Lays its children out in a row, in sibling order: the first child's left edge sits `padding.left`
// UI units from the group's left edge, each next one `spacing` after the previous one's right edge;
// children keep their own sizes and are centred vertically (between the top and bottom padding).
// Inactive children and those with `ignoreLayout` are skipped. The row is laid out again at the
// layout step (before drawing) after MarkForRebuild(), a change of padding or spacing, or a change
// of the children's list, order, activity or sizes.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::ui {

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup final : public Cloneable<HorizontalLayoutGroup> {
  public:
    const Padding& padding() const { return padding_; }
    float spacing() const { return spacing_; }
    void SetPadding(const Padding& p);
    void SetPaddingLeft(float left);
    void SetSpacing(float s);
    void MarkForRebuild() { dirty_ = true; }
    void RebuildIfNeeded();
    void Rebuild();  // now

  private:
    uint64_t Signature() const;
    Padding padding_;
    float spacing_ = 0;
    bool dirty_ = true;
    uint64_t signature_ = 0;
};

// Put on a child to keep it out of its parent's layout.
class LayoutElement final : public Cloneable<LayoutElement> {
  public:
    bool ignoreLayout = false;
};

}  // namespace engine::ui
