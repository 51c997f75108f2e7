#pragma once
// A picture to draw: a PNG bitmap, or an SVG drawing rasterised at the size it is drawn.
// Loaded by resource path: Resources::Load<Sprite>("Art/Gallery/star") (".svg" is tried first).
#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Sprite {
  public:
    static std::vector<std::string> Extensions() { return {".svg", ".png"}; }
    static std::shared_ptr<Sprite> LoadFile(const std::filesystem::path& file);
    // Either kind from data already in memory; nullptr (without a log line) when it is not a picture.
    static std::shared_ptr<Sprite> FromSvg(std::string svgText, std::string name);
    static std::shared_ptr<Sprite> FromSurface(SurfacePtr bitmap, std::string name);

    const std::string& name() const { return name_; }
    uint64_t id() const { return id_; }  // unique for the whole run; keys texture caches
    bool vector() const { return !svg_.empty(); }
    int width() const { return width_; }  // natural size in pixels
    int height() const { return height_; }
    float pixelsPerUnit = 100;
    Vec2 size() const { return {width_ / pixelsPerUnit, height_ / pixelsPerUnit}; }  // world units

    // The raster size to use for a picture drawn `drawnHeight` pixels tall: bitmaps keep their own
    // size; drawings step up a ladder of 2^(1/4) scales, so a scale tween reuses a few textures.
    SDL_Point RasterSize(float drawnHeight) const;
    // A new ARGB8888 picture at that size (bitmaps: a copy at their own size); nullptr on failure.
    SurfacePtr Rasterize(SDL_Point size) const;
    // Puts new pixels in a bitmap sprite (written textures, composed masks). The sprite takes a new
    // id, so texture caches pick up the new picture; renderers holding the sprite draw it at once.
    // False (and nothing changes) for a drawing or an empty picture.
    bool ReplacePixels(SurfacePtr bitmap);
    // The same without a new surface: `write(surface)` rewrites the bitmap's pixels in place (its
    // size stays), then the sprite takes a new id. For a picture recomposed every frame. False
    // (and `write` is not called) for a drawing or an empty picture.
    template <class Fn>
    bool RewritePixels(Fn&& write) {
        if (vector() || !bitmap_) return false;
        write(*bitmap_);
        Renumber();
        return true;
    }

  private:
    Sprite();
    void Renumber();
    std::string name_;
    uint64_t id_;
    std::string svg_;
    SurfacePtr bitmap_;
    int width_ = 0, height_ = 0;
};

}  // namespace engine
