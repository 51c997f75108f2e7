/*
 * Draws the card from back to front in screen pixels: a plain full-screen colour, the backdrop,
 * the bobbing figures and the close button. Positions come from the same layout functions that the
 * touch test uses, so the drawn button and its target stay together. A sprite that does not load
 * is left out and the rest is still drawn.
 */
#include "services/ads/HouseAdCardPicture.h"

#include <cmath>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/render/Sprite.h"
#include "engine/window/Screen.h"
#include "services/ads/HouseAdCard.h"

namespace services {
namespace {
using Rect = HouseAdCardLayout::Rect;

// The corners go round from the bottom left. Texture v is 1 at the bottom, since screen y grows
// upwards and v downwards. The two triangles share the diagonal from corner 0 to corner 2, and a
// null sprite leaves just the tint.
void DrawPicture(engine::RenderContext& ctx, const engine::Sprite* sprite, const Rect& r,
                 engine::Color tint) {
    const engine::RenderVertex v[4] = {
        {{r.x, r.y}, tint, {0, 1}},
        {{r.x + r.w, r.y}, tint, {1, 1}},
        {{r.x + r.w, r.y + r.h}, tint, {1, 0}},
        {{r.x, r.y + r.h}, tint, {0, 0}},
    };
    static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
    const SDL_Point raster = sprite ? sprite->RasterSize(r.h) : SDL_Point{0, 0};
    ctx.backend.DrawTriangles(sprite, raster, v, 4, kIndices, 6);
    ++ctx.quads;
}
}  // namespace

void HouseAdCardPicture::Render(engine::RenderContext& ctx) const {
    const auto& screen = runtime().Service<engine::Screen>();
    const int w = screen.width, h = screen.height;
    // The sky's colour under everything, so the card covers the screen even without its picture.
    DrawPicture(ctx, nullptr, {0, 0, static_cast<float>(w), static_cast<float>(h)},
                engine::Color::FromHex("#bfe6fb"));
    const auto backdrop = engine::Resources::Load<engine::Sprite>(kBackdrop);
    if (backdrop) DrawPicture(ctx, backdrop.get(), HouseAdCardLayout::Picture(w, h), engine::Color::White());

    // The cast bob gently, each a little after the last, on unscaled time.
    const Rect picture = HouseAdCardLayout::Picture(w, h);
    // Pixels per design unit: at 720 pixels high it is 0.667, so a figure 560 units tall is drawn
    // about 373 pixels tall.
    const float unit = picture.h / HouseAdCardLayout::kPictureHeight;
    const double t = runtime().time().unscaledTime;
    // Array order is drawing order, so the larger middle figure, last in the list, stands in front
    // of the other two.
    for (size_t i = 0; i < kFigures.size(); ++i) {
        const Figure& f = kFigures[i];
        auto sprite = engine::Resources::Load<engine::Sprite>(f.sprite);
        // The height divides below, so a sprite without one is skipped.
        if (!sprite || sprite->height() <= 0) continue;
        const float height = f.height * unit;
        const float width = height * sprite->width() / sprite->height();
        // A swing of 10 design units either way, with a period of about 2.4 seconds (2 pi / 2.6).
        // Neighbouring figures are 1.3 radians apart, which is half a second.
        const float bob = static_cast<float>(std::sin(t * 2.6 + i * 1.3)) * 10 * unit;
        const engine::Vec2 feet = HouseAdCardLayout::OnScreen(w, h, f.x, f.feetY);
        DrawPicture(ctx, sprite.get(), {feet.x - width / 2, feet.y + bob, width, height},
                    engine::Color::White());
    }

    const auto close = engine::Resources::Load<engine::Sprite>(kCloseButton);
    if (close) DrawPicture(ctx, close.get(), HouseAdCardLayout::CloseButton(w, h), engine::Color::White());
}

}  // namespace services
