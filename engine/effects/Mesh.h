#pragma once
// Simple meshes that turn in 3D (memory cards, a skipping rope) and the renderer that projects
// them through the camera. Triangles are drawn back to front by the camera distance of their
// centres; with `cullBackFaces` a triangle whose corners go clockwise on screen is not drawn, so a
// card shows its face from the front and its back from behind.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/effects/Material.h"
#include "engine/render/Renderable.h"

namespace engine {

class Runtime;
class SceneObject;

struct Mesh {
    std::vector<Vec3> vertices;
    std::vector<Vec2> uv;       // 0..1, top-left origin; empty: all (0, 0)
    std::vector<Color> colors;  // per vertex; empty: white
    struct Group {
        std::vector<int> triangles;  // three indexes per triangle, counter-clockwise seen from the front
        int material = 0;            // index into the renderer's materials
    };
    std::vector<Group> groups;

    // A quad in the XY plane facing the camera (towards -z), `pivot` 0..1 from bottom-left.
    static std::shared_ptr<Mesh> Quad(Vec2 size, Vec2 pivot = {0.5f, 0.5f});
    // A card: group 0 the face (towards -z), group 1 the back (towards +z), both upright when seen.
    static std::shared_ptr<Mesh> Card(Vec2 size);
    // A band around the X axis (a loop of rope): an ellipse of radii `radius` (y, z) in the YZ plane,
    // `width` along X, cut into `segments` quads; `from`..`to` (degrees, 0 = bottom, towards -z first)
    // keeps an arc of it, so a loop can be built from parts that sort on their own.
    static std::shared_ptr<Mesh> Band(Vec2 radius, float width, int segments, float fromDegrees = 0,
                                      float toDegrees = 360);
    Vec3 Centre() const;
};

class MeshRenderer : public Cloneable<MeshRenderer, Renderable> {
  public:
    std::shared_ptr<Mesh> mesh;
    std::vector<MaterialSlot> materials;
    Color color = Color::White();
    bool cullBackFaces = false;

    void SetMaterial(int index, const std::string& path);
    void SetMaterial(int index, std::shared_ptr<Material> m);
    // The renderer's own copy of material `index` (made on first use).
    Material* MaterialInstance(int index);

    bool ShouldDraw() const override { return mesh && !mesh->vertices.empty() && color.a > 0; }
    // The camera distance of the mesh's centre, so parts of one model sort on their own.
    float SortDistance(const Camera& camera) const override;
    void Render(RenderContext& ctx) const override;
    // Triangles drawn in the last Render, back to front: (group, triangle index within the group).
    const std::vector<std::pair<int, int>>& lastDrawn() const { return drawn_; }

  private:
    mutable std::vector<std::pair<int, int>> drawn_;
    struct Tri {
        float depth;
        int group, index;
    };
    mutable std::vector<Vec3> screen_;
    mutable std::vector<Tri> tris_;
    mutable std::vector<RenderVertex> verts_;
    mutable std::vector<int> indices_;
};

// A loop of rope (or the arc `from`..`to` of one) as `parts` children of `parent`, each an arc with its own
// renderer, so that each part sorts by its own distance and the loop passes in front of and behind what it
// circles.
std::vector<MeshRenderer*> MakeBandLoop(Runtime& rt, SceneObject* parent, Vec2 radius, float width, int parts,
                                        int segmentsPerPart, Color color, float fromDegrees = 0,
                                        float toDegrees = 360);

}  // namespace engine
