#include <algorithm>
#include <array>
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
    software_ = info.name && std::string(info.name) == "software";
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

namespace {
SDL_Vertex Midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
    auto half = [](Uint8 p, Uint8 q) { return static_cast<Uint8>((p + q + 1) / 2); };
    return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
            {half(a.color.r, b.color.r), half(a.color.g, b.color.g), half(a.color.b, b.color.b),
             half(a.color.a, b.color.a)},
            {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}
}  // namespace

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
    if (!software_) {
        SDL_RenderGeometry(renderer_, tex, sv.data(), count, indices, indexCount);
        return;
    }
    // SDL's software renderer maps the texture wrongly across large triangles (wedges of another
    // part of the picture appear), so it gets them cut into pieces no wider or taller than
    // kSoftwareSide pixels, halving each side in turn.
    std::vector<SDL_Vertex>& cut = split_;
    cut.clear();
    const int n = indices ? indexCount : count;
    for (int i = 0; i + 2 < n; i += 3) {
        auto at = [&](int k) { return sv[static_cast<size_t>(indices ? indices[k] : k)]; };
        splitStack_.push_back({at(i), at(i + 1), at(i + 2)});
        while (!splitStack_.empty()) {
            const std::array<SDL_Vertex, 3> t = splitStack_.back();
            splitStack_.pop_back();
            const auto [x0, x1] = std::minmax({t[0].position.x, t[1].position.x, t[2].position.x});
            const auto [y0, y1] = std::minmax({t[0].position.y, t[1].position.y, t[2].position.y});
            if (x1 - x0 <= kSoftwareSide && y1 - y0 <= kSoftwareSide) {
                cut.insert(cut.end(), t.begin(), t.end());
                continue;
            }
            const SDL_Vertex ab = Midpoint(t[0], t[1]), bc = Midpoint(t[1], t[2]), ca = Midpoint(t[2], t[0]);
            splitStack_.push_back({t[0], ab, ca});
            splitStack_.push_back({ab, t[1], bc});
            splitStack_.push_back({ca, bc, t[2]});
            splitStack_.push_back({ab, bc, ca});
        }
    }
    SDL_RenderGeometry(renderer_, tex, cut.data(), static_cast<int>(cut.size()), nullptr, 0);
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
