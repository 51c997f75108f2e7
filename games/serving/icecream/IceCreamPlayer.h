#pragma once
// The ice-cream stand as a child plays it: it looks at the next place of the cone, takes a scoop
// from the tub of that flavour and drags it up to the cone. Now and then it takes the wrong tub
// first, or lets a scoop go short of the cone, and tries again.
#include <string>

#include "play/autoplay/GamePlayer.h"

namespace engine {
class Runtime;
}

namespace games::icecream {

class IceCreamPlayer final : public play::GamePlayer {
  public:
    static constexpr int kDragFrames = 24;
    static constexpr double kLook = 0.35;  // between one scoop and the next

    IceCreamPlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }
    int mistakes() const { return mistakes_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for the first customer";
    int scoops_ = 0;  // gestures toward the cone so far
    int mistakes_ = 0;
};

}  // namespace games::icecream
