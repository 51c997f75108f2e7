// The shared glide-and-snap rules: no overshoot, arrival latched once, and no snap for a piece that
// never left home (a finger resting on it).
#include "play/glide/Glide.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;
using namespace play;

namespace {

constexpr float kFrame = 1.0f / 60;

struct GlideTest : ::testing::Test {
    Runtime rt;
    Transform* t = nullptr;
    Glide g;
    void SetUp() override {
        SceneRegistry::Register("GlideTest",
                                [this](Runtime& r) { t = &r.CreateObject("Piece")->transform(); });
        ASSERT_TRUE(rt.LoadSceneNow("GlideTest"));
        g.snapDistance = 1.5f;
        g.SetHome({0, 0, 0});
        t->SetPosition({0, 0, 0});
    }
    void Frames(int n, bool held) {
        for (int i = 0; i < n; ++i) g.Step(*t, held, kFrame);
    }
};

TEST(GlideStepTest, MovesAShareOfTheWayAndNeverPastTheTarget) {
    struct Case {
        float rate, dt;
        float expectX;
    } cases[] = {
        {5, 0.1f, 5},   // half of 10
        {5, 0, 0},      // no time, no move
        {5, 0.2f, 10},  // exactly there
        {5, 3.0f, 10},  // a stall: lands on the target instead of flying past
        {5, -1, 0},     // a clock running back moves nothing
    };
    for (const Case& c : cases) {
        const Vec3 p = GlideStep({0, 2, 0}, {10, 2, 0}, c.rate, c.dt);
        EXPECT_FLOAT_EQ(p.x, c.expectX) << "rate " << c.rate << " dt " << c.dt;
        EXPECT_FLOAT_EQ(p.y, 2);
    }
    EXPECT_FLOAT_EQ(DistanceXY({0, 0, 0}, {3, 4, 9}), 5) << "depth is ignored";
}

TEST_F(GlideTest, GlidesToItsSpotUnlessHeldAndArrivesOnce) {
    Frames(5, false);
    EXPECT_EQ(t->position(), Vec3(0, 0, 0)) << "no spot yet: it stays home";

    g.SetSpot({6, 0, 0});
    Frames(10, true);
    EXPECT_EQ(t->position(), Vec3(0, 0, 0)) << "a held piece is the finger's to move";
    EXPECT_FALSE(g.arrived());

    int arrivals = 0;
    for (int i = 0; i < 120; ++i) arrivals += g.Step(*t, false, kFrame);
    EXPECT_EQ(arrivals, 1) << "arrival is reported on one frame only";
    EXPECT_TRUE(g.arrived());
    EXPECT_NEAR(t->position().x, 6, 0.01f);

    // Carried away and let go, it heads back and stays arrived meanwhile.
    t->SetPosition({2, 3, 0});
    g.Step(*t, false, kFrame);
    EXPECT_GT(t->position().x, 2);
    EXPECT_LT(t->position().y, 3);
    EXPECT_TRUE(g.arrived());

    g.SetSpot({-6, 0, 0});
    EXPECT_FALSE(g.arrived()) << "a new spot must be reached again";
}

TEST_F(GlideTest, SnapsOnlyWhenHeldNearHomeAfterHavingLeftIt) {
    g.SetSpot({6, 0, 0});
    // A finger resting on the piece from the start: held at home, it never snaps.
    Frames(30, true);
    EXPECT_FALSE(g.leftHome());
    EXPECT_FALSE(g.ShouldSnap(*t, true)) << "placed without being moved";

    Frames(60, false);  // it glides off, past the snap distance
    ASSERT_TRUE(g.leftHome());
    struct Case {
        Vec3 at;
        bool held, snaps;
    } cases[] = {
        {{0.5f, 0.5f, 0}, true, true},   {{0.5f, 0.5f, 3}, true, true},   // depth does not matter
        {{0.5f, 0.5f, 0}, false, false},                                  // let go near home: no
        {{1.5f, 0, 0}, true, false},     {{1.2f, 0.9f, 0}, true, false},  // at or beyond the distance
        {{1.4f, 0, 0}, true, true},
    };
    for (const Case& c : cases) {
        t->SetPosition(c.at);
        EXPECT_EQ(g.ShouldSnap(*t, c.held), c.snaps) << c.at.x << "," << c.at.y << " held " << c.held;
    }

    t->SetPosition({0.3f, 0, 0});
    g.Settle(*t);
    EXPECT_EQ(t->position(), g.home());
    EXPECT_FALSE(g.ShouldSnap(*t, true)) << "settled once";
    Frames(30, false);
    EXPECT_EQ(t->position(), g.home()) << "a settled piece no longer glides";
}

TEST_F(GlideTest, APieceCaughtMidGlideStillSnapsOnceItLeftHome) {
    g.SetSpot({6, 0, 0});
    Frames(2, false);  // still within the snap distance of home
    EXPECT_FALSE(g.leftHome());
    for (int i = 0; i < 12 && !g.leftHome(); ++i) g.Step(*t, false, kFrame);
    ASSERT_TRUE(g.leftHome());
    EXPECT_FALSE(g.arrived());
    t->SetPosition({0.2f, 0, 0});  // caught mid-glide and carried back
    EXPECT_TRUE(g.ShouldSnap(*t, true));
}

}  // namespace
