#pragma once
// The fruit basket as a child plays it: a finger on the basket, slid under the fruit that reaches
// the basket first (led a little, since the basket trails the finger). It watches the first fruit
// fall by, as a child does before it starts.
#include <vector>

#include "app/autoplay/CatchingPlayer.h"
#include "engine/core/Math.h"

namespace app {

class FruitBasketAutoplay final : public CatchingPlayer {
  public:
    static constexpr double kWatchFirst = 2.5;  // seconds after the basket wakes before the first touch

    using CatchingPlayer::CatchingPlayer;
    Status Step() override;

  private:
    double awake_ = -1;
    std::vector<engine::Vec2> fruits_;
};

}  // namespace app
