// The balloons game on the game registry: a player that steers the elephant with a held finger;
// the elephant is the touch target (a finger on the sky steers it).
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/balloons/BalloonsPlayer.h"
#include "games/serving/balloons/Blas.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::balloons {
using namespace engine;

TINYZOO_GAME("Balloons") {
    game.room = "games/serving/balloons";
    game.player = play::PlayerOf<BalloonsPlayer>();
    game.forgetRun = [] {
        Blas::ForgetColours();
        Blas::Elephant = nullptr;  // the scene's, never one of an earlier run
    };
    game.ready = [](Runtime&) { return Blas::Elephant && Blas::Elephant->active; };
    game.touchTargets = [](Runtime&) {
        std::vector<play::TouchTarget> out;
        if (Blas::Elephant) out.push_back(play::TouchTargetOf(Blas::Elephant->object()));
        return out;
    };
    game.won = [](Runtime&) { return Blas::Elephant && Blas::Elephant->win && Blas::Elephant->index() == 7; };
}

}  // namespace games::balloons
