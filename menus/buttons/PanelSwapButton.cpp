/*
 * Swaps two panels only when the first rests fully shown and the second fully hidden.
 */
#include "menus/buttons/PanelSwapButton.h"

namespace menus {

void PanelSwapButton::ButtonClick() {
    ButtonBase::ButtonClick();
    if (!from || !to) return;
    if (!from->isShowing || from->isAnimating || to->isShowing || to->isAnimating) return;
    from->HideMenu(false);
    to->ShowMenu();
}

}  // namespace menus
