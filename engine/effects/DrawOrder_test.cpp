// One draw order across kinds: sorting layer, then sorting order, then camera distance (far
// first), then hierarchy; sprites, lines, meshes and particles all take part in it.
#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/ParticleSystem.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct Placement {
    int layer, order;
    float z;
};

struct DrawOrderTest : DrawFixture {
    std::vector<Renderable*> kinds;
    std::vector<Rgb> colours{kRed, kGreen, kBlue, kWhite};

    void Build() {
        SpriteRenderer* sprite = Square("sprite", {0, 0, 0}, 0xffff0000, 2);
        auto* line = rt.CreateObject("line")->AddComponent<LineRenderer>();
        line->SetColor({0, 1, 0, 1});
        line->startWidth = 2;
        auto* mesh = rt.CreateObject("mesh")->AddComponent<MeshRenderer>();
        mesh->mesh = Mesh::Quad({2, 2});
        mesh->color = {0, 0, 1, 1};
        auto* ps = rt.CreateObject("particles")->AddComponent<ParticleSystem>();
        ps->main.rate = 0;
        ps->main.loop = false;
        ps->main.bursts = {{0, 1}};
        ps->main.speed = {0, 0};
        ps->main.size = {2, 2};
        ps->main.lifetime = {100, 100};
        kinds = {sprite, line, mesh, ps};
    }
    void Place(const std::vector<Placement>& p) {
        for (size_t i = 0; i < kinds.size(); ++i) {
            kinds[i]->sortingLayer = p[i].layer;
            kinds[i]->sortingOrder = p[i].order;
            kinds[i]->transform().SetPosition({0, 0, p[i].z});
        }
        static_cast<LineRenderer*>(kinds[1])->SetPositions({{-1, 0, p[1].z}, {1, 0, p[1].z}});
    }
};

TEST_F(DrawOrderTest, LayerThenOrderThenDistanceThenHierarchyAcrossEveryKind) {
    Build();
    rt.Step();  // the particle is born
    struct Case {
        const char* name;
        std::vector<Placement> place;  // sprite, line, mesh, particles
        std::vector<int> order;        // expected draw order, as indexes into the kinds
    };
    const Case cases[] = {
        {"all equal: hierarchy (creation) order", {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, {0, 1, 2, 3}},
        {"sorting order first", {{0, 3, 0}, {0, 2, 0}, {0, 1, 0}, {0, 0, 0}}, {3, 2, 1, 0}},
        {"then distance: nearer covers", {{0, 0, -3}, {0, 0, -2}, {0, 0, -1}, {0, 0, 0}}, {3, 2, 1, 0}},
        {"distance only within one order", {{0, 1, 5}, {0, 0, -5}, {0, 0, 0}, {0, 0, 2}}, {3, 2, 1, 0}},
        {"the layer beats the order", {{1, -5, 0}, {0, 9, 0}, {0, 0, 0}, {0, 0, 0}}, {2, 3, 1, 0}},
        {"equal distance falls back to hierarchy",
         {{0, 0, 1}, {0, 0, 1}, {0, 0, 4}, {0, 0, 4}},
         {2, 3, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place(c.place);
        rt.Step();
        std::vector<Renderable*> want;
        for (int i : c.order) want.push_back(kinds[static_cast<size_t>(i)]);
        std::vector<Renderable*> got;
        for (Renderable* r : rt.Service<RenderSystem>().DrawList())
            if (std::find(kinds.begin(), kinds.end(), r) != kinds.end()) got.push_back(r);
        EXPECT_EQ(got, want);
        SurfacePtr pic = Draw();
        EXPECT_EQ(At(pic.get(), Vec2(0.3f, 0.3f)), colours[static_cast<size_t>(c.order.back())])
            << "the last drawn shows";
    }
}

}  // namespace
