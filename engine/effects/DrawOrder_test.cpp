// One draw order across kinds: sorting layer, then sorting order, then camera distance (far
// first), then hierarchy; sprites, lines, meshes, particles and canvases all take part in it.
#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiSystem.h"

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

namespace {

// A canvas sorts as one renderable by its own layer and order (its contents in hierarchy order
// inside it): particles with a higher order draw over the UI, a sprite with a lower one under it.
TEST_F(DrawOrderTest, ACanvasSortsAsAWholeByItsOwnOrderAmongTheOtherKinds) {
    Build();
    rt.Service<ui::UiSystem>();
    SceneObject* root = rt.CreateObject("canvas");
    root->AddComponent<ui::RectTransform>();
    auto* canvas = root->AddComponent<ui::Canvas>();
    canvas->sortingOrder = 5;
    canvas->Place();
    SceneObject* panel = ui::CreateUiObject(rt, "panel", root, {400, 400});
    panel->AddComponent<ui::Image>()->color = {1, 1, 0, 1};  // yellow, over the middle of the view
    const Rgb kYellow{255, 255, 0};
    struct Case {
        const char* name;
        int spriteOrder, particleOrder;
        Rgb top;
    };
    const Case cases[] = {
        {"particles above the canvas's order draw over the UI", 0, 10, kWhite},
        {"below it, under the UI", 0, 4, kYellow},
        {"a sprite above it covers the UI", 6, 4, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Place({{0, c.spriteOrder, 0}, {0, -9, 0}, {0, -9, 0}, {0, c.particleOrder, 0}});
        EXPECT_EQ(At(Draw().get(), Vec2(0.3f, 0.3f)), c.top);
    }
}

}  // namespace
