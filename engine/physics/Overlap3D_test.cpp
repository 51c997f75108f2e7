#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxShape3D.h"
#include "engine/physics/Contact.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

namespace {

OrientedBox Box(Vec3 center, Vec3 half, Vec3 eulerDegrees = {0, 0, 0}) {
    OrientedBox b;
    b.center = center;
    b.half = half;
    const glm::mat3 m = glm::mat3_cast(EulerToQuat(eulerDegrees));
    for (int i = 0; i < 3; ++i) b.axis[i] = m[i];
    return b;
}

class PassCounter final : public Cloneable<PassCounter>, public ContactListener {
  public:
    int enters = 0, exits = 0;
    Ref<SceneObject> lastPartner;
    void OnTriggerBegin(const Contact& c) override {
        ++enters;
        lastPartner = c.object;
    }
    void OnTriggerEnd(const Contact&) override { ++exits; }
};

// Turns its object about its own X axis by a fixed angle every frame, as the rope does.
class Turner final : public Cloneable<Turner> {
  public:
    float degreesPerFrame = 0;

  protected:
    void OnFrame() override { transform().Rotate({-degreesPerFrame, 0, 0}); }
};

}  // namespace

TEST(Overlap3D, SeparatingAxisTestFindsEveryKindOfGap) {
    struct Case {
        const char* what;
        OrientedBox a, b;
        bool overlap;
    };
    const Vec3 unit{0.5f, 0.5f, 0.5f};
    const std::vector<Case> cases = {
        {"same place", Box({0, 0, 0}, unit), Box({0, 0, 0}, unit), true},
        {"apart on x", Box({0, 0, 0}, unit), Box({1.2f, 0, 0}, unit), false},
        {"faces touching", Box({0, 0, 0}, unit), Box({1, 0, 0}, unit), true},
        {"apart on z", Box({0, 0, 0}, unit), Box({0, 0, 1.01f}, unit), false},
        {"turned corner reaching in", Box({0, 0, 0}, unit), Box({1.15f, 0, 0}, unit, {0, 0, 45}), true},
        {"turned corner short", Box({0, 0, 0}, unit), Box({1.25f, 0, 0}, unit, {0, 0, 45}), false},
        // Two edges crossing diagonally: no face axis separates them, only an edge-edge cross product does.
        {"edges apart", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0.761f, 0.761f, 0}, unit, {30, 30, 45}),
         false},
        {"edges crossing", Box({0, 0, 0}, unit, {0, 0, 45}), Box({0.74f, 0.74f, 0}, unit, {30, 30, 45}),
         true},
        {"thin plank through", Box({0, 0, 0}, {3, 0.01f, 0.01f}, {20, 0, 0}),
         Box({0, 0, 0}, {0.2f, 0.2f, 0.2f}), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoxesOverlap(c.a, c.b), c.overlap) << c.what;
        EXPECT_EQ(BoxesOverlap(c.b, c.a), c.overlap) << c.what << " (swapped)";
    }
}

TEST(Overlap3D, FastTurningRopeIsSeenAtEveryPassUnderTheFeet) {
    // The rope: a thin bar 2 units from its object's X axis; the trigger sits at the bottom of the
    // circle it sweeps. Every speed below is far more than the rope's thickness per frame.
    // Each run turns 3.75 turns from a start a quarter turn before the feet: four passes.
    for (float speed : {5.0f, 10.0f, 27.0f, 45.0f, 54.0f, 90.0f}) {
        const std::string scene = "o3-rope-" + std::to_string(static_cast<int>(speed));
        SceneRegistry::Register(scene, [speed](Runtime& rt) {
            auto* rope = rt.CreateObject("rope");
            rope->tag = "Rope";
            rope->transform().SetPosition({0, 1, 80});
            auto* bar = rope->AddComponent<BoxShape3D>();
            bar->center = {0, 0, -2};
            bar->size = {4, 0.05f, 0.05f};
            rope->AddComponent<Turner>()->degreesPerFrame = speed;
            rope->AddComponent<PassCounter>();
            auto* feet = rt.CreateObject("feet");
            feet->transform().SetPosition({0, -1, 80});
            auto* zone = feet->AddComponent<BoxShape3D>();
            zone->size = {1, 0.2f, 0.2f};
            zone->trigger = true;
            feet->AddComponent<PassCounter>();
        });
        Runtime rt;
        rt.LoadSceneNow(scene);
        const int frames = static_cast<int>(std::lround(1350 / speed));
        rt.RunFrames(frames);
        rt.RunFrames(2);  // the last frame's pose is checked at the next physics step
        auto* feet = rt.Find("feet")->GetComponent<PassCounter>();
        EXPECT_EQ(feet->enters, 4) << speed << " degrees per frame";
        EXPECT_EQ(feet->exits, 4) << speed << " degrees per frame";
        EXPECT_EQ(feet->lastPartner.Get(), rt.Find("rope"));
        EXPECT_EQ(rt.Find("rope")->GetComponent<PassCounter>()->enters, 4) << speed;
    }
}

TEST(Overlap3D, OnlyPairsWithATriggerAreReportedAndRemovalEndsTheOverlap) {
    SceneRegistry::Register("o3-pairs", [](Runtime& rt) {
        for (const char* n : {"solid-a", "solid-b", "trigger"}) {
            auto* o = rt.CreateObject(n);
            auto* b = o->AddComponent<BoxShape3D>();
            b->trigger = std::string(n) == "trigger";
            o->AddComponent<PassCounter>();
        }
    });
    Runtime rt;
    rt.LoadSceneNow("o3-pairs");
    rt.RunFrames(3);
    EXPECT_EQ(rt.Find("solid-a")->GetComponent<PassCounter>()->enters, 1);
    EXPECT_EQ(rt.Find("solid-b")->GetComponent<PassCounter>()->enters, 1);
    EXPECT_EQ(rt.Find("trigger")->GetComponent<PassCounter>()->enters, 2);
    rt.Find("solid-a")->SetActive(false);
    rt.RunFrames(3);
    EXPECT_EQ(rt.Find("trigger")->GetComponent<PassCounter>()->exits, 1);
    EXPECT_EQ(rt.Find("solid-b")->GetComponent<PassCounter>()->exits, 0);
}
