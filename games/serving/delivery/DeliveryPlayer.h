#pragma once
// The fruit stand as a child plays it: it reads the bubble, takes a fruit from a crate of a kind
// still wanted and carries it to the basket. Now and then it drops one short, or brings a kind
// that is already done, and watches it fly back.
#include <string>

#include "play/autoplay/GamePlayer.h"

namespace engine {
class Runtime;
}

namespace games::delivery {

class DeliveryPlayer final : public play::GamePlayer {
  public:
    static constexpr int kDragFrames = 24;
    static constexpr double kLook = 0.3;

    DeliveryPlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }
    int mistakes() const { return mistakes_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for the first customer";
    int tries_ = 0;
    int mistakes_ = 0;
};

}  // namespace games::delivery
