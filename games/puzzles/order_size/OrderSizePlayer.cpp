/*
 * Picks the next carry from the cards resting on their spots, preferring the one tried least, and
 * aims carries 1, 4, 7 and so on at a wrong place.
 */
#include "games/puzzles/order_size/OrderSizePlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/order_size/OrdenablePiece.h"
#include "games/puzzles/order_size/OrderSizeManager.h"
#include "play/glide/Glide.h"

namespace games::order_size {
using namespace engine;

std::optional<OrderSizePlayer::Move> OrderSizePlayer::Next(const play::WinManager& win) {
    if (win.won()) return std::nullopt;
    auto* manager = win.runtime().FindObjectOfType<OrderSizeManager>();
    if (!manager || !manager->started()) return std::nullopt;
    OrdenablePiece* next = nullptr;
    for (const auto& ref : manager->piecesToUse) {
        OrdenablePiece* c = ref.Get();
        if (!c || !c->isActive() || !c->spot) continue;
        if (play::DistanceXY(c->currentPosition(), c->spot->transform().position()) > 0.1f) continue;
        // On a tie the card earlier in piecesToUse stays chosen; a card already sent astray waits
        // behind untried ones.
        if (!next || tries_[c] < tries_[next]) next = c;
    }
    if (!next) return std::nullopt;
    ++tries_[next];
    Move move{next->currentPosition(), next->originalPos};
    // The wrong target is the home of the first other unplaced card. When one card is left there
    // is none, so the move stays correct.
    if (++carries_ % kMistakeEvery == 1) {
        for (const auto& ref : manager->piecesToUse) {
            if (ref && ref.Get() != next && !ref->placed()) {
                move.to = ref->originalPos;
                move.mistake = true;
                break;
            }
        }
    }
    return move;
}

}  // namespace games::order_size
