/*
 * Draws a text as a tinted picture rendered at the size it has on screen. Drawing measures the
 * screen pixels per local unit, settles the font size, gets the picture from the runtime's
 * TextCache, then divides its pixel size by the same ratio to place it in the rect. On a cache
 * miss the font asset opens a font at that pixel size, with a built-in fallback if it cannot. Best
 * fit uses the same route for its trial sizes, so trials land in the cache too.
 */
#include "engine/ui/Text.h"

#include <SDL_ttf.h>

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace engine::ui {

const char* Text::kFallbackFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

namespace {
// Called before a font is opened, so SDL_ttf starts on first need. After a failure a later call
// tries again, but the error is logged once.
bool EnsureTtf() {
    if (TTF_WasInit() > 0) return true;
    if (TTF_Init() != 0) {
        static bool logged = false;
        if (!logged) Log::Error("cannot start the font renderer: {}", TTF_GetError());
        logged = true;
        return false;
    }
    return true;
}

std::shared_ptr<FontAsset> Fallback() {
    static std::shared_ptr<FontAsset> f = [] {
        auto a = std::make_shared<FontAsset>();
        a->name = "fallback";
        a->files.push_back({Text::kFallbackFontFile, 0});
        return a;
    }();
    return f;
}
}  // namespace

std::shared_ptr<FontAsset> FontAsset::LoadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    // Parsing runs with exceptions off, so a missing file or broken JSON gives a discarded value
    // and ends in nullptr. A bad entry is skipped, and an optional field of the wrong type keeps
    // its default.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (j.is_discarded() || !j.is_object() || !j.contains("files") || !j["files"].is_array()) return nullptr;
    auto a = std::make_shared<FontAsset>();
    a->name = file.stem().string();
    for (auto& f : j["files"]) {
        if (!f.is_object() || !f.contains("path") || !f["path"].is_string()) continue;
        File entry{f["path"].get<std::string>(), 0};
        if (f.contains("index") && f["index"].is_number_integer()) entry.index = f["index"].get<long>();
        if (f.contains("bold") && f["bold"].is_boolean()) entry.bold = f["bold"].get<bool>();
        a->files.push_back(entry);
    }
    return a->files.empty() ? nullptr : a;
}

// Keeps one open font per pixel size. A failure is stored as nullptr as well, so that size is not
// tried again. The asset owns the fonts and closes them, so callers must not.
TTF_Font* FontAsset::At(int pixelSize) {
    auto it = sizes_.find(pixelSize);
    if (it != sizes_.end()) return it->second;
    TTF_Font* font = nullptr;
    if (EnsureTtf())
        for (auto& f : files)
            if ((font = TTF_OpenFontIndex(f.path.c_str(), pixelSize, f.index))) {
                if (f.bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
                break;
            }
    if (!font && !failedLogged_) {
        failedLogged_ = true;
        Log::Warning("font \"{}\": none of its {} files opens", name, files.size());
    }
    sizes_[pixelSize] = font;
    return font;
}

FontAsset::~FontAsset() {
    // TTF_Quit may have run already at program exit, and closing a font after that is not allowed.
    if (TTF_WasInit() <= 0) return;
    for (auto& [size, f] : sizes_)
        if (f) TTF_CloseFont(f);
}

std::shared_ptr<Sprite> TextCache::Get(const std::string& text, const std::string& font, int pixelSize,
                                       int wrapPixels, int align) {
    const uint64_t frame = rt_.time().frameCount;
    Key key{text, font, pixelSize, wrapPixels, align};
    if (auto it = entries_.find(key); it != entries_.end()) {
        it->second.lastUsed = frame;
        return it->second.sprite;
    }
    // Clearing happens on a miss once 256 entries are held, and drops those unused for more than
    // 120 frames. Entries in use stay, so the map can grow past 256.
    if (entries_.size() >= kKeep)
        std::erase_if(entries_, [&](const auto& e) { return frame - e.second.lastUsed > kUnusedFrames; });
    std::shared_ptr<FontAsset> asset = Resources::Load<FontAsset>(font);
    TTF_Font* f = asset ? asset->At(pixelSize) : nullptr;
    if (!f) f = Fallback()->At(pixelSize);
    std::shared_ptr<Sprite> sprite;
    if (f) {
        // Alignment is a setting of the font object, which texts of this font and size share, so
        // it is set again before each rendering.
        TTF_SetFontWrappedAlign(f, align);
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                        static_cast<Uint32>(std::max(0, wrapPixels)));
        if (s) sprite = Sprite::FromSurface(SurfacePtr(s), "text:" + text.substr(0, 24));
    }
    // A null picture is stored too, so a failed rendering is not repeated while its entry lives.
    entries_[key] = {sprite, frame};
    return sprite;
}

std::shared_ptr<Sprite> Text::Picture(float pixelsPerUnit) const {
    return PictureAt(DrawnFontSize(pixelsPerUnit), pixelsPerUnit);
}

int Text::DrawnFontSize(float ppu) const {
    if (!bestFit || text.empty() || !(ppu > 0) || minFontSize >= fontSize) return fontSize;
    const UiRect r = rect();
    if (fit_.size > 0 && fit_.text == text && fit_.font == font && fit_.fontSize == fontSize &&
        fit_.minFontSize == minFontSize && fit_.width == r.width && fit_.height == r.height &&
        fit_.ppu == ppu)
        return fit_.size;
    // A missing picture counts as fitting, so without a usable font the search ends at once with
    // fontSize.
    auto fits = [&](int size) {
        auto pic = PictureAt(size, ppu);
        return !pic || (pic->width() <= r.width * ppu + 1 && pic->height() <= r.height * ppu + 1);
    };
    // The largest size that fits: sizes shrink lines and their count together, so the test is
    // monotone enough for a halving search.
    int size = fontSize;
    if (!fits(fontSize)) {
        int lo = std::max(1, minFontSize), hi = fontSize - 1;
        // Starting from the lower bound leaves the minimum as the answer when nothing fits. With
        // sizes 20 to 48 and 30 the largest that fits, the search tries 33, 26, 29, 31 and 30.
        size = lo;
        while (lo <= hi) {
            const int mid = (lo + hi) / 2;
            if (fits(mid)) {
                size = mid;
                lo = mid + 1;
            } else {
                hi = mid - 1;
            }
        }
    }
    fit_ = {text, font, fontSize, minFontSize, r.width, r.height, ppu, size};
    return size;
}

bool Text::FitsRect(float ppu) const {
    auto pic = Picture(ppu);
    if (!pic) return true;
    const UiRect r = rect();
    return pic->width() <= r.width * ppu + 1 && pic->height() <= r.height * ppu + 1;
}

std::shared_ptr<Sprite> Text::PictureAt(int size, float pixelsPerUnit) const {
    if (text.empty() || !(pixelsPerUnit > 0)) return nullptr;
    const int px = std::clamp(static_cast<int>(std::lround(size * pixelsPerUnit)), 1, 1024);
    // The wrap width is at least 1 because 0 means no wrapping. At 2/3 pixel per unit, size 48
    // renders at 32 pixels and a 300 unit rect wraps at 200.
    const int wrapPx = wrap ? std::max(1, static_cast<int>(std::lround(rect().width * pixelsPerUnit))) : 0;
    const int h = static_cast<int>(alignment) % 3;
    const int align = h == 0   ? TTF_WRAPPED_ALIGN_LEFT
                      : h == 1 ? TTF_WRAPPED_ALIGN_CENTER
                               : TTF_WRAPPED_ALIGN_RIGHT;
    return runtime().Service<TextCache>().Get(text, font, px, wrapPx, align);
}

void Text::Draw(RenderContext& ctx) const {
    const Color c = DrawColor();
    if (c.a <= 0 || text.empty()) return;
    const UiRect r = rect();
    // Screen pixels per local unit, measured on the rect's projected height (turned texts included).
    Vec3 corners[4];
    WorldCorners(corners);
    const Vec3 s0 = ctx.camera.WorldToScreenPoint(corners[0]), s3 = ctx.camera.WorldToScreenPoint(corners[3]);
    const float ppu = r.height > 0 ? glm::length(Vec2(s3 - s0)) / r.height : 0;
    if (!(ppu > 0)) return;
    std::shared_ptr<Sprite> pic = Picture(ppu);
    if (!pic) {
        const float size = static_cast<float>(DrawnFontSize(ppu));
        DrawPlaceholder(ctx, {r.x, r.center().y - 0.3f * size, r.width, 0.6f * size}, c);
        return;
    }
    const float w = pic->width() / ppu, h = pic->height() / ppu;
    // The anchors are listed in rows of three, so LowerCenter, value 7, gives column 1 and row 2.
    const int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    const float x = col == 0 ? r.xMin() : col == 1 ? r.center().x - 0.5f * w : r.xMax() - w;
    const float y = row == 0 ? r.yMax() - h : row == 1 ? r.center().y - 0.5f * h : r.yMin();
    const Vec2 uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    const glm::mat4 m = transform().LocalToWorld();
    auto quad = [&](Vec2 off, Color tint) {
        const Vec2 local[4] = {{x + off.x, y + off.y},
                               {x + w + off.x, y + off.y},
                               {x + w + off.x, y + h + off.y},
                               {x + off.x, y + h + off.y}};
        Vec3 world[4];
        for (int i = 0; i < 4; ++i) world[i] = Vec3(m * Vec4(local[i], 0, 1));
        ctx.DrawWorldQuad(pic.get(), world, uv, tint, {pic->width(), pic->height()});
    };
    // The shadow goes first so the text covers it, and its alpha is multiplied by the text's so
    // both fade together.
    if (const Shadow* s = object().GetComponent<Shadow>(); s && s->enabled())
        quad(s->effectDistance,
             {s->effectColor.r, s->effectColor.g, s->effectColor.b, s->effectColor.a * c.a});
    quad({0, 0}, c);
}

}  // namespace engine::ui
