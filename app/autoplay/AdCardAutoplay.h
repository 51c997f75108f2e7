#pragma once
// The house ad's card, as a child closes it: a tap on the middle of its close button, once.
namespace engine {
class Runtime;
}

namespace play {
class Finger;
}

namespace app {

using play::Finger;

class AdCardAutoplay {
  public:
    AdCardAutoplay(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    // True while a card is up (the rest of the autoplay waits).
    bool Step();
    int closed() const { return taps_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    int taps_ = 0;
};

}  // namespace app
