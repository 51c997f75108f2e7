#pragma once
// The way back to a calm menu from wherever the program was left (after an input storm: in a
// game, in the menu with a panel, the parents' gate or the exit question open). It goes as a child
// would: the back key in a game or on a panel, the close button of the exit question, since the
// back key there would leave the program.
#include <string>

namespace engine {
class Runtime;
}

namespace play {
class Finger;
}

namespace app {

using play::Finger;

class HomeAutoplay {
  public:
    static constexpr double kLook = 1.0;  // seconds to watch what a touch did

    HomeAutoplay(engine::Runtime& rt, Finger& finger) : rt_(rt), finger_(finger) {}
    // One look, once a frame; true once the menu is up with nothing over it.
    bool Step();
    const std::string& where() const { return where_; }

  private:
    engine::Runtime& rt_;
    Finger& finger_;
    std::string where_ = "on the way home";
};

}  // namespace app
