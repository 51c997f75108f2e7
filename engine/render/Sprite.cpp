#include "engine/render/Sprite.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::atomic<uint64_t> nextSpriteId{1};
constexpr int kMaxRaster = 2048;
// Beyond what any shipped picture needs (the widest is 8 000 px, the richest has under 6 000
// numbers in 58 KB); more is a damaged or hostile file that would take minutes or gigabytes.
constexpr double kMaxSvgSide = 16384;
constexpr size_t kMaxSvgBytes = 2 << 20;
constexpr size_t kMaxSvgNumbers = 100000;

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
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Where the root <svg> tag starts, past a byte-order mark, white space, an XML declaration,
// comments and a doctype; npos when the first element is not <svg>.
size_t RootSvgTag(const std::string& text) {
    size_t i = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    while (i < text.size()) {
        if (Space(text[i])) {
            ++i;
        } else if (text.compare(i, 4, "<!--") == 0) {
            const size_t end = text.find("-->", i + 4);
            if (end == std::string::npos) return std::string::npos;
            i = end + 3;
        } else if (text.compare(i, 2, "<?") == 0 || text.compare(i, 2, "<!") == 0) {
            const size_t end = text.find('>', i);
            if (end == std::string::npos) return std::string::npos;
            i = end + 1;
        } else {
            break;
        }
    }
    const bool svg =
        text.compare(i, 4, "<svg") == 0 && i + 4 < text.size() && (Space(text[i + 4]) || text[i + 4] == '>');
    return svg ? i : std::string::npos;
}

// "12", "12.5" or "12px": a size every SVG reader takes as the same number of pixels.
bool PlainDecimal(std::string_view v) {
    if (v.size() > 2 && v.ends_with("px")) v.remove_suffix(2);
    const auto digits = [](std::string_view d) {
        return !d.empty() && d.find_first_not_of("0123456789") == std::string_view::npos;
    };
    const size_t dot = v.find('.');
    return dot == std::string_view::npos ? digits(v) : digits(v.substr(0, dot)) && digits(v.substr(dot + 1));
}

// Reads width and height (plain numbers or px), else the viewBox size, from the <svg> tag.
// `certain` says whether SDL_image will read the same positive size and so load the drawing: true
// only for the only <svg> element, at the root, with width and height written once each as plain
// decimals. (A size read from the viewBox, or an odd width, may still be refused there.)
bool SvgNaturalSize(const std::string& text, size_t svgPos, bool rooted, int& w, int& h, bool& certain) {
    certain = false;
    const size_t end = text.find('>', svgPos);
    if (end == std::string::npos) return false;
    const std::string tag = text.substr(svgPos, end - svgPos);
    auto attr = [&](const char* name, std::string& out, bool* once = nullptr) {
        const std::string key = std::string(" ") + name + "=\"";
        const size_t at = tag.find(key);
        if (at == std::string::npos) return false;
        const size_t from = at + key.size(), to = tag.find('"', from);
        if (to == std::string::npos) return false;
        out = tag.substr(from, to - from);
        if (once) *once = tag.find(key, to) == std::string::npos;
        return true;
    };
    auto number = [](const std::string& v, double& out) {
        char* rest = nullptr;
        out = std::strtod(v.c_str(), &rest);
        return rest != v.c_str() && (*rest == 0 || std::string(rest) == "px") && out > 0 && out < 1e6;
    };
    std::string sw, sh, vb;
    double dw, dh;
    bool wOnce = false, hOnce = false;
    if (attr("width", sw, &wOnce) && attr("height", sh, &hOnce) && number(sw, dw) && number(sh, dh)) {
        w = static_cast<int>(std::lround(dw));
        h = static_cast<int>(std::lround(dh));
        certain = rooted && w > 0 && h > 0 && wOnce && hOnce && PlainDecimal(sw) && PlainDecimal(sh) &&
                  text.find("<svg", svgPos + 4) == std::string::npos;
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
// Why an SVG text is refused before any parsing, or empty: too long, too many numbers (points and
// path commands), or a width or height on the root tag that is not positive or too large. SDL_image
// leaks the drawing it parsed when the size is zero, and allocates whatever size the file names.
std::string SvgRefusal(const std::string& text, size_t svgPos) {
    if (text.size() > kMaxSvgBytes) return fmt::format("{} bytes, more than {}", text.size(), kMaxSvgBytes);
    size_t numbers = 0;
    bool inNumber = false;
    for (char c : text) {
        const bool digit = c >= '0' && c <= '9';
        if (digit && !inNumber) ++numbers;
        inNumber = digit || (inNumber && c == '.');
    }
    if (numbers > kMaxSvgNumbers) return fmt::format("{} numbers, more than {}", numbers, kMaxSvgNumbers);
    const size_t end = text.find('>', svgPos);
    const std::string tag = text.substr(svgPos, end == std::string::npos ? std::string::npos : end - svgPos);
    int sized = 0;  // width and height given as numbers
    for (const char* name : {"width", "height"}) {
        for (const char quote : {'"', '\''}) {
            for (const char* before : {" ", "\n", "\t", "\r"}) {
                const std::string key = std::string(before) + name + "=" + quote;
                const size_t at = tag.find(key);
                if (at == std::string::npos) continue;
                const char* value = tag.c_str() + at + key.size();
                char* rest = nullptr;
                const double v = std::strtod(value, &rest);
                if (rest == value) continue;  // not a number: left to the reader
                if (!(v > 0) || !(v <= kMaxSvgSide))
                    return fmt::format("{} {} is not between 0 and {}", name,
                                       std::string(value, static_cast<size_t>(rest - value)), kMaxSvgSide);
                ++sized;
            }
        }
    }
    // Without both, the view box gives the size the reader allocates.
    if (sized < 2)
        if (const size_t at = tag.find("viewBox="); at != std::string::npos && at + 9 < tag.size()) {
            std::istringstream in(tag.substr(at + 9));
            double x, y, vw, vh;
            if (in >> x >> y >> vw >> vh && (!(vw > 0) || !(vh > 0) || vw > kMaxSvgSide || vh > kMaxSvgSide))
                return fmt::format("a view box of {} by {}, not between 0 and {}", vw, vh, kMaxSvgSide);
        }
    return {};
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
    const size_t root = RootSvgTag(svgText);
    const size_t svg = root != std::string::npos ? root : svgText.find("<svg");
    if (svg == std::string::npos || (svgText.find("width", svg) == std::string::npos &&
                                     svgText.find("viewBox", svg) == std::string::npos))
        return nullptr;
    // The natural size comes from the root element (a commented-out tag before it does not count).
    // Unless SDL_image is certain to read the same size, a tiny raster checks that the drawing
    // parses. (Any raster parses the whole drawing: it was most of a scene's load, for pictures a
    // headless run never draws and a window parses again when it first draws them.)
    if (const std::string why = SvgRefusal(svgText, svg); !why.empty()) {
        Log::Warning("picture '{}' refused: {}", name, why);
        return nullptr;
    }
    int w = 0, h = 0;
    bool certain = false;
    if (!SvgNaturalSize(svgText, svg, root != std::string::npos, w, h, certain)) {
        SurfacePtr full = LoadSvg(svgText, 0, 0);
        if (!full) return nullptr;
        w = full->w;
        h = full->h;
        certain = true;  // that was the whole drawing, parsed
    }
    if (w <= 0 || h <= 0) return nullptr;
    if (w > kMaxSvgSide || h > kMaxSvgSide) {
        Log::Warning("picture '{}' refused: {}x{} is larger than {} on a side", name, w, h, kMaxSvgSide);
        return nullptr;
    }
    if (!certain) {
        const int probeW = std::max(1, std::min(w, 16));
        const int probeH = std::max(1, static_cast<int>(std::lround(static_cast<double>(h) * probeW / w)));
        SurfacePtr probe = LoadSvg(svgText, probeW, probeH);
        if (!probe || probe->w <= 0 || probe->h <= 0) return nullptr;
    }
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
