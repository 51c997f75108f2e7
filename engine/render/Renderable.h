#pragma once
// Anything the camera draws: sprites, UI canvases, lines, meshes, particles. The render system
// gathers every enabled renderable on an active object and draws them back to front by
// (sorting layer, sorting order, camera distance far to near, hierarchy order).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/RenderBackend.h"

namespace engine {

class Camera;
class Sprite;

// Buffers that drawing refills for every renderable; the render system keeps one set between
// frames, so a drawn frame does not allocate them again.
struct RenderScratch {
    std::vector<Vec3> screen;            // DrawWorldTriangles: the projected points
    std::vector<RenderVertex> vertices;  // DrawWorldTriangles: what goes to the backend
    // For a renderable's own geometry, filled and drawn within its Render.
    std::vector<Vec3> points, work;
    std::vector<Vec2> uv;
    std::vector<Color> colors;
    std::vector<int> indices;
};

// What a renderable draws with; positions are world points projected by the camera.
class RenderContext {
  public:
    RenderContext(RenderBackend& backend, const Camera& camera, RenderScratch* kept = nullptr)
        : backend(backend), camera(camera), scratch(kept ? *kept : own_) {}
    RenderContext(const RenderContext&) = delete;
    RenderContext& operator=(const RenderContext&) = delete;
    RenderBackend& backend;
    const Camera& camera;
    int quads = 0;  // drawn so far this frame

  private:
    RenderScratch own_;  // when no kept set is given (tests drawing by hand)

  public:
    RenderScratch& scratch;

    // A textured, tinted quad from four world corners (bottom-left, bottom-right, top-right,
    // top-left) and their uv (0..1, top-left origin). Culled when behind the camera or off screen.
    // `sprite` null draws an untextured quad; `raster` 0 picks the size from the quad on screen.
    bool DrawWorldQuad(const Sprite* sprite, const Vec3 corners[4], const Vec2 uv[4], Color color,
                       SDL_Point raster = {0, 0});
    // Triangles in world space, projected; a polygon fan or strip the caller indexed.
    bool DrawWorldTriangles(const Sprite* sprite, SDL_Point raster, const Vec3* points, const Vec2* uv,
                            const Color* colors, int count, const int* indices, int indexCount);
};

class Renderable : public Component {
  public:
    int sortingLayer = 0;
    int sortingOrder = 0;

    // Whether there is anything to draw now (the system already checks enabled and active).
    virtual bool ShouldDraw() const { return true; }
    // Distance from the camera along its view, for back-to-front order within one sorting order.
    virtual float SortDistance(const Camera& camera) const;
    virtual void Render(RenderContext& ctx) const = 0;
};

}  // namespace engine
