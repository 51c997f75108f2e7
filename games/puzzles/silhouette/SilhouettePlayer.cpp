/*
 * Picks the autoplayer's next carry: the loose sticker tried least so far, aimed at its own
 * silhouette or, now and then, at another's.
 */
#include "games/puzzles/silhouette/SilhouettePlayer.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "games/puzzles/silhouette/Animal.h"

namespace games::silhouette {
using namespace engine;

std::optional<SilhouettePlayer::Move> SilhouettePlayer::Next(const ShapesManager& manager) {
    if (manager.stickers() == 0 || manager.shapesToWin <= 0) return std::nullopt;
    Animal* next = nullptr;
    Animal* other = nullptr;
    for (const AnimalData& a : manager.animals) {
        Animal* s = a.animal.Get();
        if (!s || !s->object().activeInHierarchy() || s->placed() || s->grabbed) continue;
        if (glm::distance(s->currentPosition(), s->startPosition()) > 0.05f)
            return std::nullopt;  // let it settle
        if (!s->isActive()) continue;
        // A tie keeps the earlier sticker. With four untried ones, next is the first and other
        // ends as the last.
        if (!next || tries_[s] < tries_[next]) {
            if (next) other = next;
            next = s;
        } else {
            other = s;
        }
    }
    if (!next) return std::nullopt;
    ++tries_[next];
    Move m{next->currentPosition(), next->shapePosition()};
    // Carries 1, 5, 9 and so on go wrong, but only while a second sticker is loose. The last one
    // left is aimed at its own silhouette, so the game can end.
    if (++carries_ % kMistakeEvery == 1 && other) {
        m.to = other->shapePosition();
        m.mistake = true;
    }
    return m;
}

}  // namespace games::silhouette
