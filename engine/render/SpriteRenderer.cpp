#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& resourcePath) {
    path_ = resourcePath;
    sprite = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
    missing_ = !resourcePath.empty() && !sprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    path_ = s ? s->name() : "";
    sprite = std::move(s);
    // Setting null here also clears the flag, so nothing is drawn instead of the placeholder.
    missing_ = false;
}

Vec2 SpriteRenderer::drawSize() const {
    // Both sides must be positive: {2, 0} falls back to the sprite's own size.
    if (size.x > 0 && size.y > 0) return size;
    if (sprite) return sprite->size();
    return {1, 1};
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    const Vec2 s = drawSize();
    // A width of 2 with pivot.x 0.5 spans -1 to 1; with pivot.x 0 it spans 0 to 2.
    const float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
    const float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
    const glm::mat4 m = transform().LocalToWorld();
    const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (int i = 0; i < 4; ++i) out[i] = Vec3(m * Vec4(local[i], 0, 1));
}

Bounds SpriteRenderer::bounds() const {
    Vec3 c[4];
    WorldCorners(c);
    Vec3 lo = c[0], hi = c[0];
    for (auto& p : c) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Bounds::FromMinMax(lo, hi);
}

namespace {
// The stand-in for a picture that could not be loaded: visible, but quiet.
const Color kPlaceholderFill{0.83f, 0.83f, 0.85f, 0.95f};
const Color kPlaceholderEdge{0.64f, 0.64f, 0.67f, 0.95f};
Color Tint(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
}  // namespace

void SpriteRenderer::Render(RenderContext& ctx) const {
    Vec3 world[4];
    WorldCorners(world);
    if (sprite) {
        // Corners start at the bottom-left while v grows downwards, so the bottom corners take v =
        // 1.
        Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (auto& t : uv) {
            if (flipX) t.x = 1 - t.x;
            if (flipY) t.y = 1 - t.y;
        }
        ctx.DrawWorldQuad(sprite.get(), world, uv, color);
        return;
    }
    // Placeholder: an edge, then the fill inset a little.
    const Vec2 none[4] = {};
    if (!ctx.DrawWorldQuad(nullptr, world, none, Tint(kPlaceholderEdge, color))) return;
    Vec3 centre{0, 0, 0};
    for (auto& p : world) centre += p * 0.25f;
    const Vec3 s0 = ctx.camera.WorldToScreenPoint(world[0]), s2 = ctx.camera.WorldToScreenPoint(world[2]);
    const float halfPixels = 0.5f * glm::length(Vec2(s2 - s0));
    // Moves each corner 3 pixels towards the centre: a half diagonal of 30 pixels gives 0.1. The
    // 0.45 cap keeps some fill in tiny boxes, and zero length avoids a division by zero.
    const float f = halfPixels > 0 ? std::min(0.45f, 3.0f / halfPixels) : 0.0f;
    Vec3 inner[4];
    for (int i = 0; i < 4; ++i) inner[i] = world[i] + (centre - world[i]) * f;
    ctx.quads--;  // edge and fill count as one quad
    ctx.DrawWorldQuad(nullptr, inner, none, Tint(kPlaceholderFill, color));
}

}  // namespace engine
