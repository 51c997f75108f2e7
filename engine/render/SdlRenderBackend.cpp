#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/RenderBackend.h"

namespace engine {
namespace {
// Textures of drawings at sizes not drawn for this many frames go once the cache grows large.
constexpr size_t kTextureSoftLimit = 256;
constexpr uint64_t kTextureIdleFrames = 120;

Uint8 Byte(float v) {
    return static_cast<Uint8>(std::lround(Clamp01(v) * 255.0f));
}

// SDL's software renderer draws two triangles that make an axis-aligned rectangle as one picture
// copy, and (SDL 2.26) misplaces part of a large picture unless the fan starts at the rectangle's
// top-left corner on screen: headless 1920x1080 panels came out in two offset halves with a seam.
// So such a quad (the fan 0 1 2, 0 2 3) is turned to start there; the picture is the same.
void StartRectangleAtTopLeft(std::vector<SDL_Vertex>& v, const int* indices, int indexCount) {
    if (v.size() != 4 || indexCount != 6 || !indices) return;
    static constexpr int kFan[6] = {0, 1, 2, 0, 2, 3};
    if (!std::equal(indices, indices + 6, kFan)) return;
    auto same = [](float a, float b) { return a == b; };
    const bool rowsFirst = same(v[0].position.y, v[1].position.y) && same(v[1].position.x, v[2].position.x) &&
                           same(v[2].position.y, v[3].position.y) && same(v[3].position.x, v[0].position.x);
    const bool columnsFirst =
        same(v[0].position.x, v[1].position.x) && same(v[1].position.y, v[2].position.y) &&
        same(v[2].position.x, v[3].position.x) && same(v[3].position.y, v[0].position.y);
    if (!rowsFirst && !columnsFirst) return;
    size_t first = 0;
    for (size_t i = 1; i < 4; ++i) {
        const SDL_FPoint& p = v[i].position;
        const SDL_FPoint& f = v[first].position;
        if (p.y < f.y || (p.y == f.y && p.x < f.x)) first = i;
    }
    std::rotate(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(first), v.end());
}

// SDL's software triangle filler (SDL 2.26) reads far outside the texture on some large triangles:
// a tiled background quad of 452 x 720 pixels showing u 0.82..1 of a 2048 x 576 picture crashed it
// under AddressSanitizer (the optimised build drew it from stray memory). With no side longer than
// this, 500 runs of 50 random textured quads on and partly off the target never did; uncut, 185 of
// 400 such runs crashed.
constexpr float kSoftwareTriangleSide = 256;
constexpr int kMaxCutDepth = 24;

SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    const auto mix = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + y + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {mix(a.color.r, b.color.r), mix(a.color.g, b.color.g), mix(a.color.b, b.color.b),
             mix(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

float Length2(const SDL_FPoint& a, const SDL_FPoint& b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Cuts the triangle (a, b, c) in two at the middle of its longest side until no side is longer than
// kSoftwareTriangleSide, dropping pieces wholly outside the target; appends the pieces to `out`.
void CutTriangle(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, SDL_Point target, int depth,
                 std::vector<SDL_Vertex>& out) {
    const float minX = std::min({a.position.x, b.position.x, c.position.x});
    const float maxX = std::max({a.position.x, b.position.x, c.position.x});
    const float minY = std::min({a.position.y, b.position.y, c.position.y});
    const float maxY = std::max({a.position.y, b.position.y, c.position.y});
    if (!(maxX >= 0 && maxY >= 0 && minX <= static_cast<float>(target.x) &&
          minY <= static_cast<float>(target.y)))
        return;  // off the target, or not finite
    const float ab = Length2(a.position, b.position), bc = Length2(b.position, c.position),
                ca = Length2(c.position, a.position);
    const float longest = std::max({ab, bc, ca});
    if (longest <= kSoftwareTriangleSide * kSoftwareTriangleSide || depth >= kMaxCutDepth) {
        out.insert(out.end(), {a, b, c});
        return;
    }
    // Rotate so that (a, b) is the longest side, then cut it.
    if (bc == longest)
        std::tie(a, b, c) = std::make_tuple(b, c, a);
    else if (ca == longest)
        std::tie(a, b, c) = std::make_tuple(c, a, b);
    const SDL_Vertex m = Midpoint(a, b);
    CutTriangle(a, m, c, target, depth + 1, out);
    CutTriangle(m, b, c, target, depth + 1, out);
}
}  // namespace

std::unique_ptr<SdlRenderBackend> SdlRenderBackend::Offscreen(int w, int h) {
    SurfacePtr target(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!target) {
        Log::Error("cannot make an offscreen picture of {}x{}: {}", w, h, SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(target.get());
    if (!r) {
        Log::Error("cannot make the software renderer: {}", SDL_GetError());
        return nullptr;
    }
    return std::unique_ptr<SdlRenderBackend>(new SdlRenderBackend(r, nullptr, std::move(target)));
}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window)
    : SdlRenderBackend(renderer, window, nullptr) {}

SdlRenderBackend::SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SurfacePtr target)
    : renderer_(renderer), window_(window), target_(std::move(target)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = std::string("sdl:") + (info.name ? info.name : "?");
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || name_ == "sdl:software";
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlRenderBackend::~SdlRenderBackend() {
    for (auto& [k, c] : textures_) SDL_DestroyTexture(c.texture);
    textures_.clear();
    if (picture_) SDL_DestroyTexture(picture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) {
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

SDL_Point SdlRenderBackend::outputSize() const {
    SDL_Point p{0, 0};
    SDL_GetRendererOutputSize(renderer_, &p.x, &p.y);
    return p;
}

void SdlRenderBackend::Begin(Color clear) {
    ++frame_;
    if (textures_.size() > kTextureSoftLimit) {
        std::erase_if(textures_, [&](auto& kv) {
            if (frame_ - kv.second.lastUsed < kTextureIdleFrames) return false;
            SDL_DestroyTexture(kv.second.texture);
            return true;
        });
    }
    SDL_SetRenderDrawColor(renderer_, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a));
    SDL_RenderClear(renderer_);
}

SDL_Texture* SdlRenderBackend::TextureFor(const Sprite& sprite, SDL_Point raster) {
    const auto key = std::make_tuple(sprite.id(), raster.x, raster.y);
    if (auto it = textures_.find(key); it != textures_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    if (failed_.count(key)) return nullptr;
    SurfacePtr pic = sprite.Rasterize(raster);
    SDL_Texture* t = pic ? SDL_CreateTextureFromSurface(renderer_, pic.get()) : nullptr;
    if (!t) {
        Log::Warning("cannot make a texture of '{}' at {}x{}: {}", sprite.name(), raster.x, raster.y,
                     SDL_GetError());
        failed_[key] = true;
        return nullptr;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    textures_[key] = {t, frame_};
    return t;
}

void SdlRenderBackend::DrawTriangles(const Sprite* sprite, SDL_Point raster, const RenderVertex* v, int count,
                                     const int* indices, int indexCount) {
    SDL_Texture* tex = sprite ? TextureFor(*sprite, raster) : nullptr;
    if (sprite && !tex) return;
    const SDL_Point out = outputSize();
    std::vector<SDL_Vertex>& sv = vertices_;
    sv.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        sv[i].position = {v[i].position.x, static_cast<float>(out.y) - v[i].position.y};  // SDL: y down
        sv[i].color = {Byte(v[i].color.r), Byte(v[i].color.g), Byte(v[i].color.b), Byte(v[i].color.a)};
        sv[i].tex_coord = {v[i].uv.x, v[i].uv.y};
    }
    StartRectangleAtTopLeft(sv, indices, indexCount);
    if (!software_) {
        SDL_RenderGeometry(renderer_, tex, sv.data(), count, indices, indexCount);
        return;
    }
    std::vector<SDL_Vertex>& cut = cutVertices_;
    cut.clear();
    const int corners = indices ? indexCount : count;
    for (int t = 0; t + 2 < corners; t += 3) {
        const int i0 = indices ? indices[t] : t, i1 = indices ? indices[t + 1] : t + 1,
                  i2 = indices ? indices[t + 2] : t + 2;
        if (i0 < 0 || i1 < 0 || i2 < 0 || i0 >= count || i1 >= count || i2 >= count) continue;
        CutTriangle(sv[i0], sv[i1], sv[i2], out, 0, cut);
    }
    if (cut.empty()) return;
    cutIndices_.resize(cut.size());
    for (size_t i = 0; i < cut.size(); ++i) cutIndices_[i] = static_cast<int>(i);
    SDL_RenderGeometry(renderer_, tex, cut.data(), static_cast<int>(cut.size()), cutIndices_.data(),
                       static_cast<int>(cut.size()));
}

void SdlRenderBackend::End() {
    SDL_RenderPresent(renderer_);
}

SurfacePtr SdlRenderBackend::ReadPixels() {
    if (target_) {
        SDL_RenderFlush(renderer_);  // queued drawing reaches the picture only when flushed
        return SurfacePtr(SDL_DuplicateSurface(target_.get()));
    }
    const SDL_Point size = outputSize();
    SurfacePtr pic(SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!pic) return nullptr;
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, pic->pixels, pic->pitch) != 0) {
        Log::Warning("cannot read the window's pixels: {}", SDL_GetError());
        return nullptr;
    }
    return pic;
}

void SdlRenderBackend::DrawPicture(const SDL_Surface& pic) {
    if (!picture_ || pictureSize_.x != pic.w || pictureSize_.y != pic.h) {
        if (picture_) SDL_DestroyTexture(picture_);
        picture_ =
            SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, pic.w, pic.h);
        pictureSize_ = {pic.w, pic.h};
        if (!picture_) {
            Log::Warning("cannot make a full-screen texture: {}", SDL_GetError());
            return;
        }
        SDL_SetTextureBlendMode(picture_, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture(picture_, nullptr, pic.pixels, pic.pitch);
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
}

void SdlRenderBackend::ForgetTextures(uint64_t spriteId) {
    std::erase_if(textures_, [&](auto& kv) {
        if (std::get<0>(kv.first) != spriteId) return false;
        SDL_DestroyTexture(kv.second.texture);
        return true;
    });
    std::erase_if(failed_, [&](auto& kv) { return std::get<0>(kv.first) == spriteId; });
}

}  // namespace engine
