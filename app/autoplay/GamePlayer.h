#pragma once
// One game's part of the autoplay: it looks at the game's state once a frame and touches through
// the shared finger until the game is won.
#include <memory>
#include <string>

namespace engine {
class Runtime;
}

namespace app {

class Finger;

class GamePlayer {
  public:
    enum class Status { Playing, Won };
    virtual ~GamePlayer() = default;
    virtual Status Step() = 0;
    // Where it is, for the message when stuck.
    virtual std::string where() const = 0;

    // The player of a game's scene; none for a game nobody has taught it yet.
    static std::unique_ptr<GamePlayer> For(const std::string& scene, engine::Runtime& rt, Finger& finger);
};

}  // namespace app
