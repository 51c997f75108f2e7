#include "engine/render/SpriteRenderer.h"

#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"

namespace engine {

void SpriteRenderer::SetSprite(const std::string& resourcePath) {
    path_ = resourcePath;
    sprite = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
    missing_ = !resourcePath.empty() && !sprite;
}

void SpriteRenderer::SetSprite(std::shared_ptr<Sprite> s) {
    path_ = s ? s->name() : "";
    sprite = std::move(s);
    missing_ = false;
}

Vec2 SpriteRenderer::drawSize() const {
    if (size.x > 0 && size.y > 0) return size;
    if (sprite) return sprite->size();
    return {1, 1};
}

void SpriteRenderer::WorldCorners(Vec3 out[4]) const {
    const Vec2 s = drawSize();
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

}  // namespace engine
