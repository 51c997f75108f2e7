/*
 * Holds a picture as RGBA bytes in CPU memory, bottom row first, and converts it from and to SDL's
 * top-first ARGB surfaces. Create and FromSprite fill the pixels and end with Apply, so a new
 * texture can be drawn at once. Later writes touch only the pixel array until Apply turns it into
 * a surface. The first Apply makes the sprite, and later ones swap the pixels inside it, so
 * renderers holding it need no update.
 */
#include "engine/effects/Texture.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
uint8_t Byte(float v) {
    // Rounding to nearest makes a byte survive the trip through ToColor and back; truncation could
    // lose a step. 0.5 gives 127.5, stored as 128.
    return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f));
}
}  // namespace

Color32 Color32::From(const Color& c) {
    return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

std::shared_ptr<Texture> Texture::Create(int w, int h, Color32 fill) {
    if (w <= 0 || h <= 0) return nullptr;
    auto t = std::make_shared<Texture>();
    t->width_ = w;
    t->height_ = h;
    // Widening before the multiplication keeps the product out of int range limits.
    t->pixels_.assign(static_cast<size_t>(w) * h, fill);
    t->Apply();
    return t;
}

std::shared_ptr<Texture> Texture::FromSprite(const Sprite& sprite, SDL_Point size) {
    if (size.x <= 0 || size.y <= 0) size = {sprite.width(), sprite.height()};
    SurfacePtr pic = sprite.Rasterize(size);
    if (!pic) return nullptr;
    auto t = std::make_shared<Texture>();
    t->name = sprite.name();
    // Scales with the raster so the world size stays the same: 100 pixels at 100 per unit,
    // rasterised 200 high, become 200 per unit, still one unit.
    t->pixelsPerUnit = sprite.pixelsPerUnit * static_cast<float>(pic->h) / std::max(1, sprite.height());
    t->width_ = pic->w;
    t->height_ = pic->h;
    t->pixels_.resize(static_cast<size_t>(pic->w) * pic->h);
    SDL_LockSurface(pic.get());
    for (int y = 0; y < pic->h; ++y) {
        // Flips the rows: with a height of 3, y = 0 reads surface row 2. The pitch is in bytes and
        // may exceed width * 4, hence the byte arithmetic.
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pic->pixels) +
                                                          static_cast<size_t>(pic->h - 1 - y) * pic->pitch);
        for (int x = 0; x < pic->w; ++x) {
            const Uint32 p = row[x];
            t->pixels_[static_cast<size_t>(y) * pic->w + x] = {
                static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                static_cast<uint8_t>(p >> 24)};
        }
    }
    SDL_UnlockSurface(pic.get());
    t->Apply();
    return t;
}

std::shared_ptr<Texture> Texture::LoadFile(const std::filesystem::path& file) {
    auto s = Sprite::LoadFile(file);
    return s ? FromSprite(*s) : nullptr;
}

Color32 Texture::GetPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {};
    return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Texture::SetPixel32(int x, int y, Color32 c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = c;
}

void Texture::SetPixel32At(int index, Color32 c) {
    if (index < 0 || static_cast<size_t>(index) >= pixels_.size()) return;
    pixels_[static_cast<size_t>(index)] = c;
}

std::vector<Color> Texture::GetPixels() const {
    std::vector<Color> out;
    out.reserve(pixels_.size());
    for (auto& p : pixels_) out.push_back(p.ToColor());
    return out;
}

void Texture::SetPixels32(const std::vector<Color32>& data) {
    const size_t n = std::min(data.size(), pixels_.size());
    std::copy(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n), pixels_.begin());
}

SurfacePtr Texture::ToSurface() const {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!s) return nullptr;
    for (int y = 0; y < height_; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) +
                                              static_cast<size_t>(height_ - 1 - y) * s->pitch);
        for (int x = 0; x < width_; ++x) {
            const Color32 c = pixels_[static_cast<size_t>(y) * width_ + x];
            row[x] = (Uint32(c.a) << 24) | (Uint32(c.r) << 16) | (Uint32(c.g) << 8) | c.b;
        }
    }
    return s;
}

void Texture::Apply() {
    SurfacePtr s = ToSurface();
    // Without a surface the sprite keeps showing the picture of the previous Apply.
    if (!s) return;
    if (!sprite_) {
        sprite_ = Sprite::FromSurface(std::move(s), name.empty() ? "texture" : name);
        if (sprite_) sprite_->pixelsPerUnit = pixelsPerUnit;
        return;
    }
    // Read before the pixels are replaced, because the backend must forget the textures of the old
    // picture.
    const uint64_t old = sprite_->id();
    sprite_->ReplacePixels(std::move(s));
    sprite_->pixelsPerUnit = pixelsPerUnit;
    // The old picture's textures will never be drawn again.
    if (Runtime* rt = Runtime::CurrentOrNull())
        if (auto* rs = rt->FindService<RenderSystem>()) rs->backend().ForgetTextures(old);
}

}  // namespace engine
