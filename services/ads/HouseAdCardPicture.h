#pragma once
// The house ad card's drawing: the backdrop, three of the cast waving on the hill, and the close
// button, in screen pixels over whatever the camera shows (so no scene's camera can move it). It
// sits in front of every other renderable.
#include <array>
#include <memory>

#include "engine/render/Renderable.h"

namespace services {

class HouseAdCardPicture final : public engine::Renderable {
  public:
    static constexpr int kFrontLayer = 1 << 24;
    static constexpr const char* kBackdrop = "Art/Ads/card_backdrop";
    static constexpr const char* kCloseButton = "Art/Ads/close";
    struct Figure {
        const char* sprite;
        float x, feetY, height;  // in the card's design box (y down)
    };
    static constexpr std::array<Figure, 3> kFigures{{
        {"Art/Blas/Win/pop_win_character_1", 800, 1010, 560},
        {"Art/Direra/Win/pop_win_character_1", 1600, 1010, 560},
        {"Art/Vaved/Win/pop_win_character_1", 1200, 1040, 640},
    }};

    HouseAdCardPicture() { sortingLayer = kFrontLayer; }
    void Render(engine::RenderContext& ctx) const override;
};

}  // namespace services
