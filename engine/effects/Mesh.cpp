/*
 * Builds quads, cards and curved bands as indexed triangle lists and draws them by projecting on
 * the CPU and painting triangles from far to near. Render takes every vertex through the object's
 * transform and the camera, drops triangles by depth and facing, sorts the rest by mean depth, and
 * sends runs of one group to the backend with that group's picture and tint. Its working lists are
 * mutable members reused between draws, so one renderer cannot be drawn from two threads at once.
 * Render uses the mesh without a null check, so ShouldDraw must have returned true first.
 */
#include "engine/effects/Mesh.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace engine {

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size, Vec2 pivot) {
    auto m = std::make_shared<Mesh>();
    // The pivot lands on the local origin: width 4 with pivot 0.5 spans -2 to 2, with pivot 0 it
    // spans 0 to 4.
    const float x0 = -pivot.x * size.x, x1 = (1 - pivot.x) * size.x;
    const float y0 = -pivot.y * size.y, y1 = (1 - pivot.y) * size.y;
    m->vertices = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    m->uv = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    m->groups = {{{0, 1, 2, 0, 2, 3}, 0}};
    return m;
}

std::shared_ptr<Mesh> Mesh::Card(Vec2 size) {
    auto m = Quad(size);
    // The back: the same corners wound the other way, its picture mirrored so it reads upright
    // once the card has turned half a turn about Y.
    const float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // The back needs its own four vertices because uv is stored per vertex. They repeat the
    // positions of 0 to 3, which holds only while Quad is called with its centred default pivot.
    m->vertices.insert(m->vertices.end(), {{-hx, -hy, 0}, {hx, -hy, 0}, {hx, hy, 0}, {-hx, hy, 0}});
    m->uv.insert(m->uv.end(), {{1, 1}, {0, 1}, {0, 0}, {1, 0}});
    m->groups.push_back({{4, 6, 5, 4, 7, 6}, 1});
    return m;
}

std::shared_ptr<Mesh> Mesh::Band(Vec2 radius, float width, int segments, float from, float to) {
    auto m = std::make_shared<Mesh>();
    // At least one segment, since the count divides both the angle and v below.
    segments = std::max(1, segments);
    Mesh::Group g;
    for (int i = 0; i <= segments; ++i) {
        const float a = (from + (to - from) * static_cast<float>(i) / segments) * kDeg2Rad;
        // 0 degrees is the bottom of the loop; it runs towards the camera (-z) first.
        const float y = -radius.x * std::cos(a), z = -radius.y * std::sin(a);
        m->vertices.push_back({-width * 0.5f, y, z});
        m->vertices.push_back({width * 0.5f, y, z});
        // v runs 0 to 1 over this arc, not over the whole loop, so each part of a divided loop
        // carries the full picture.
        const float v = static_cast<float>(i) / segments;
        m->uv.push_back({0, v});
        m->uv.push_back({1, v});
        if (i > 0) {
            // Row i owns vertices 2i and 2i + 1. At i = 2, b is 2 and the quad joining rows 1 and
            // 2 is (2, 3, 5) and (2, 5, 4).
            const int b = 2 * (i - 1);
            g.triangles.insert(g.triangles.end(), {b, b + 1, b + 3, b, b + 3, b + 2});
        }
    }
    m->groups.push_back(std::move(g));
    return m;
}

// The middle of the bounding box in mesh space, not the mean of the vertices, so densely cut areas
// do not pull it.
Vec3 Mesh::Centre() const {
    if (vertices.empty()) return {0, 0, 0};
    Vec3 lo = vertices[0], hi = vertices[0];
    for (auto& v : vertices) {
        lo = glm::min(lo, v);
        hi = glm::max(hi, v);
    }
    return (lo + hi) * 0.5f;
}

void MeshRenderer::SetMaterial(int index, const std::string& path) {
    SetMaterial(index, Material::Load(path));
}

void MeshRenderer::SetMaterial(int index, std::shared_ptr<Material> m) {
    if (index < 0) return;
    // Setting index 3 on an empty list makes four slots; Render draws a group whose slot holds no
    // material in the plain renderer colour.
    if (materials.size() <= static_cast<size_t>(index)) materials.resize(static_cast<size_t>(index) + 1);
    materials[static_cast<size_t>(index)].Set(std::move(m));
}

Material* MeshRenderer::MaterialInstance(int index) {
    if (index < 0 || static_cast<size_t>(index) >= materials.size()) return nullptr;
    return materials[static_cast<size_t>(index)].instance();
}

float MeshRenderer::SortDistance(const Camera& camera) const {
    if (!mesh) return Renderable::SortDistance(camera);
    return camera.WorldToScreenPoint(transform().TransformPoint(mesh->Centre())).z;
}

void MeshRenderer::Render(RenderContext& ctx) const {
    drawn_.clear();
    const Camera& cam = ctx.camera;
    const glm::mat4 m = transform().LocalToWorld();
    const size_t n = mesh->vertices.size();
    std::vector<Vec3>& screen = screen_;  // this and the lists below are kept between draws
    screen.resize(n);
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (size_t i = 0; i < n; ++i) {
        screen[i] = cam.WorldToScreenPoint(Vec3(m * Vec4(mesh->vertices[i], 1)));
        lo = glm::min(lo, Vec2(screen[i]));
        hi = glm::max(hi, Vec2(screen[i]));
    }
    // Nothing is clipped at the near limit: a triangle with even one corner at or before it is
    // left out whole.
    const float nearZ = cam.orthographic ? 0.0f : cam.nearClip;
    std::vector<Tri>& tris = tris_;
    tris.clear();
    for (size_t gi = 0; gi < mesh->groups.size(); ++gi) {
        const auto& t = mesh->groups[gi].triangles;
        for (size_t k = 0; k + 2 < t.size(); k += 3) {
            const Vec3 &a = screen[static_cast<size_t>(t[k])], &b = screen[static_cast<size_t>(t[k + 1])],
                       &c = screen[static_cast<size_t>(t[k + 2])];
            if (a.z <= nearZ || b.z <= nearZ || c.z <= nearZ || a.z > cam.farClip) continue;
            if (cullBackFaces) {
                // Twice the signed area: (0,0), (1,0), (1,1) gives 1 and is kept, the reverse
                // order gives -1. An edge-on triangle gives 0 and goes too.
                const float cross = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
                if (cross <= 0) continue;  // clockwise on a y-up screen: its back faces us
            }
            tris.push_back({(a.z + b.z + c.z) / 3, static_cast<int>(gi), static_cast<int>(k / 3)});
        }
    }
    // Stable, so triangles of equal depth keep their mesh order from frame to frame.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    const float tall = std::max(1.0f, hi.y - lo.y);
    // Runs of triangles with the same group go to the backend in one call.
    std::vector<RenderVertex>& verts = verts_;
    std::vector<int>& idx = indices_;
    verts.clear();
    idx.clear();
    auto flush = [&](int group) {
        // Also covers the first call, where the group is still -1 and must not be used as an
        // index.
        if (idx.empty()) return;
        const int mi = mesh->groups[static_cast<size_t>(group)].material;
        const Material* mat = mi >= 0 && static_cast<size_t>(mi) < materials.size()
                                  ? materials[static_cast<size_t>(mi)].get()
                                  : nullptr;
        const Sprite* tex = mat ? mat->texture().get() : nullptr;
        const Color tint = color * (mat ? mat->modulation() : Color::White());
        for (auto& v : verts) v.color = v.color * tint;
        ctx.backend.DrawTriangles(tex, tex ? tex->RasterSize(tall) : SDL_Point{0, 0}, verts.data(),
                                  static_cast<int>(verts.size()), idx.data(), static_cast<int>(idx.size()));
        // Counts backend calls, not triangles.
        ++ctx.quads;
        verts.clear();
        idx.clear();
    };
    int current = -1;
    for (const Tri& tri : tris) {
        // Groups in the order 0, 0, 1, 0 take three calls; merging the two runs of 0 would break
        // the far-to-near order.
        if (tri.group != current) {
            flush(current);
            current = tri.group;
        }
        const auto& t = mesh->groups[static_cast<size_t>(tri.group)].triangles;
        for (int j = 0; j < 3; ++j) {
            const size_t vi = static_cast<size_t>(t[static_cast<size_t>(tri.index * 3 + j)]);
            // Corners are copied rather than shared, so flush can tint the list in place and each
            // call's indexes start from 0.
            verts.push_back({Vec2(screen[vi]), vi < mesh->colors.size() ? mesh->colors[vi] : Color::White(),
                             vi < mesh->uv.size() ? mesh->uv[vi] : Vec2(0, 0)});
            idx.push_back(static_cast<int>(verts.size()) - 1);
        }
        drawn_.emplace_back(tri.group, tri.index);
    }
    // The last run has no group change after it to send it.
    flush(current);
}

std::vector<MeshRenderer*> MakeBandLoop(Runtime& rt, SceneObject* parent, Vec2 radius, float width, int parts,
                                        int segmentsPerPart, Color color, float fromDegrees,
                                        float toDegrees) {
    std::vector<MeshRenderer*> out;
    parts = std::max(1, parts);
    for (int i = 0; i < parts; ++i) {
        SceneObject* o = rt.CreateObject("Loop part " + std::to_string(i), parent);
        auto* r = o->AddComponent<MeshRenderer>();
        // A full loop in 4 parts gives steps of 90 degrees, so part 1 covers 90 to 180 and starts
        // where part 0 ends.
        const float step = (toDegrees - fromDegrees) / parts;
        r->mesh =
            Mesh::Band(radius, width, segmentsPerPart, fromDegrees + step * i, fromDegrees + step * (i + 1));
        r->color = color;
        out.push_back(r);
    }
    return out;
}

}  // namespace engine
