#pragma once
// Cleaning as a child plays it: once the animal has landed, a press on the grass beside it that
// slides onto it (which rubs nothing off), then a press on the animal and a zigzag scrub over its
// body without stopping, until the mud is gone.
#include <string>

#include "play/autoplay/GamePlayer.h"

namespace play {
class Finger;
}

namespace games::clean {

class CleanPlayer final : public play::GamePlayer {
  public:
    static constexpr int kStrokeFrames = 36;  // one sweep left to right and back

    CleanPlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for the animal";
    int stage_ = 0;  // 0 the slide from the grass, 1 scrubbing
    int frame_ = 0;
};

}  // namespace games::clean
