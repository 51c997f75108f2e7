/*
 * Hands the button's level to the manager after the base class handles the click.
 */
#include "games/tap/memotest/MemotestButton.h"

namespace games::memotest {

void MemotestButton::ButtonClick() {
    menus::ButtonBase::ButtonClick();
    if (cardsManna) cardsManna->AssignCardsCount(num);
}

}  // namespace games::memotest
