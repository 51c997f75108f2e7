/*
 * Cuts a renderer's picture to the shapes of its masks by writing a second picture in which the
 * pixels outside are clear. Each refresh works out which picture is the uncut source, gathers the
 * masks and compares a list of everything the result depends on with the previous one; only a
 * difference leads to new pixels. Mask shapes are kept as alpha arrays inside each mask and serve
 * both the composition and point queries. Uncut rasters are shared between components for as long
 * as one of them holds them. Disabling the masking puts the source picture back.
 */
#include "engine/effects/SpriteMask.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {
namespace {
// This limit scales drawings down; bitmaps are sampled at their own size.
constexpr int kMaskRaster = 512;  // the mask's shape is sampled from at most this many pixels a side

// The unmasked picture of a source at a size. Pictures cut by several masks at once (the jigsaw's
// pieces, each its own cut of one drawing) share one raster instead of rasterising it each.
std::shared_ptr<SDL_Surface> UnmaskedRaster(const Sprite& source, SDL_Point size) {
    using Key = std::tuple<uint64_t, int, int>;
    // Weak pointers, so the map keeps no raster alive: a surface is freed when the last component
    // using it lets go.
    static std::map<Key, std::weak_ptr<SDL_Surface>> shared;
    const Key key{source.id(), size.x, size.y};
    if (auto it = shared.find(key); it != shared.end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    // A drawing is rasterised straight at the target size. A bitmap comes at its own size and is
    // enlarged below.
    SurfacePtr pic = source.Rasterize(source.vector() ? size : SDL_Point{source.width(), source.height()});
    if (!pic) return nullptr;
    if (pic->w != size.x || pic->h != size.y) {
        SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!big) return nullptr;
        for (int y = 0; y < size.y; ++y) {
            // Integer division picks the nearest source row. For 4 rows enlarged to 172, rows 0 to
            // 42 read row 0 and row 43 reads row 1 (43 * 4 / 172). Rows are stepped by pitch,
            // since a surface may pad them.
            const auto* src =
                reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) +
                                                static_cast<size_t>(y * pic->h / size.y) * pic->pitch);
            auto* dst = reinterpret_cast<Uint32*>(static_cast<Uint8*>(big->pixels) +
                                                  static_cast<size_t>(y) * big->pitch);
            for (int x = 0; x < size.x; ++x) dst[x] = src[x * pic->w / size.x];
        }
        pic = std::move(big);
    }
    std::shared_ptr<SDL_Surface> out(pic.release(), SDL_FreeSurface);
    // Sweeping at each insertion keeps dead entries from piling up as pictures come and go.
    std::erase_if(shared, [](const auto& e) { return e.second.expired(); });
    shared[key] = out;
    return out;
}
}  // namespace

void SpriteMask::SetSprite(const std::string& resourcePath) {
    sprite = resourcePath.empty() ? nullptr : Resources::Load<Sprite>(resourcePath);
}

Vec2 SpriteMask::drawSize() const {
    // Both sides must be positive for the size to count. Without a sprite the 1 x 1 fallback keeps
    // the divisions by this size defined.
    if (size.x > 0 && size.y > 0) return size;
    return sprite ? sprite->size() : Vec2(1, 1);
}

// The reference points into one of this mask's slots and holds until that slot is reused, so
// callers use it at once. A mask without a sprite gets an empty shape, which contains nothing.
const SpriteMask::Shape& SpriteMask::shape() const {
    const uint64_t id = sprite ? sprite->id() : 0;
    // An empty shape under a real id is a failed rasterisation and is no hit, so it is tried
    // again. Id 0 means no sprite, where empty is the right answer.
    for (Shape& s : shapes_)
        if (s.spriteId == id && (id == 0 || !s.alpha.empty())) {
            s.lastUse = ++shapeUses_;
            return s;
        }
    // Unused slots have lastUse 0 and are therefore filled before a remembered shape is dropped.
    Shape& shape_ = *std::min_element(shapes_.begin(), shapes_.end(),
                                      [](const Shape& a, const Shape& b) { return a.lastUse < b.lastUse; });
    shape_.spriteId = id;
    shape_.w = shape_.h = 0;
    shape_.alpha.clear();  // keeps its room for the next picture
    shape_.lastUse = ++shapeUses_;
    if (!sprite) return shape_;
    const float longest = static_cast<float>(std::max(sprite->width(), sprite->height()));
    // A 1024 x 512 drawing gets scale 0.5 and is sampled at 512 x 256. The lower bound of 1 keeps
    // the short side of a very thin drawing from rounding to 0.
    const float scale = std::min(1.0f, kMaskRaster / longest);
    SDL_Point size = sprite->vector() ? SDL_Point{std::max(1, int(sprite->width() * scale)),
                                                  std::max(1, int(sprite->height() * scale))}
                                      : SDL_Point{sprite->width(), sprite->height()};
    SurfacePtr pic = sprite->Rasterize(size);
    if (!pic) return shape_;
    shape_.w = pic->w;
    shape_.h = pic->h;
    shape_.alpha.resize(static_cast<size_t>(pic->w) * pic->h);
    for (int y = 0; y < pic->h; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) +
                                                          static_cast<size_t>(y) * pic->pitch);
        for (int x = 0; x < pic->w; ++x)
            shape_.alpha[static_cast<size_t>(y) * pic->w + x] = uint8_t(row[x] >> 24);
    }
    return shape_;
}

// The inverse transform undoes the mask's position, rotation and scale. For a 1 x 1 mask at the
// origin, scaled by 4, x = 1.7 becomes 0.425 and, with pivot 0.5, u = 0.925: inside the quad, so
// the alpha decides.
bool SpriteMask::Contains(const Vec3& world) const {
    const Shape& s = shape();
    if (s.alpha.empty()) return false;
    const Vec3 local = transform().InverseTransformPoint(world);
    const Vec2 ds = drawSize();
    const float u = local.x / ds.x + pivot.x, v = local.y / ds.y + pivot.y;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    // v runs upwards while rows run from the top, hence 1 - v. At v = 0 that gives row h, one past
    // the end, which the min brings back.
    const int x = std::min(s.w - 1, int(u * s.w)), y = std::min(s.h - 1, int((1 - v) * s.h));
    // The default cutoff 0.2 becomes 51 of 255. A cutoff of 0 lets the whole quad count.
    return s.alpha[static_cast<size_t>(y) * s.w + x] >= uint8_t(std::lround(Clamp01(alphaCutoff) * 255));
}

void MaskedSprite::ActiveMasks(std::vector<SpriteMask*>& out) const {
    out.clear();
    if (masks.empty()) {
        runtime().FindObjectsOfType(out);
        std::erase_if(out, [](SpriteMask* m) { return !m->enabled(); });
        return;
    }
    // A list whose masks are all off or gone leaves the result empty; it does not fall back to the
    // other masks, and the picture is then wholly clear.
    for (auto& m : masks)
        if (m && m->isActiveAndEnabled()) out.push_back(m.Get());
}

void MaskedSprite::OnDisable() {
    auto* r = object().GetComponent<SpriteRenderer>();
    // Only the component's own composition is replaced; a picture the game has set since then
    // stays.
    if (r && composite_ && r->sprite == composite_) r->SetSprite(source_);
    composite_.reset();
    key_.clear();
}

void MaskedSprite::Refresh() {
    if (!isActiveAndEnabled()) return;
    auto* r = object().GetComponent<SpriteRenderer>();
    if (!r) return;
    // A sprite other than the last composition counts as a new source. The exception is a copied
    // component, whose renderer still shows the original's composition: taking that as source
    // would cut an already cut picture.
    if ((r->sprite != composite_ || !composite_) && !(inherited_ && r->sprite == inherited_))
        source_ = r->sprite;  // the game set a new picture
    inherited_.reset();
    if (!source_) return;
    std::vector<SpriteMask*>& active = active_;
    ActiveMasks(active);

    // What the composition depends on: the picture, the renderer's quad, and each mask.
    std::vector<float>& key = nextKey_;
    key.clear();
    auto add = [&](const glm::mat4& m) {
        const float* f = &m[0][0];
        key.insert(key.end(), f, f + 16);
    };
    // World matrices go into the key, so moving the picture and its masks together also
    // recomposes. A mask switched off drops out of the list and shortens the key.
    key.push_back(static_cast<float>(source_->id()));
    add(r->transform().LocalToWorld());
    key.insert(key.end(), {r->drawSize().x, r->drawSize().y, r->pivot.x, r->pivot.y});
    for (SpriteMask* m : active) {
        key.push_back(static_cast<float>(m->sprite ? m->sprite->id() : 0));
        add(m->transform().LocalToWorld());
        key.insert(key.end(), {m->drawSize().x, m->drawSize().y, m->pivot.x, m->pivot.y, m->alphaCutoff});
    }
    // An equal key is not enough: the game may have set the source picture again, and then the
    // renderer shows it uncut.
    if (key == key_ && composite_ && r->sprite == composite_) return;
    std::swap(key_, nextKey_);  // both keep their room for the next frames

    // Drawings are composed at their natural size; small bitmaps are enlarged (nearest pixel) so
    // the mask's edge is not cut in big steps.
    const float longest = static_cast<float>(std::max(source_->width(), source_->height()));
    float scale = std::min(1.0f, maxRaster / longest);
    // A 6 x 4 bitmap gets ceil(256 / 6) = 43 and is composed at 258 x 172; one already longer than
    // minRaster keeps its size.
    if (!source_->vector()) scale = std::max(1.0f, std::ceil(minRaster / longest));
    const SDL_Point size{std::max(1, int(source_->width() * scale)),
                         std::max(1, int(source_->height() * scale))};
    // The unmasked picture is kept: a moving mask recomposes every frame, and rasterising the
    // drawing again each time was most of such a frame. A sprite's pixels change only with its id.
    if (!raster_ || rasterOf_ != source_->id() || raster_->w != size.x || raster_->h != size.y) {
        raster_ = UnmaskedRaster(*source_, size);
        if (!raster_) return;
        rasterOf_ = source_->id();
    }
    const SDL_Surface& src = *raster_;
    const Vec2 ds = r->drawSize();
    const glm::mat4 toWorld = r->transform().LocalToWorld();
    // Joining both transforms into one matrix per mask leaves a single multiplication per pixel
    // and mask.
    std::vector<MaskMap>& maps = maps_;
    maps.clear();
    for (SpriteMask* m : active)
        maps.push_back({m->transform().WorldToLocal() * toWorld, m->drawSize(), m->pivot, &m->shape(),
                        uint8_t(std::lround(Clamp01(m->alphaCutoff) * 255))});
    // Masked pixels go straight into the composition when it has this size already (no new
    // surface), else into a new one.
    auto compose = [&](SDL_Surface& pic) {
        // The target must have the raster's size, since x and y index both.
        for (int y = 0; y < pic.h; ++y) {
            const auto* in = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(src.pixels) +
                                                             static_cast<size_t>(y) * src.pitch);
            auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic.pixels) +
                                                  static_cast<size_t>(y) * pic.pitch);
            // Pixel centres are tested, hence the half. With 40 rows, a height of 4 and pivot 0.5,
            // row 0 lies at (1 - 0.0125 - 0.5) * 4 = 1.95.
            const float ly = (1 - (y + 0.5f) / pic.h - r->pivot.y) * ds.y;
            for (int x = 0; x < pic.w; ++x) {
                const float lx = ((x + 0.5f) / pic.w - r->pivot.x) * ds.x;
                bool inside = false;
                for (const MaskMap& mp : maps) {
                    if (mp.shape->alpha.empty()) continue;
                    const Vec4 p = mp.toMask * Vec4(lx, ly, 0, 1);
                    // The same mapping as in Contains(); change both together, or point queries
                    // will disagree with what is drawn.
                    const float u = p.x / mp.ds.x + mp.pivot.x, v = p.y / mp.ds.y + mp.pivot.y;
                    if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
                    const int sx = std::min(mp.shape->w - 1, int(u * mp.shape->w));
                    const int sy = std::min(mp.shape->h - 1, int((1 - v) * mp.shape->h));
                    if (mp.shape->alpha[static_cast<size_t>(sy) * mp.shape->w + sx] >= mp.cutoff) {
                        inside = true;
                        break;
                    }
                }
                // Inside one mask is enough. The mask's alpha only decides and is not blended in,
                // so edges are hard; with no masks the whole picture is clear.
                row[x] = inside ? in[x] : 0;
            }
        }
    };
    if (composite_) {
        // Read first, because new pixels bring a new id, while cached textures are filed under the
        // old one.
        const uint64_t old = composite_->id();
        if (composite_->width() == size.x && composite_->height() == size.y) {
            composite_->RewritePixels(compose);
        } else {
            SurfacePtr pic(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
            if (!pic) return;
            compose(*pic);
            composite_->ReplacePixels(std::move(pic));
        }
        if (auto* rs = runtime().FindService<RenderSystem>()) rs->backend().ForgetTextures(old);
    } else {
        SurfacePtr pic(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
        if (!pic) return;
        compose(*pic);
        composite_ = Sprite::FromSurface(std::move(pic), source_->name() + " (masked)");
    }
    if (!composite_) return;
    // A 6 x 4 bitmap at 10 pixels per unit, composed 43 times larger, gets 430, so 258 pixels
    // still measure 0.6 units.
    composite_->pixelsPerUnit = source_->pixelsPerUnit * static_cast<float>(composite_->height()) /
                                static_cast<float>(std::max(1, source_->height()));
    // Keep the drawn size: the renderer sizes an unsized quad from its sprite.
    r->sprite = composite_;
    ++compositions_;
}

}  // namespace engine
