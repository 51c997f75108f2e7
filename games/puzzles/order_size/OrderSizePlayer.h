#pragma once
// How a child plays order by size, for the autoplay: which card to carry next and where to. Now and
// then it first tries another card's place (the card does not fit and glides back).
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "play/win/WinManager.h"

namespace games::order_size {

class OrderSizePlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 3;

    // Nothing in the first second, while no card rests on its spot, or once the game is won.
    std::optional<Move> Next(const play::WinManager& win);

  private:
    std::map<const void*, int> tries_;
    int carries_ = 0;
};

}  // namespace games::order_size
