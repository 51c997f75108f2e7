#pragma once
// Draws a sprite on its object's transform: turned, scaled and tinted (alpha fades it).
// Draw order: lower sortingOrder first; equal orders in hierarchy order (a parent before its
// children, earlier siblings before later ones), so later ones cover earlier ones.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Bounds.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Cloneable<SpriteRenderer, Renderable> {
  public:
    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();
    Vec2 size{0, 0};         // world units before the transform's scale; zero: the sprite's own size
    Vec2 pivot{0.5f, 0.5f};  // the point of the picture on the object's origin, 0..1 from bottom-left
    bool flipX = false, flipY = false;

    // Loads by resource path. A missing or unreadable picture logs once and draws a soft grey box.
    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> s);
    const std::string& spritePath() const { return path_; }
    bool missing() const { return missing_; }  // asked for a picture that could not be loaded

    Vec2 drawSize() const;  // world units before scale: `size`, else the sprite's, else 1 x 1
    // The drawn quad's corners in world space: bottom-left, bottom-right, top-right, top-left.
    void WorldCorners(Vec3 out[4]) const;
    Bounds bounds() const;
    bool drawable() const { return sprite || missing_; }
    bool ShouldDraw() const override { return drawable() && color.a > 0; }
    void Render(RenderContext& ctx) const override;

  private:
    std::string path_;
    bool missing_ = false;
};

}  // namespace engine
