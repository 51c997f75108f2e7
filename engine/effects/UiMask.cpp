/*
 * Cuts the images below a mask to its shape by swapping their sprites for masked copies composed
 * on the CPU. Enabling a mask registers it with UiMaskSystem, which refreshes the active masks in
 * the layout phase. Refresh builds a key for each image from the matrices, rects, picture ids and
 * cutoff, and recomposes when the key differs from the stored one, testing each pixel with
 * Contains. Each entry keeps the image's own picture, which goes back when the mask is disabled or
 * the image leaves its tree.
 */
#include "engine/effects/UiMask.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {
const std::shared_ptr<Sprite>& FlatWhite() {
    static const std::shared_ptr<Sprite> white = [] {
        SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
        SDL_FillRect(s.get(), nullptr, 0xffffffffu);
        return Sprite::FromSurface(std::move(s), "flat");
    }();
    return white;
}

// A copy of the picture to cut: drawings at their natural size (at most maxRaster a side), bitmaps
// enlarged by whole steps to at least minRaster a side.
SurfacePtr RasterToCut(const Sprite& s, int minRaster, int maxRaster) {
    const float longest = static_cast<float>(std::max(s.width(), s.height()));
    float scale = std::min(1.0f, maxRaster / longest);
    // Drawings only shrink: 2048 x 1024 with a limit of 1024 gives 1024 x 512. Bitmaps only grow,
    // by a whole factor: 100 x 50 with a minimum of 256 gives ceil(2.56) = 3, so 300 x 150.
    // maxRaster does not limit bitmaps.
    if (!s.vector()) scale = std::max(1.0f, std::ceil(minRaster / longest));
    const SDL_Point size{std::max(1, int(s.width() * scale)), std::max(1, int(s.height() * scale))};
    SurfacePtr pic = s.Rasterize(s.vector() ? size : SDL_Point{s.width(), s.height()});
    if (!pic || (pic->w == size.x && pic->h == size.y)) return pic;
    SurfacePtr big(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!big) return nullptr;
    // Nearest-pixel enlargement keeps the bitmap's blocky look while giving the cut a finer edge.
    // Going from 50 to 150 rows, target row 7 reads source row 7 * 50 / 150 = 2.
    for (int y = 0; y < size.y; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(
            static_cast<const Uint8*>(pic->pixels) + static_cast<size_t>(y * pic->h / size.y) * pic->pitch);
        auto* dst =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(big->pixels) + static_cast<size_t>(y) * big->pitch);
        for (int x = 0; x < size.x; ++x) dst[x] = src[x * pic->w / size.x];
    }
    return big;
}

void AddMatrix(std::vector<float>& key, const glm::mat4& m) {
    const float* f = &m[0][0];
    key.insert(key.end(), f, f + 16);
}
void AddRect(std::vector<float>& key, const ui::UiRect& r) {
    key.insert(key.end(), {r.x, r.y, r.width, r.height});
}

// The rect the mask cuts with, in its local units.
ui::UiRect MaskRect(const SceneObject& o) {
    if (auto* img = o.GetComponent<ui::Image>()) return img->drawRect();
    if (auto* rt = o.GetComponent<ui::RectTransform>()) return rt->rect();
    return {-50, -50, 100, 100};
}
}  // namespace

void UiMask::OnEnable() {
    runtime().Service<UiMaskSystem>().Add(this);
}

void UiMask::OnDisable() {
    // Only images still showing the composite are restored, so a picture the game has set since
    // then stays.
    for (Entry& e : entries_)
        if (ui::Image* img = e.image.Get(); img && e.composite && img->sprite == e.composite)
            img->sprite = e.flat ? nullptr : e.source;
    entries_.clear();
}

bool UiMask::Contains(const Vec3& world) const {
    const ui::UiRect r = MaskRect(object());
    const Vec3 local = transform().InverseTransformPoint(world);
    // An empty rect contains nothing, and returning here also avoids dividing by zero below.
    if (r.width <= 0 || r.height <= 0) return false;
    const float u = (local.x - r.x) / r.width, v = (local.y - r.y) / r.height;
    if (u < 0 || u >= 1 || v < 0 || v >= 1) return false;
    auto* img = object().GetComponent<ui::Image>();
    if (!img || !img->sprite) return true;
    // The alpha map is cached by sprite id, since Refresh calls this for every pixel of a
    // composition. If rasterising fails the map stays empty and all points count as outside.
    if (shapeOf_ != img->sprite->id()) {
        shapeOf_ = img->sprite->id();
        shape_.clear();
        SurfacePtr pic = RasterToCut(*img->sprite, 64, 512);
        if (pic) {
            shapeW_ = pic->w;
            shapeH_ = pic->h;
            shape_.resize(static_cast<size_t>(pic->w) * pic->h);
            for (int y = 0; y < pic->h; ++y) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) +
                                                                  static_cast<size_t>(y) * pic->pitch);
                for (int x = 0; x < pic->w; ++x)
                    shape_[static_cast<size_t>(y) * pic->w + x] = uint8_t(row[x] >> 24);
            }
        }
    }
    if (shape_.empty()) return false;
    // v grows upwards but rows are stored top first, hence 1 - v. At v = 0 the product equals
    // shapeH_, one past the last row, which the min pulls back.
    const int x = std::min(shapeW_ - 1, int(u * shapeW_)), y = std::min(shapeH_ - 1, int((1 - v) * shapeH_));
    // The cutoff is compared in bytes: the default 0.2 becomes 51, so alpha 51 is inside and 50 is
    // outside.
    return shape_[static_cast<size_t>(y) * shapeW_ + x] >= uint8_t(std::lround(Clamp01(alphaCutoff) * 255));
}

void UiMask::Refresh() {
    if (!isActiveAndEnabled()) return;
    auto* own = object().GetComponent<ui::Image>();
    // The lists below are members, refilled each frame (this runs every frame while a mask is on).
    std::vector<float>& maskKey = maskKey_;
    // This part of the key is shared by all images of the mask, so a change to the mask recomposes
    // every one of them.
    maskKey.clear();
    AddMatrix(maskKey, transform().LocalToWorld());
    AddRect(maskKey, MaskRect(object()));
    maskKey.push_back(static_cast<float>(own && own->sprite ? own->sprite->id() : 0));
    maskKey.push_back(alphaCutoff);

    std::vector<Entry>& next = nextEntries_;
    next.clear();
    object().GetComponentsInChildren(images_);
    for (ui::Image* img : images_) {
        // The mask's own image supplies the shape and must stay uncut.
        if (img == own) continue;
        Entry e;
        // Moving the entry out leaves its composite null in the old list, so the restoring loop
        // after this one acts only on entries that no image claimed.
        if (auto it =
                std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.key == img; });
            it != entries_.end())
            e = std::move(*it);
        e.image = img;
        e.key = img;
        // A sprite other than our composite becomes the new source. Clearing the inputs forces a
        // new composition even if the geometry is unchanged.
        if (!e.composite || img->sprite != e.composite) {  // the game set a picture (or none)
            e.flat = !img->sprite;
            e.source = e.flat ? FlatWhite() : img->sprite;
            e.inputs.clear();
        }
        std::vector<float>& key = imageKey_;
        key.assign(maskKey.begin(), maskKey.end());
        AddMatrix(key, img->transform().LocalToWorld());
        AddRect(key, img->drawRect());
        key.push_back(static_cast<float>(e.source->id()));
        if (key != e.inputs || img->sprite != e.composite) {
            e.inputs.assign(key.begin(), key.end());
            SurfacePtr pic = RasterToCut(*e.source, minRaster, maxRaster);
            if (pic) {
                const ui::UiRect r = img->drawRect();
                const glm::mat4 toWorld = img->transform().LocalToWorld();
                for (int y = 0; y < pic->h; ++y) {
                    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(pic->pixels) +
                                                          static_cast<size_t>(y) * pic->pitch);
                    // Samples at pixel centres, with row 0 at the top: for 4 rows over a rect from
                    // -50 to 50, row 0 lies at -50 + (1 - 0.125) * 100 = 37.5.
                    const float ly = r.y + (1 - (y + 0.5f) / pic->h) * r.height;
                    for (int x = 0; x < pic->w; ++x) {
                        const float lx = r.x + (x + 0.5f) / pic->w * r.width;
                        // Pixels outside become fully transparent; those inside keep their own
                        // colour and alpha.
                        if (!Contains(Vec3(toWorld * Vec4(lx, ly, 0, 1)))) row[x] = 0;
                    }
                }
                if (e.composite) {
                    const uint64_t old = e.composite->id();
                    e.composite->ReplacePixels(std::move(pic));
                    if (auto* rs = runtime().FindService<RenderSystem>()) rs->backend().ForgetTextures(old);
                } else {
                    e.composite = Sprite::FromSurface(std::move(pic), e.source->name() + " (masked)");
                }
                ++compositions_;
            }
        }
        // If no composite could ever be made, the image keeps its uncut picture.
        if (e.composite) img->sprite = e.composite;
        next.push_back(std::move(e));
    }
    // Images that left the mask's tree get their pictures back.
    for (Entry& old : entries_)
        if (ui::Image* img = old.image.Get(); img && old.composite && img->sprite == old.composite)
            img->sprite = old.flat ? nullptr : old.source;
    std::swap(entries_, next);  // both keep their room; the old entries go now
    next.clear();
}

UiMaskSystem::UiMaskSystem(Runtime& rt) {
    rt.AddSystem(Phase::Layout, [this] {
        std::erase_if(masks_, [](const Ref<UiMask>& m) { return !m; });
        // Going by index stays valid if a refresh leads to another mask being added. Disabled
        // masks stay listed and are skipped.
        for (size_t i = 0; i < masks_.size(); ++i)
            if (UiMask* m = masks_[i].Get(); m && m->isActiveAndEnabled()) m->Refresh();
    });
}

// Each enabling calls this, so a mask already in the list is not added twice.
void UiMaskSystem::Add(UiMask* m) {
    for (auto& r : masks_)
        if (r == m) return;
    masks_.emplace_back(m);
}

}  // namespace engine
