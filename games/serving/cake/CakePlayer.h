#pragma once
// The birthday cake as a child plays it: once Razuza is there, a tap in the air (she blows, nothing
// goes out), a sweep across the first two flames, then a tap on each flame still burning, quickly
// enough that they are all out together.
#include <string>

#include "play/autoplay/GamePlayer.h"

namespace play {
class Finger;
}

namespace games::cake {

class CakePlayer final : public play::GamePlayer {
  public:
    static constexpr double kLook = 0.2;  // between one touch and the next

    CakePlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for Razuza";
    int stage_ = 0;  // 0 a tap in the air, 1 a sweep, then taps on flames
};

}  // namespace games::cake
