#pragma once
// Sprite masks. A SpriteMask is a shape (the opaque part of its sprite, alpha at or above
// `alphaCutoff`) placed by its transform; it draws nothing itself. A MaskedSprite, next to a
// SpriteRenderer, limits what that renderer draws to the inside of the masks: the renderer's picture
// is recomposed on the CPU (its pixels outside every mask made clear) whenever the picture, a mask's
// sprite, or where the two lie relative to each other changes, at the late step. Masks are 2D: the
// comparison is made in the XY plane.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer;

class SpriteMask : public Cloneable<SpriteMask> {
  public:
    std::shared_ptr<Sprite> sprite;
    Vec2 size{0, 0};         // world units before scale; zero: the sprite's own size
    Vec2 pivot{0.5f, 0.5f};  // as for sprite renderers
    float alphaCutoff = 0.2f;

    // May be called at any time; the masked pictures follow at the next late step.
    void SetSprite(const std::string& resourcePath);
    void SetSprite(std::shared_ptr<Sprite> s) { sprite = std::move(s); }
    Vec2 drawSize() const;
    // Whether a world point is inside the mask's shape (XY plane).
    bool Contains(const Vec3& world) const;

  private:
    friend class MaskedSprite;
    struct Shape {
        uint64_t spriteId = 0;
        int w = 0, h = 0;
        std::vector<uint8_t> alpha;  // rows from the top
        uint64_t lastUse = 0;
    };
    const Shape& shape() const;
    // The last few shapes, by sprite id: a mask that takes turns between a few pictures samples
    // each drawing once, not at every turn (a rasterisation and its allocations each time).
    mutable std::array<Shape, 4> shapes_;
    mutable uint64_t shapeUses_ = 0;
};

class MaskedSprite : public Cloneable<MaskedSprite> {
  public:
    MaskedSprite() = default;
    // A copy composes its own picture from the same source; the original's composition, which
    // the copied renderer starts with, is not taken for a new picture.
    MaskedSprite(const MaskedSprite& o)
        : Cloneable(o),
          masks(o.masks),
          maxRaster(o.maxRaster),
          minRaster(o.minRaster),
          source_(o.source_),
          inherited_(o.composite_) {}
    // The masks that limit this picture; empty: every enabled mask on an active object.
    std::vector<Ref<SpriteMask>> masks;
    int maxRaster = 1024;  // a drawing's composition: longest side at most
    int minRaster = 256;   // a bitmap's composition: longest side at least (whole multiples)

    // The picture the renderer shows (the composition), and the one it was made from.
    const std::shared_ptr<Sprite>& source() const { return source_; }
    int compositions() const { return compositions_; }  // how many times it was recomposed

    void Refresh();  // recomposes now if anything changed (the late step calls it)

  protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override;
    void OnLateFrame() override { Refresh(); }

  private:
    void ActiveMasks(std::vector<SpriteMask*>& out) const;
    std::shared_ptr<Sprite> source_, composite_, inherited_;
    std::vector<float> key_;
    // Kept between frames (not copied with the component): the unmasked picture of the source
    // (by the source's id), and the lists a recomposition fills.
    std::shared_ptr<SDL_Surface> raster_;  // read only: shared with other cuts of the same picture
    uint64_t rasterOf_ = 0;
    struct MaskMap {
        glm::mat4 toMask;  // picture-local point to mask-local point
        Vec2 ds, pivot;
        const SpriteMask::Shape* shape;
        uint8_t cutoff;
    };
    std::vector<SpriteMask*> active_;
    std::vector<float> nextKey_;
    std::vector<MaskMap> maps_;
    int compositions_ = 0;
};

}  // namespace engine
