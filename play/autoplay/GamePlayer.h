#pragma once
// One game's part of the autoplay: it looks at the game's state once a frame and touches through
// the shared finger until the game is won. Each game's player lives in the game's room and is
// named in the game's registry entry (play/registry/GameRegistry.h).
#include <string>

namespace engine {
class Runtime;
}

namespace play {

class Finger;

class GamePlayer {
  public:
    enum class Status { Playing, Won };
    virtual ~GamePlayer() = default;
    virtual Status Step() = 0;
    // Where it is, for the message when stuck.
    virtual std::string where() const = 0;
};

}  // namespace play
