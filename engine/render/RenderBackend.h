#pragma once
// The thin seam between drawing and the machine: SDL's 2D renderer (window or offscreen picture)
// or none at all. Positions given to a backend are screen pixels, bottom-left origin, y up.
#include <SDL.h>

#include <filesystem>
#include <map>
#include <memory>
#include <tuple>

#include "engine/core/Math.h"
#include "engine/render/Sprite.h"

namespace engine {

struct RenderVertex {
    Vec2 position;  // screen pixels
    Color color;
    Vec2 uv;  // 0..1, (0, 0) = top-left of the picture
};

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual const char* name() const = 0;
    virtual bool draws() const = 0;
    virtual SDL_Point outputSize() const = 0;
    virtual void Begin(Color clear) = 0;
    // Triangles coloured by their vertices, textured with `sprite` rasterised at `raster` pixels
    // (untextured when sprite is null).
    virtual void DrawTriangles(const Sprite* sprite, SDL_Point raster, const RenderVertex* vertices,
                               int count, const int* indices, int indexCount) = 0;
    virtual void End() = 0;  // shows the picture (a window presents it)
    // A copy of the picture drawn since Begin; nullptr when there is none.
    virtual SurfacePtr ReadPixels() = 0;
    // Covers the whole picture with `picture` (ARGB8888, stretched to the output, no blending):
    // how a colour pass done on the CPU puts its result back.
    virtual void DrawPicture(const SDL_Surface& /*picture*/) {}
    // Drops cached textures of a sprite id that will not be drawn again (replaced pixels).
    virtual void ForgetTextures(uint64_t /*spriteId*/) {}
};

class NullRenderBackend final : public RenderBackend {
  public:
    const char* name() const override { return "none"; }
    bool draws() const override { return false; }
    SDL_Point outputSize() const override { return {0, 0}; }
    void Begin(Color) override {}
    void DrawTriangles(const Sprite*, SDL_Point, const RenderVertex*, int, const int*, int) override {}
    void End() override {}
    SurfacePtr ReadPixels() override { return nullptr; }
};

// SDL's 2D renderer; owns the renderer, its textures and, for offscreen drawing, the target picture.
class SdlRenderBackend final : public RenderBackend {
  public:
    // Draws into a new picture of w x h pixels with SDL's software renderer.
    static std::unique_ptr<SdlRenderBackend> Offscreen(int w, int h);
    // Takes ownership of a window's renderer and of the window, which goes after the renderer.
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window);
    ~SdlRenderBackend() override;

    const char* name() const override { return name_.c_str(); }
    bool draws() const override { return true; }
    SDL_Point outputSize() const override;
    void Begin(Color clear) override;
    void DrawTriangles(const Sprite* sprite, SDL_Point raster, const RenderVertex* vertices, int count,
                       const int* indices, int indexCount) override;
    void End() override;
    SurfacePtr ReadPixels() override;
    void DrawPicture(const SDL_Surface& picture) override;
    void ForgetTextures(uint64_t spriteId) override;

    SDL_Renderer* renderer() const { return renderer_; }
    size_t textureCount() const { return textures_.size(); }

  private:
    SdlRenderBackend(SDL_Renderer* renderer, SDL_Window* window, SurfacePtr target);
    SDL_Texture* TextureFor(const Sprite& sprite, SDL_Point raster);

    struct Cached {
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    SDL_Renderer* renderer_;
    SDL_Window* window_;  // windowed only
    SurfacePtr target_;   // offscreen only  // offscreen only
    std::string name_;
    std::map<std::tuple<uint64_t, int, int>, Cached> textures_;
    std::map<std::tuple<uint64_t, int, int>, bool> failed_;
    uint64_t frame_ = 0;
    SDL_Texture* picture_ = nullptr;       // reused by DrawPicture while the size stays
    std::vector<SDL_Vertex> vertices_;     // refilled by every DrawTriangles
    std::vector<SDL_Vertex> cutVertices_;  // the triangles cut small for the software renderer
    std::vector<int> cutIndices_;
    bool software_ = false;  // SDL's software renderer: large triangles are cut first
    SDL_Point pictureSize_{0, 0};
};

}  // namespace engine
