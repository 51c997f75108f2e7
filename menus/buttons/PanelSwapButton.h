#pragma once
// A button on one panel that opens another in its place: the first hides without giving the main
// menu back (no close event), the second shows; the menu stays frozen until the second closes.
// While the first panel moves, the press does nothing, so neither panel is left halfway.
#include "engine/core/Ref.h"
#include "menus/buttons/ButtonBase.h"
#include "menus/buttons/PopupMenu.h"

namespace menus {

class PanelSwapButton : public engine::Cloneable<PanelSwapButton, ButtonBase> {
  public:
    engine::Ref<PopupMenu> from;
    engine::Ref<PopupMenu> to;
    void ButtonClick() override;
};

}  // namespace menus
