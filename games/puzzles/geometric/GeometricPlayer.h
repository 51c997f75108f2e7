#pragma once
// How a child plays the sorter, for the autoplay: which shape to carry next and where to. Now and
// then it first tries a hole of another kind (the shape glides back and is tried again).
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "games/puzzles/geometric/GeometricManager.h"

namespace games::geometric {

class GeometricPlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 4;  // every fourth carry goes to a wrong hole

    // Nothing while the shapes drop in, one is still gliding home, or the game is over.
    std::optional<Move> Next(const GeometricManager& manager);

  private:
    std::map<const void*, int> tries_;
    int carries_ = 0;
};

}  // namespace games::geometric
