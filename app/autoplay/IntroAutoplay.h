#pragma once
// The intro as a child (or a parent) goes through it: on a first run it taps each parents' page
// forward once it has come in, then taps the start button low in the middle once it has grown.
// On later runs the intro goes to the menu by itself.
#include <string>

namespace engine {
class Runtime;
}

namespace play {
class Finger;
}

namespace app {

using play::Finger;

class IntroAutoplay {
  public:
    static constexpr double kRead = 0.8;  // a look at each page before the tap

    IntroAutoplay(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    // One look, once a frame while the intro is the scene.
    void Step();
    const std::string& where() const { return where_; }
    int pagesTurned() const { return pages_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    std::string where_ = "in the intro";
    double readySince_ = -1;
    int pages_ = 0;
};

}  // namespace app
