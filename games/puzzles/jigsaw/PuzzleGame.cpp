// The jigsaw on the game registry: its player, its run-long deck, its pieces as touch targets.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/jigsaw/Piece.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"
#include "games/puzzles/jigsaw/PuzzlePlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::jigsaw {
using namespace engine;

TINYZOO_GAME("Puzzle") {
    game.room = "games/puzzles/jigsaw";
    game.player = play::PlayerOf<PuzzlePlayer>();
    // The deck is static and outlives each scene's manager, so a new run has to empty it
    // explicitly.
    game.forgetRun = [] { PuzzleManager::ForgetDeck(); };
    // Scattered, and every loose piece has landed on its place.
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<PuzzleManager>();
        if (!m || !m->scattered()) return false;
        // A flying piece is not active yet, and a lift or settle also tweens the transform, so
        // both must be over for each loose piece; placed ones do not hold this up.
        for (const auto& p : m->allPieces())
            if (p && !p->placed() && (!p->active || tween::IsTweening(p->transform()))) return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<PuzzleManager>())
            for (const auto& p : m->allPieces())
                if (p && !p->placed()) out.push_back(play::TouchTargetOf(p->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<PuzzleManager>();
        // An empty list would pass the loop below with nothing placed, so it is refused first.
        if (!m || !m->finished() || m->allPieces().empty()) return false;
        // A null entry counts against the win here, whereas the readiness check skips it.
        for (const auto& p : m->allPieces())
            if (!p || !p->placed()) return false;
        return true;
    };
}

}  // namespace games::jigsaw
