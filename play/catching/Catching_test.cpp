// The catching kit: things that fall until missed or caught, the catcher that trails the finger,
// and the aim a player's finger takes.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "play/catching/CatchAim.h"
#include "play/catching/FallingThing.h"
#include "play/catching/SideSteer.h"
#include "play/pool/PoolManager.h"
#include "play/testing/PlayTestScene.h"

using namespace engine;
using namespace play;
using namespace play::catching;

namespace {

// Falls 6 units a second, spins 90 degrees a second; caught anywhere below `catchBelow`.
struct Drop final : Cloneable<Drop, FallingThing> {
    // The counts are static, so every Drop adds to the same pair, pool copies included; a test or
    // case that compares them must start from zero.
    static inline int missed = 0, caught = 0;
    // Far below any height used here, so a Drop whose value is left alone is never caught and can
    // only end as missed.
    float catchBelow = -1000;
    void Activate() override {}

  protected:
    float FallSpeed() const override { return 6; }
    float SpinSpeed() const override { return 90; }
    void OnMissed() override { ++missed; }
    bool Catches(const Vec3& world) const override { return world.y < catchBelow; }
    void OnCaught() override { ++caught; }
};

// Builds single Drops whose fall is driven by direct calls to Fall, and clears the shared counts
// before each test.
struct FallTest : ::testing::Test {
    Runtime rt;
    void SetUp() override { Drop::missed = Drop::caught = 0; }
    Drop* Make(float y, float yMin, float catchBelow) {
        SceneObject* o = rt.CreateObject("Drop");
        o->transform().SetPosition({0, y, 0});
        auto* d = o->AddComponent<Drop>();
        d->yMin = yMin;
        d->catchBelow = catchBelow;
        // Disabled, so a runtime frame does not add a second fall through OnFrame; a test that
        // wants frame-driven falling enables it again.
        d->SetEnabled(false);  // stepped by hand
        return d;
    }
};

TEST_F(FallTest, OneStepFallsThenTestsTheMissThenTheCatch) {
    struct Case {
        const char* what;
        float y, yMin, catchBelow;
        FallingThing::Outcome outcome;
        int missed, caught;
    };
    using O = FallingThing::Outcome;
    // Each case falls 6 x 0.1 = 0.6 before the tests run. From 0.5 it lands at -0.1, under the
    // catch height 0.2; from -9.5 it lands at -10.1, under -9.8; from -9.3 it lands at -9.9, still
    // above -10.
    const Case cases[] = {
        {"above both lines", 5, -10, -10, O::Falling, 0, 0},
        {"into the catch zone", 0.5f, -10, 0.2f, O::Caught, 0, 1},
        {"past the bottom line", -9.5f, -9.8f, -100, O::Missed, 1, 0},
        // the fault: past the bottom while inside the catch zone counted a miss and a catch
        {"past the bottom inside the zone", -9.5f, -9.8f, 0, O::Missed, 1, 0},
        {"just above the bottom line", -9.3f, -10, -100, O::Falling, 0, 0},
    };
    for (const Case& c : cases) {
        // The counts carry over between cases otherwise, and the second ending would read 2 or a
        // stale 1.
        Drop::missed = Drop::caught = 0;
        Drop* d = Make(c.y, c.yMin, c.catchBelow);
        EXPECT_EQ(d->Fall(0.1f), c.outcome) << c.what;
        EXPECT_NEAR(d->transform().position().y, c.y - 0.6f, 1e-5f) << c.what;
        EXPECT_EQ(Drop::missed, c.missed) << c.what;
        EXPECT_EQ(Drop::caught, c.caught) << c.what;
        // Both endings switch the object off, so it stays active only while the outcome is
        // Falling.
        EXPECT_EQ(d->object().activeSelf(), c.outcome == O::Falling) << c.what;
    }
}

TEST_F(FallTest, ItSpinsAboutItsOwnZAsItFallsEachFrame) {
    // Both limits lie at -100, so about 6 units of fall from 5 end neither in a miss nor in a
    // catch.
    Drop* d = Make(5, -100, -100);
    d->SetEnabled(true);
    rt.Step();  // first frame
    // Read after the first frame, so that frame's own fall is not counted in the measured second.
    const float before = d->transform().position().y;
    rt.RunSeconds(1);
    EXPECT_NEAR(before - d->transform().position().y, 6, 0.15f);
    EXPECT_NEAR(std::abs(d->transform().localEulerAngles().z), 90, 2.5f);
}

TEST_F(FallTest, AMissedThingGoesBackToItsPoolAndComesOutAgain) {
    SceneObject* tpl = rt.CreateTemplate("Drop");
    // The values set on the template are what the pooled copy falls with: yMin -1 here, with
    // catchBelow left at its default so that only a miss can end the fall.
    tpl->AddComponent<Drop>()->yMin = -1;
    SceneObject* po = rt.CreateObject("Pool");
    auto* pool = po->AddComponent<PoolManager>();
    pool->objectToInstance = tpl;
    pool->amountToInstance = 1;
    rt.Step();
    SceneObject* a = pool->onPool();
    ASSERT_NE(a, nullptr);
    rt.RunSeconds(0.5);  // 3 units down, past -1
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(Drop::missed, 1);
    // The same pointer and a pool size still at 1 show the switched-off object was reused, not
    // replaced by a new one.
    EXPECT_EQ(pool->onPool(), a);
    EXPECT_EQ(pool->myObjects.size(), 1u);
}

// Couples the scripted finger, SideSteer and a plain x standing for the catcher, which starts at 3
// so that drifting to the middle is visible.
struct SteerTest : ::testing::Test {
    Runtime rt;
    SideSteer steer;
    float x = 3;
    void SetUp() override {
        // ReadFinger needs a main camera to turn the pointer into a world point; without one
        // mousePos would stay at zero.
        play::testing::AddCamera(rt);
        rt.Step();
    }
    ScriptedInput& in() { return rt.Service<InputSystem>().Scripted(); }
    // The order matters: the step brings in the scripted input, ReadFinger turns it into a target,
    // and only then does x move. At speed 8 each frame closes 8/60, about 0.13, of the gap.
    void Frame() {
        rt.Step();
        steer.ReadFinger(rt);
        x = SideSteer::Follow(x, steer.targetX(), 8, 1.0f / 60);
    }
};

TEST_F(SteerTest, BeforeAnyTouchItDriftsToTheMiddle) {
    // After 120 frames the gap of 3 has shrunk by a factor of about 0.87 each time, far below the
    // tolerance.
    for (int k = 0; k < 120; ++k) Frame();
    EXPECT_NEAR(x, 0, 0.01f);
}

TEST_F(SteerTest, ItFollowsTheHeldFingerAndStaysWhereTheFingerWasLifted) {
    in().Down(play::testing::WorldToScreen({-2, -3}));
    for (int k = 0; k < 120; ++k) Frame();
    EXPECT_NEAR(steer.mousePos.x, -2, 0.02f);
    EXPECT_EQ(steer.mousePos.z, 0);
    EXPECT_NEAR(x, -2, 0.03f);
    in().Move(play::testing::WorldToScreen({4, 1}));
    Frame();
    // One frame closes 0.13 of the gap of 6 between -2 and 4, so x moves about 0.8, to roughly
    // -1.2.
    EXPECT_GT(x, -2) << "it trails the finger";
    EXPECT_LT(x, 0);
    in().Up(play::testing::WorldToScreen({4, 1}));
    for (int k = 0; k < 120; ++k) Frame();
    EXPECT_NEAR(steer.targetX(), 4, 0.02f);
    EXPECT_NEAR(x, 4, 0.03f);
}

TEST(SideSteerFollow, ALongFrameEndsOnTheTargetInsteadOfSwingingPastIt) {
    // 8 x 0.5 would be 4 times the gap, so the share is cut to 1 and x lands on 10. The next line
    // closes 8 x 0.05 = 0.4 of the gap, and a zero step leaves x alone.
    EXPECT_FLOAT_EQ(SideSteer::Follow(0, 10, 8, 0.5f), 10);
    EXPECT_FLOAT_EQ(SideSteer::Follow(0, 10, 8, 0.05f), 4);
    EXPECT_FLOAT_EQ(SideSteer::Follow(2, 10, 8, 0), 2);
}

// A catcher stepped at 60 Hz towards a held finger ends where LeadX meant it to.
float Simulate(float x, float finger, float follow, float seconds) {
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose one when the
    // product falls just under a whole number.
    for (int k = 0; k < int(seconds * 60 + 0.5f); ++k) x = SideSteer::Follow(x, finger, follow, 1.0f / 60);
    return x;
}

TEST(CatchAimTest, TheLedFingerBringsTheTrailingCatcherToTheGoalInTime) {
    struct Case {
        float x, goal, follow, seconds;
    };
    // In the second case the share of the gap left after 0.8 s is e^-2.4, about 0.09, so the
    // finger must be held near -3.8 to bring the catcher from 5 to -3. The third starts on its
    // goal and needs no lead.
    const Case cases[] = {{0, 4, 6, 1}, {5, -3, 3, 0.8f}, {-2, -2, 6, 0.5f}, {1, 2, 20, 0.3f}};
    for (const Case& c : cases) {
        const float f = LeadX(c.x, c.goal, c.follow, c.seconds, -100, 100);
        // LeadX solves the continuous curve while Simulate takes 60 steps a second, so the two
        // differ slightly; the second case ends near -3.05 instead of -3.
        EXPECT_NEAR(Simulate(c.x, f, c.follow, c.seconds), c.goal, 0.1f) << c.x << " to " << c.goal;
    }
    // no time left: as far towards the goal as the screen allows
    EXPECT_FLOAT_EQ(LeadX(0, 3, 6, 0, -8, 8), 8);
    // A millisecond still goes through the solved formula, not the no-time branch: it asks for
    // about -500, which the clamp brings to the screen edge.
    EXPECT_FLOAT_EQ(LeadX(0, -3, 6, 0.001f, -8, 8), -8);
}

TEST(CatchAimTest, ItAimsAtTheFirstToArriveThatCanStillBeReached) {
    // line at 0, falling 5 a second, catcher at 0 following at 6, screen from -8 to 8
    struct Case {
        const char* what;
        std::vector<Vec2> things;
        int index;
    };
    // At height 0.5 a thing arrives in 0.1 s. Even with the finger at the edge, 8, the catcher
    // covers only 8 x (1 - e^-0.6), about 3.6, so 7.9 is out of reach and the thing at height 9,
    // with 1.8 s left, is chosen.
    const Case cases[] = {
        {"nothing falling", {}, -1},
        {"the lower one first", {{3, 10}, {-2, 4}}, 1},
        {"one past the line is left", {{1, -0.5f}, {-2, 6}}, 1},
        {"too far to reach in time: the next one", {{7.9f, 0.5f}, {2, 9}}, 1},
        {"none reachable: the first to arrive", {{7.9f, 0.5f}, {-7.9f, 0.6f}}, 0},
    };
    for (const Case& c : cases) {
        const CatchAim aim = AimAt(c.things, 5, 0, 0, 6, 0.5f, -8, 8);
        EXPECT_EQ(aim.index, c.index) << c.what;
        // With nothing chosen the index is -1, which must not be used to look into the list.
        if (aim.index < 0) continue;
        const Vec2 p = c.things[size_t(aim.index)];
        EXPECT_NEAR(aim.seconds, p.y / 5, 1e-4f) << c.what;
        EXPECT_GE(aim.fingerX, -8);
        EXPECT_LE(aim.fingerX, 8);
    }
}

}  // namespace
