#pragma once
// How a child plays the sticker album, for the autoplay: which sticker to carry onto which
// silhouette. Now and then it first tries another character's silhouette (the sticker glides back
// and is tried again).
#include <map>
#include <optional>

#include "engine/core/Math.h"
#include "games/puzzles/silhouette/ShapesManager.h"

namespace games::silhouette {

class SilhouettePlayer {
  public:
    struct Move {
        engine::Vec3 from, to;
        bool mistake = false;
    };
    static constexpr int kMistakeEvery = 4;

    std::optional<Move> Next(const ShapesManager& manager);

  private:
    std::map<const void*, int> tries_;
    int carries_ = 0;
};

}  // namespace games::silhouette
