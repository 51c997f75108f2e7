#pragma once
// A strip through points in world space (z counts: it sorts and projects like everything else).
// Width runs from startWidth at the first point to endWidth at the last (a negative endWidth
// follows startWidth); colour likewise, times the material's tint; a material's texture is
// stretched along the whole line. The strip faces the camera (View) or lies across the
// transform's Z axis (TransformZ), so a line can be seen edge-on when turned.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/effects/Material.h"
#include "engine/render/Renderable.h"

namespace engine {

enum class LineAlignment { View, TransformZ };

class LineRenderer : public Cloneable<LineRenderer, Renderable> {
  public:
    float startWidth = 0.1f;
    float endWidth = -1;  // < 0: the same as startWidth
    Color startColor = Color::White();
    Color endColor = Color::White();
    LineAlignment alignment = LineAlignment::View;
    bool useWorldSpace = true;  // false: points are in the transform's local space
    MaterialSlot material;

    int positionCount() const { return static_cast<int>(points_.size()); }
    // Growing keeps the points there are; new points start on the last one (so a grown line shows
    // no stray segment to the origin before its new points are set). Negative counts as 0.
    void SetPositionCount(int count);
    void SetPosition(int index, const Vec3& p);  // out of range: ignored
    Vec3 GetPosition(int index) const;           // out of range: zero
    void SetPositions(const std::vector<Vec3>& points) { points_ = points; }
    void SetWidth(float start, float end) {
        startWidth = start;
        endWidth = end;
    }
    void SetColor(Color c) { startColor = endColor = c; }
    void SetMaterial(const std::string& path) { material.Set(path); }
    float widthAt(float t) const { return Lerp(startWidth, endWidth < 0 ? startWidth : endWidth, t); }

    // The strip's corners in world space: two per point (left, right), as drawn.
    std::vector<Vec3> StripCorners(const Camera& camera) const;
    // The same into `out`, with `world` for the points in world space (kept buffers for drawing).
    void StripCorners(const Camera& camera, std::vector<Vec3>& world, std::vector<Vec3>& out) const;

    bool ShouldDraw() const override { return points_.size() >= 2; }
    float SortDistance(const Camera& camera) const override;  // of the points' centre
    void Render(RenderContext& ctx) const override;

  private:
    Vec3 World(size_t i) const;
    std::vector<Vec3> points_;
};

}  // namespace engine
