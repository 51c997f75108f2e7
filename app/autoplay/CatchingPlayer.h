#pragma once
// What the catching games' players share: a finger held down near the bottom of the screen and
// slid sideways, frame by frame, to where the catcher should go; lifted once the game is won.
// The finger is held for the whole game, as a child keeps a finger on the basket.
#include <string>

#include "app/autoplay/GamePlayer.h"
#include "engine/core/Math.h"

namespace app {

class CatchingPlayer : public GamePlayer {
  public:
    CatchingPlayer(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    std::string where() const override { return where_; }
    bool holding() const { return holding_; }
    int presses() const { return presses_; }  // times the finger went down

  protected:
    // Holds the finger at world (x, y) from the next frame on: down the first time, moves after.
    void HoldAt(float x, float y);
    // Lifts a held finger; true once nothing is held any more.
    bool Lift();
    // The world x range a finger can reach on this screen, `margin` units in from its sides.
    static void ScreenX(float margin, float& minX, float& maxX);

    engine::Runtime& rt_;
    Finger& finger_;
    std::string where_ = "waiting for the game";

  private:
    bool holding_ = false;
    int presses_ = 0;
    engine::Vec2 last_{-1, -1};
    uint64_t liftedAt_ = 0;
};

}  // namespace app
