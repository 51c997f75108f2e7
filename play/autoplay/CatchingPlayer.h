#pragma once
// What the catching games' players share: a finger held down near the bottom of the screen and
// slid sideways, frame by frame, to where the catcher should go; lifted once the game is won.
// The finger is held for the whole game, as a child keeps a finger on the basket.
#include <string>

#include "engine/core/Math.h"
#include "play/autoplay/GamePlayer.h"

namespace play {

class Finger;

class CatchingPlayer : public GamePlayer {
  public:
    CatchingPlayer(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    std::string where() const override { return where_; }
    bool holding() const;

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
};

}  // namespace play
