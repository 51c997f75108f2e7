/*
 * Takes shapes from world space to the backend: corners are projected to screen pixels, shapes
 * that cannot be seen are dropped, and the rest go out as vertices with colour and uv. Both draw
 * methods share the same two tests and return false when nothing was sent. The triangle version
 * works in the context's scratch buffers, so repeated calls can reuse their memory.
 */
#include "engine/render/Renderable.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"

namespace engine {
namespace {
const int kQuad[6] = {0, 1, 2, 0, 2, 3};

bool Project(const Camera& cam, const Vec3* world, int n, Vec3* out) {
    for (int i = 0; i < n; ++i) {
        out[i] = cam.WorldToScreenPoint(world[i]);
        // One point outside the depth range drops the whole shape; nothing is clipped. `out` is
        // then only partly filled and must not be used.
        if (out[i].z <= (cam.orthographic ? 0.0f : cam.nearClip) || out[i].z > cam.farClip) return false;
    }
    return true;
}

bool AllOffScreen(const Camera& cam, const Vec3* s, int n) {
    const Vec2 px = cam.pixelSize();
    auto all = [&](auto outside) { return std::all_of(s, s + n, outside); };
    // The points must all lie beyond the same edge. A quad reaching from x = -100 to 1400 on a
    // 1280 pixel screen has no corner inside it, but is kept.
    return all([](const Vec3& p) { return p.x < 0; }) || all([&](const Vec3& p) { return p.x > px.x; }) ||
           all([](const Vec3& p) { return p.y < 0; }) || all([&](const Vec3& p) { return p.y > px.y; });
}
}  // namespace

float Renderable::SortDistance(const Camera& camera) const {
    return camera.WorldToScreenPoint(transform().position()).z;
}

bool RenderContext::DrawWorldQuad(const Sprite* sprite, const Vec3 corners[4], const Vec2 uv[4], Color color,
                                  SDL_Point raster) {
    Vec3 s[4];
    if (!Project(camera, corners, 4, s) || AllOffScreen(camera, s, 4)) return false;
    if (sprite && raster.x <= 0) {
        // The left and right edges can differ in perspective; with 200 and 120 pixels the raster
        // is chosen for 200, so the nearer side stays sharp.
        const float tall = std::max(glm::length(Vec2(s[3] - s[0])), glm::length(Vec2(s[2] - s[1])));
        raster = sprite->RasterSize(tall);
    }
    RenderVertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {Vec2(s[i]), color, uv[i]};
    backend.DrawTriangles(sprite, raster, v, 4, kQuad, 6);
    ++quads;
    return true;
}

bool RenderContext::DrawWorldTriangles(const Sprite* sprite, SDL_Point raster, const Vec3* points,
                                       const Vec2* uv, const Color* colors, int count, const int* indices,
                                       int indexCount) {
    // Also keeps a negative count from becoming a huge size in the resize below.
    if (count <= 0) return false;
    std::vector<Vec3>& s = scratch.screen;
    s.resize(static_cast<size_t>(count));
    if (!Project(camera, points, count, s.data()) || AllOffScreen(camera, s.data(), count)) return false;
    std::vector<RenderVertex>& v = scratch.vertices;
    v.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        v[static_cast<size_t>(i)] = {Vec2(s[static_cast<size_t>(i)]), colors[i], uv ? uv[i] : Vec2(0, 0)};
    backend.DrawTriangles(sprite, raster, v.data(), count, indices, indexCount);
    // Counts one per call, however many triangles were sent.
    ++quads;
    return true;
}

}  // namespace engine
