#pragma once
// The template game as a child plays it: once every bubble is out, a tap on the next one and a
// look before the following.
#include <string>

#include "play/autoplay/GamePlayer.h"

namespace play {
class Finger;
}

namespace tests::template_game {

class TemplatePlayer final : public play::GamePlayer {
  public:
    static constexpr double kLook = 0.3;
    TemplatePlayer(engine::Runtime& rt, play::Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step() override;
    std::string where() const override { return where_; }

  private:
    engine::Runtime& rt_;
    play::Finger& finger_;
    std::string where_ = "waiting for the bubbles";
};

}  // namespace tests::template_game
