#pragma once
// The jigsaw as a child plays it: once the pieces have scattered, it presses on a piece, carries it
// home over several frames and lets go there; a piece that did not stay is tried again later.
#include <map>

#include "app/autoplay/GamePlayer.h"

namespace app {

class PuzzleAutoplay final : public GamePlayer {
  public:
    static constexpr int kCarryFrames = 24;  // about 0.4 s from pick-up to home
    static constexpr double kLook = 0.35;    // a look at the board between pieces

    PuzzleAutoplay(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    std::string where_ = "waiting for the jigsaw";
    std::map<const void*, int> tries_;
};

}  // namespace app
