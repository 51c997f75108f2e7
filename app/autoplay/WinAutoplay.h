#pragma once
// After a win, as a child: pops one balloon while they rise, then taps the popup's back button
// once it has faded in. Done when the menu is back (an ad card on the way is the orchestrator's).
#include <string>

namespace engine {
class Runtime;
}

namespace play {
class Finger;
}

namespace app {

using play::Finger;

class WinAutoplay {
  public:
    enum class Status { Celebrating, BackTapped };
    static constexpr double kBalloonRetry = 1.0;  // a balloon missed is tried again

    WinAutoplay(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    Status Step();
    const std::string& where() const { return where_; }
    bool popped() const { return popped_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    std::string where_ = "waiting for the balloons";
    bool popped_ = false;
    bool backTapped_ = false;
    int balloonTaps_ = 0;
};

}  // namespace app
