// The shape sorter on the game registry: carried by the shared carry player with the room's own
// chooser; every shape not yet in its hole is a touch target.
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/geometric/Geometric.h"
#include "games/puzzles/geometric/GeometricManager.h"
#include "games/puzzles/geometric/GeometricPlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::geometric {
using namespace engine;

TINYZOO_GAME("GeometricShapes") {
    game.room = "games/puzzles/geometric";
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<GeometricManager, GeometricPlayer>>(rt, finger,
                                                                                      "GeometricShapes");
    };
    game.forgetRun = [] {};  // nothing is kept for the run
    // Every shape has landed and may be carried.
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<GeometricManager>();
        return m && m->playing();
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<GeometricManager>())
            for (const auto& g : m->allShapes())
                if (g && !g->placed()) out.push_back(play::TouchTargetOf(g->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<GeometricManager>();
        if (!m || !m->finished() || m->allShapes().empty()) return false;
        for (const auto& g : m->allShapes())
            if (!g || !g->placed()) return false;
        return true;
    };
}

}  // namespace games::geometric
