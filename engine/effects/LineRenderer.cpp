/*
 * Turns a row of points into a flat ribbon of triangles, two corners per point, and hands it to
 * the render context. The setters only store points; World applies the transform when the corners
 * are built, so a local-space line follows its object. Render takes its corners from StripCorners,
 * then fills texture coordinates and colours in the same two-per-point order, on which the index
 * pattern depends.
 */
#include "engine/effects/LineRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

// The clamp comes before the cast, since a negative count would become a huge size_t. Two points
// grown to four leave points 2 and 3 equal to point 1.
void LineRenderer::SetPositionCount(int count) {
    count = std::max(0, count);
    const Vec3 fill = points_.empty() ? Vec3(0, 0, 0) : points_.back();
    points_.resize(static_cast<size_t>(count), fill);
}

void LineRenderer::SetPosition(int index, const Vec3& p) {
    if (index >= 0 && static_cast<size_t>(index) < points_.size()) points_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= points_.size()) return {0, 0, 0};
    return points_[static_cast<size_t>(index)];
}

Vec3 LineRenderer::World(size_t i) const {
    return useWorldSpace ? points_[i] : transform().TransformPoint(points_[i]);
}

// Points at z 0 and 5 sort as one thing at z 2.5. The early return for an empty line also avoids a
// division by zero.
float LineRenderer::SortDistance(const Camera& camera) const {
    if (points_.empty()) return Renderable::SortDistance(camera);
    Vec3 c{0, 0, 0};
    for (size_t i = 0; i < points_.size(); ++i) c += World(i);
    return camera.WorldToScreenPoint(c / static_cast<float>(points_.size())).z;
}

std::vector<Vec3> LineRenderer::StripCorners(const Camera& camera) const {
    std::vector<Vec3> out, world;
    StripCorners(camera, world, out);
    return out;
}

void LineRenderer::StripCorners(const Camera& camera, std::vector<Vec3>& w, std::vector<Vec3>& out) const {
    const size_t n = points_.size();
    out.clear();
    if (n < 2) return;
    w.resize(n);
    for (size_t i = 0; i < n; ++i) w[i] = World(i);
    const Vec3 zAxis = transform().forward();
    const Vec3 camPos = camera.transform().position(), camFwd = camera.transform().forward();
    out.reserve(2 * n);
    Vec3 lastSide{0, 1, 0};
    for (size_t i = 0; i < n; ++i) {
        // Direction along the line at this point: the average of the segments on either side.
        Vec3 dir = w[std::min(i + 1, n - 1)] - w[i > 0 ? i - 1 : 0];
        // A perspective camera sees each point along a different ray, so its normal is worked out
        // per point; an orthographic one has a single view direction.
        const Vec3 normal =
            alignment == LineAlignment::TransformZ ? zAxis : (camera.orthographic ? camFwd : w[i] - camPos);
        // For normal (0,0,1) and dir (1,0,0) this is (0,1,0). It is zero where the line runs along
        // the normal, which the lastSide fallback also covers.
        Vec3 side = glm::cross(normal, dir);
        const float len = glm::length(side);
        side = len > 1e-6f ? side / len : lastSide;  // repeated points keep the last direction
        lastSide = side;
        // The fraction goes by index, not length: the middle one of three points gets 0.5 wherever
        // it lies.
        const float half = 0.5f * widthAt(static_cast<float>(i) / static_cast<float>(n - 1));
        out.push_back(w[i] + side * half);
        out.push_back(w[i] - side * half);
    }
}

// Needs the two points that ShouldDraw asks for, because t divides by n - 1.
void LineRenderer::Render(RenderContext& ctx) const {
    std::vector<Vec3>& corners = ctx.scratch.points;
    StripCorners(ctx.camera, ctx.scratch.work, corners);
    const size_t n = points_.size();
    const Material* mat = material.get();
    const Color tint = mat ? mat->modulation() : Color::White();
    std::vector<Vec2>& uv = ctx.scratch.uv;
    std::vector<Color>& colors = ctx.scratch.colors;
    uv.resize(2 * n);
    colors.resize(2 * n);
    for (size_t i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        uv[2 * i] = {t, 0};
        uv[2 * i + 1] = {t, 1};
        const Color c{Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t),
                      Lerp(startColor.b, endColor.b, t), Lerp(startColor.a, endColor.a, t)};
        colors[2 * i] = colors[2 * i + 1] = c * tint;
    }
    std::vector<int>& idx = ctx.scratch.indices;
    idx.clear();
    for (size_t i = 0; i + 1 < n; ++i) {
        const int a = static_cast<int>(2 * i);
        // Two triangles share the diagonal a to a + 3. Segment 1 has a = 2 and gives 2 3 5 and 2 5
        // 4, reusing the corners of the point it shares with segment 0.
        idx.insert(idx.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    const Sprite* tex = mat ? mat->texture().get() : nullptr;
    SDL_Point raster{0, 0};
    if (tex) raster = tex->RasterSize(static_cast<float>(tex->height()));
    ctx.DrawWorldTriangles(tex, raster, corners.data(), uv.data(), colors.data(),
                           static_cast<int>(corners.size()), idx.data(), static_cast<int>(idx.size()));
}

}  // namespace engine
