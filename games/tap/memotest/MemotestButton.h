#pragma once
// A level button of the memory game: after the usual press and click sound it asks the manager
// for its level (the same level does nothing; another reloads the game at that size).
#include "engine/core/Ref.h"
#include "games/tap/memotest/CardsManager.h"
#include "menus/buttons/ButtonBase.h"

namespace games::memotest {

class MemotestButton final : public engine::Cloneable<MemotestButton, menus::ButtonBase> {
  public:
    engine::Ref<CardsManager> cardsManna;
    void ButtonClick() override;
    void SetLevel(int level) { num = level; }  // as the scene's designer sets it
    int level() const { return num; }

  private:
    int num = 0;
};

}  // namespace games::memotest
