#pragma once
// The memory game as a child plays it: one card, a look, a second card, then it waits for the pair
// to stay or turn back; what it saw goes to a child's memory (MemoryPlayer).
#include "games/tap/memotest/MemoryPlayer.h"
#include "play/autoplay/GamePlayer.h"

namespace play {
class Finger;
}

namespace games::memotest {

class MemotestPlayer final : public play::GamePlayer {
  public:
    static constexpr double kLook = 0.5;  // between one card and the next

    MemotestPlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }
    int turns() const { return turns_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    MemoryPlayer memory_;
    std::string where_ = "waiting for the cards";
    int turns_ = 0;
};

}  // namespace games::memotest
