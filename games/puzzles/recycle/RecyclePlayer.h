#pragma once
// How a child plays the recycling game, for the autoplay: which piece to carry to which bin. Now
// and then it first tries the other bin (the piece glides back and is tried again).
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "games/puzzles/recycle/RecycleManager.h"

namespace games::recycle {

class RecyclePlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 4;

    // Nothing until the pieces are down and still, or once the floor is clear.
    std::optional<Move> Next(const RecycleManager& manager);

  private:
    std::map<const void*, int> tries_;
    int carries_ = 0;
};

}  // namespace games::recycle
