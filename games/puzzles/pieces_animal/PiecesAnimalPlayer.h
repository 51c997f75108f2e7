#pragma once
// How a child plays the animal pieces, for the autoplay: which piece to carry next and where to.
// Now and then it first carries a piece to another piece's home (it does not fit and glides back).
// It asks the win celebration, not the manager, whether the game is over: the manager's object goes
// at the win.
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "play/win/WinManager.h"

namespace games::pieces_animal {

class PiecesAnimalPlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 3;

    // Nothing before the scatter, while no piece waits on its spot, or once the game is won.
    std::optional<Move> Next(const play::WinManager& win);

  private:
    std::map<const void*, int> tries_;
    int carries_ = 0;
};

}  // namespace games::pieces_animal
