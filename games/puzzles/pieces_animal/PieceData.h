#pragma once
// One picture of the deck: the animal and the backdrop it stands on. `number` says which of the
// thirteen it is, for tests and the autoplayer.
#include <memory>

#include "engine/render/Sprite.h"

namespace games::pieces_animal {

struct PieceData {
    std::shared_ptr<engine::Sprite> character;
    std::shared_ptr<engine::Sprite> background;
    int number = -1;
    PieceData(std::shared_ptr<engine::Sprite> c, std::shared_ptr<engine::Sprite> b, int n = -1)
        : character(std::move(c)), background(std::move(b)), number(n) {}
};

}  // namespace games::pieces_animal
