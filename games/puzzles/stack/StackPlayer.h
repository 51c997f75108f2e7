#pragma once
// How a child plays stacking, for the autoplay: the next piece in order goes onto the stack; now and
// then it first carries a piece that is not next to its place (it does not snap and glides back).
#include <optional>

#include "engine/core/Math.h"
#include "play/win/WinManager.h"

namespace games::stack {

class StackPlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 3;

    // Nothing before the pieces rest on their spots, or once the game is won.
    std::optional<Move> Next(const play::WinManager& win);

  private:
    int carries_ = 0;
};

}  // namespace games::stack
