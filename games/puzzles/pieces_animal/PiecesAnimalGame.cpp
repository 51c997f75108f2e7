// The animal pieces on the game registry: carried by the shared carry player with the room's own
// chooser; every loose piece is a touch target.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/pieces_animal/PieceAnimal.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"
#include "games/puzzles/pieces_animal/PiecesAnimalPlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"
#include "play/win/WinManager.h"

namespace games::pieces_animal {
using namespace engine;

namespace {
constexpr int kWaiting = 2, kPlaced = 3;  // PieceAnimal::state
}

TINYZOO_GAME("PiecesAnimal") {
    game.room = "games/puzzles/pieces_animal";
    // The placement games answer "won" through their celebration: the manager goes at the win.
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<play::WinManager, PiecesAnimalPlayer>>(rt, finger,
                                                                                         "PiecesAnimal");
    };
    game.forgetRun = [] { PiecesAnimalManager::ForgetDeck(); };
    // Every piece has reached its scatter place.
    game.ready = [](Runtime& rt) {
        const auto pieces = rt.FindObjectsOfType<PieceAnimal>();
        if (pieces.empty()) return false;
        for (auto* p : pieces)
            if (p->state != kWaiting && p->state != kPlaced) return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        for (auto* p : rt.FindObjectsOfType<PieceAnimal>())
            if (p->state != kPlaced) out.push_back(play::TouchTargetOf(p->object()));
        return out;
    };
    // The manager goes with its object at the win (and the pieces with it, later on).
    game.won = [](Runtime& rt) {
        if (rt.FindObjectOfType<PiecesAnimalManager>()) return false;
        for (auto* p : rt.FindObjectsOfType<PieceAnimal>())
            if (p->state != kPlaced) return false;
        auto* win = rt.FindObjectOfType<play::WinManager>();
        return win && win->won();
    };
}

}  // namespace games::pieces_animal
