#pragma once
// The fruit basket as a child plays it: a finger on the basket, slid under the fruit that reaches
// the basket first (led a little, since the basket trails the finger). It watches the first fruit
// fall by, as a child does before it starts.
#include <vector>

#include "engine/core/Math.h"
#include "play/autoplay/CatchingPlayer.h"

namespace games::fruitbasket {

class FruitBasketPlayer final : public play::CatchingPlayer {
  public:
    static constexpr double kWatchFirst = 2.5;  // seconds after the basket wakes before the first touch

    using CatchingPlayer::CatchingPlayer;
    Status Step() override;

  private:
    double awake_ = -1;
    std::vector<engine::Vec2> fruits_;
};

}  // namespace games::fruitbasket
