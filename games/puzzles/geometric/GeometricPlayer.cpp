/*
 * Chooses the next carry from what the manager shows: the loose shape tried least often, sent to
 * its own hole or, at fixed intervals, to another.
 */
#include "games/puzzles/geometric/GeometricPlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "games/puzzles/geometric/Geometric.h"

namespace games::geometric {
using namespace engine;

std::optional<GeometricPlayer::Move> GeometricPlayer::Next(const GeometricManager& manager) {
    if (!manager.playing() || manager.finished()) return std::nullopt;
    Geometric* next = nullptr;
    for (const auto& ref : manager.allShapes()) {
        Geometric* g = ref.Get();
        if (!g || g->placed() || !g->isActive() || g->grabbed) continue;
        if (glm::distance(g->currentPosition(), g->finalPos()) > 0.05f) return std::nullopt;  // let it settle
        // On equal tries the earlier shape stays, so one just sent to a wrong hole waits behind
        // the untried ones.
        if (!next || tries_[g] < tries_[next]) next = g;
    }
    if (!next) return std::nullopt;
    ++tries_[next];
    Move m{next->currentPosition(), next->spotPosition()};
    // The count starts at 1, so carries 1, 5 and 9 go wrong.
    if (++carries_ % kMistakeEvery == 1) {
        for (const auto& hole : manager.spots)
            if (hole && &hole->object() != next->mySpot.Get()) {
                m.to = hole->transform().position();
                m.mistake = true;
                break;
            }
    }
    return m;
}

}  // namespace games::geometric
