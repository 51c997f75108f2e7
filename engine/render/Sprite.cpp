#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace engine {
namespace {
std::atomic<uint64_t> nextSpriteId{1};
constexpr int kMaxRaster = 2048;

SurfacePtr ToArgb(SDL_Surface* s) {
    if (!s) return nullptr;
    SurfacePtr owned(s);
    if (s->format->format == SDL_PIXELFORMAT_ARGB8888) return owned;
    return SurfacePtr(SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0));
}

SurfacePtr LoadSvg(const std::string& text, int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), static_cast<int>(text.size()));
    if (!rw) return nullptr;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
    return ToArgb(s);
}
// Reads width and height (plain numbers or px), else the viewBox size, from the <svg> tag.
bool SvgNaturalSize(const std::string& text, size_t svgPos, int& w, int& h) {
    const size_t end = text.find('>', svgPos);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(svgPos, end - svgPos);
    auto attr = [&](const char* name, std::string& out) {
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string::npos) return false;
        const size_t from = at + key.size(), to = tag.find('"', from);
        if (to == std::string::npos) return false;
        out = tag.substr(from, to - from);
        return true;
    };
    auto number = [](const std::string& v, double& out) {
        char* rest = nullptr;
        out = std::strtod(v.c_str(), &rest);
        return rest != v.c_str() && (*rest == 0 || std::string(rest) == "px") && out > 0 && out < 1e6;
    };
    std::string sw, sh, vb;
    double dw, dh;
    if (attr("width", sw) && attr("height", sh) && number(sw, dw) && number(sh, dh)) {
        w = static_cast<int>(std::lround(dw));
        h = static_cast<int>(std::lround(dh));
        return w > 0 && h > 0;
    }
    if (attr("viewBox", vb)) {
        std::istringstream in(vb);
        double x, y, vw, vh;
        if (in >> x >> y >> vw >> vh && vw > 0 && vh > 0 && vw < 1e6 && vh < 1e6) {
            w = static_cast<int>(std::lround(vw));
            h = static_cast<int>(std::lround(vh));
            return w > 0 && h > 0;
        }
    }
    return false;
}
}  // namespace

Sprite::Sprite() : id_(nextSpriteId++) {}

std::shared_ptr<Sprite> Sprite::LoadFile(const std::filesystem::path& file) {
    if (file.extension() == ".svg") {
        std::ifstream in(file, std::ios::binary);
        if (!in) return nullptr;
        std::ostringstream ss;
        ss << in.rdbuf();
        return FromSvg(ss.str(), file.stem().string());
    }
    // Failures are logged once by the resource cache, which knows the resource path.
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return nullptr;
    return FromSurface(SurfacePtr(s), file.stem().string());
}

std::shared_ptr<Sprite> Sprite::FromSvg(std::string svgText, std::string name) {
    // SDL_image leaks the parsed drawing when it has no size, so text that cannot be a sized
    // drawing is turned away before it gets there.
    const auto svg = svgText.find("<svg");
    if (svg == std::string::npos || (svgText.find("width", svg) == std::string::npos &&
                                     svgText.find("viewBox", svg) == std::string::npos))
        return nullptr;
    // The natural size comes from the root element; a tiny raster checks that the drawing parses.
    // (Rasterising big pictures at full size here cost a start-up tens of milliseconds and
    // megabytes for pictures that are drawn much smaller, or never in a headless run.)
    int w = 0, h = 0;
    if (!SvgNaturalSize(svgText, svg, w, h)) {
        SurfacePtr full = LoadSvg(svgText, 0, 0);
        if (!full) return nullptr;
        w = full->w;
        h = full->h;
    }
    if (w <= 0 || h <= 0) return nullptr;
    const int probeW = std::max(1, std::min(w, 16));
    const int probeH = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * probeW / w)));
    SurfacePtr probe = LoadSvg(svgText, probeW, probeH);
    if (!probe || probe->w <= 0 || probe->h <= 0) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->svg_ = std::move(svgText);
    s->width_ = w;
    s->height_ = h;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromSurface(SurfacePtr bitmap, std::string name) {
    SurfacePtr argb = ToArgb(bitmap.release());
    if (!argb || argb->w <= 0 || argb->h <= 0) return nullptr;
    std::shared_ptr<Sprite> s(new Sprite());
    s->name_ = std::move(name);
    s->width_ = argb->w;
    s->height_ = argb->h;
    s->bitmap_ = std::move(argb);
    return s;
}

bool Sprite::ReplacePixels(SurfacePtr bitmap) {
    if (vector()) return false;
    SurfacePtr argb = ToArgb(bitmap.release());
    if (!argb || argb->w <= 0 || argb->h <= 0) return false;
    width_ = argb->w;
    height_ = argb->h;
    bitmap_ = std::move(argb);
    id_ = nextSpriteId++;
    return true;
}

void Sprite::Renumber() {
    id_ = nextSpriteId++;
}

SDL_Point Sprite::RasterSize(float drawnHeight) const {
    if (!vector()) return {width_, height_};
    const float wanted = std::max(1.0f, drawnHeight) / static_cast<float>(height_);
    float scale = std::exp2(std::ceil(std::log2(wanted) * 4.0f) / 4.0f);
    const float longest = static_cast<float>(std::max(width_, height_));
    scale = std::min(scale, kMaxRaster / longest);
    return {std::max(1, static_cast<int>(std::lround(width_ * scale))),
            std::max(1, static_cast<int>(std::lround(height_ * scale)))};
}

SurfacePtr Sprite::Rasterize(SDL_Point size) const {
    if (vector()) return LoadSvg(svg_, size.x, size.y);
    if (!bitmap_) return nullptr;
    return SurfacePtr(SDL_DuplicateSurface(bitmap_.get()));
}

}  // namespace engine
