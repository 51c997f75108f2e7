/*
 * Chooses the autoplay's next carry by taking the stack's size as the index of the piece wanted,
 * and offers no move until that piece rests on its spot.
 */
#include "games/puzzles/stack/StackPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/stack/ItemStack.h"
#include "games/puzzles/stack/StackManager.h"
#include "play/glide/Glide.h"

namespace games::stack {
using namespace engine;

namespace {
// Being active is not enough, since a piece stays active while it is carried or glides back; its
// distance from the spot tells the difference.
bool Resting(const ItemStack& p) {
    return p.isActiveNow() && p.mySpot &&
           play::DistanceXY(p.currentPosition(), p.mySpot->transform().position()) < 0.1f;
}
}  // namespace

std::optional<StackPlayer::Move> StackPlayer::Next(const play::WinManager& win) {
    if (win.won()) return std::nullopt;
    auto* manager = win.runtime().FindObjectOfType<StackManager>();
    if (!manager || !manager->scattered()) return std::nullopt;
    const size_t next = manager->stackedItem.size();
    if (next >= manager->items.size() || !manager->items[next]) return std::nullopt;
    auto* piece = manager->items[next]->GetComponent<ItemStack>();
    if (!piece || !Resting(*piece)) return std::nullopt;
    // Only calls with the next piece ready are counted, so counts 1, 4 and 7 try a mistake. When
    // no later piece rests, as with the last one, the right move is returned instead.
    if (++carries_ % kMistakeEvery == 1) {
        // A piece that is not next, carried to its own place first.
        for (size_t k = next + 1; k < manager->items.size(); ++k) {
            auto* other = manager->items[k] ? manager->items[k]->GetComponent<ItemStack>() : nullptr;
            if (other && Resting(*other)) return Move{other->currentPosition(), other->finalPos, true};
        }
    }
    return Move{piece->currentPosition(), piece->finalPos};
}

}  // namespace games::stack
