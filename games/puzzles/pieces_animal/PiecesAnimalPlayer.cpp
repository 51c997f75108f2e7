/*
 * Chooses the next carry: the least-tried piece resting on its spot, taken to its own home or, at
 * intervals, to another's. The counts persist between calls, so repeated calls rotate through the
 * pieces.
 */
#include "games/puzzles/pieces_animal/PiecesAnimalPlayer.h"

#include "engine/core/Runtime.h"
#include "games/puzzles/pieces_animal/PieceAnimal.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"
#include "play/glide/Glide.h"

namespace games::pieces_animal {
using namespace engine;

std::optional<PiecesAnimalPlayer::Move> PiecesAnimalPlayer::Next(const play::WinManager& win) {
    if (win.won()) return std::nullopt;
    auto* manager = win.runtime().FindObjectOfType<PiecesAnimalManager>();
    if (!manager || !manager->scattered()) return std::nullopt;
    PieceAnimal* next = nullptr;
    for (const auto& ref : manager->pieces) {
        PieceAnimal* p = ref.Get();
        // A piece turns active within 1 unit of its spot; 0.1 waits until it has nearly settled.
        if (!p || !p->isActive() || play::DistanceXY(p->currentPosition(), p->mySpot) > 0.1f) continue;
        if (!next || tries_[p] < tries_[next]) next = p;
    }
    if (!next) return std::nullopt;
    ++tries_[next];
    Move move{next->currentPosition(), next->finalPosition};
    // True for carries 1, 4, 7, so the first carry is a mistake if another piece exists.
    if (++carries_ % kMistakeEvery == 1) {
        for (const auto& ref : manager->allPieces()) {
            PieceAnimal* other = ref.Get();
            if (other && other != next) {
                move.to = other->finalPosition;
                move.mistake = true;
                break;
            }
        }
    }
    return move;
}

}  // namespace games::pieces_animal
