#pragma once
// The jigsaw as a child plays it: once the pieces have scattered, it presses on a piece, carries it
// home over several frames and lets go there; a piece that did not stay is tried again later.
#include <map>

#include "play/autoplay/GamePlayer.h"

namespace play {
class Finger;
}

namespace games::jigsaw {

class PuzzlePlayer final : public play::GamePlayer {
  public:
    static constexpr int kCarryFrames = 24;  // about 0.4 s from pick-up to home
    static constexpr double kLook = 0.35;    // a look at the board between pieces

    PuzzlePlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for the jigsaw";
    std::map<const void*, int> tries_;
};

}  // namespace games::jigsaw
