// The balloons game on the game registry: a player that steers the elephant with a held finger.
// A finger anywhere on the sky steers it, so the sky above the elephant is the touch target (the
// elephant itself stands partly below the bottom edge).
#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/window/Screen.h"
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
        if (!Blas::Elephant) return out;
        play::TouchTarget sky = play::TouchTargetOf(Blas::Elephant->object());
        sky.name = "the sky above the elephant";
        sky.min = {0, std::max(sky.max.y, 0.0f)};
        sky.max = {static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        out.push_back(sky);
        return out;
    };
    game.won = [](Runtime&) { return Blas::Elephant && Blas::Elephant->win && Blas::Elephant->index() == 7; };
}

}  // namespace games::balloons
