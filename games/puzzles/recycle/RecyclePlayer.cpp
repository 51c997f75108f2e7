/*
 * Chooses the next carry among the pieces that can be taken: the least tried one, or the earliest
 * in the list on a tie. `tries_` and `carries_` last between calls, so a piece that came back from
 * the wrong bin waits behind those tried less often.
 */
#include "games/puzzles/recycle/RecyclePlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "games/puzzles/recycle/RecycleItem.h"

namespace games::recycle {
using namespace engine;

std::optional<RecyclePlayer::Move> RecyclePlayer::Next(const RecycleManager& manager) {
    if (!manager.playing() || manager.won()) return std::nullopt;
    RecycleItem* next = nullptr;
    for (const auto& ref : manager.allItems()) {
        RecycleItem* item = ref.Get();
        if (!item || item->inBin() || !item->isActive() || item->grabbed) continue;
        if (item->falling() || glm::distance(item->currentPosition(), item->floorPosition()) > 0.05f)
            return std::nullopt;  // wait until everything lies still
        if (!next || tries_[item] < tries_[next]) next = item;
    }
    if (!next) return std::nullopt;
    ++tries_[next];
    Move m{next->currentPosition(), next->binPosition()};
    // Carries 1, 5, 9 and so on go to the other bin; without another bin the move stays correct.
    if (++carries_ % kMistakeEvery == 1) {
        for (const auto& img : manager.bucketImage)
            if (img && &img->object() != next->target.Get() && img->object().parent()) {
                m.to = img->object().parent()->transform().position();
                m.mistake = true;
            }
    }
    return m;
}

}  // namespace games::recycle
