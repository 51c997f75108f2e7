/*
 * Loads the PhysicsDemo scene into a Runtime and steps it for a fixed number of frames. One test
 * checks what the balls did on the way, the other that two separate runs end with identical
 * numbers.
 */
#include "engine/physics/PhysicsDemo.h"

#include <gtest/gtest.h>

#include "engine/audio/SoundSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/PhysicsWorld.h"

using namespace engine;

TEST(PhysicsDemo, EveryBallBouncesWithAClickAndStaysInsideTheWalls) {
    auto click = ClickSound();
    ASSERT_TRUE(click);
    EXPECT_NEAR(click->length, 0.03, 1e-3);
    Runtime rt;
    ASSERT_TRUE(rt.LoadSceneNow("PhysicsDemo"));
    auto balls = rt.FindObjectsOfType<BounceClick>();
    ASSERT_EQ(balls.size(), 5u);
    bool heard = false;
    // 1200 steps. Playback is sampled after each one because a click of about 0.03 s is long over
    // by the time the loop ends.
    for (int frame = 0; frame < 60 * 20; ++frame) {
        rt.Step();
        for (auto* b : balls) heard = heard || b->source->isPlaying();
    }
    EXPECT_TRUE(heard);
    for (auto* b : balls) {
        EXPECT_GE(b->bounces, 3) << b->object().name;
        const Vec3 p = b->transform().position();
        EXPECT_GT(p.y, -4.5f) << b->object().name;
        EXPECT_LT(std::fabs(p.x), 8.0f) << b->object().name;
    }
    EXPECT_EQ(PhysicsWorld::Of(rt).SimulatedBodyCount(), 5);
}

TEST(PhysicsDemo, SameSceneRunsTheSameWayTwice) {
    auto run = [] {
        Runtime rt;
        rt.LoadSceneNow("PhysicsDemo");
        rt.RunFrames(900);
        std::vector<float> state;
        for (auto* b : rt.FindObjectsOfType<BounceClick>()) {
            const Vec3 p = b->transform().position();
            // Five floats per ball, so five balls give the 25 values expected below. They are
            // compared without tolerance.
            state.insert(state.end(), {p.x, p.y, b->body->velocity().x, b->body->velocity().y,
                                       static_cast<float>(b->bounces)});
        }
        return state;
    };
    const auto first = run();
    EXPECT_EQ(first.size(), 25u);
    EXPECT_EQ(run(), first);
}
