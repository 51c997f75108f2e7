#include "app/storm/InputStorm.h"

#include <gtest/gtest.h>

#include <map>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace app {
namespace {
using namespace engine;

constexpr Vec2 kScreen{640, 360};

std::vector<TimedInput> PlanAll(uint64_t seed, uint64_t end, StormPlanner* keep = nullptr) {
    StormPlanner local(seed, kScreen);
    StormPlanner& p = keep ? *keep : local;
    std::vector<TimedInput> out;
    // Planned a little at a time, as the program does each frame.
    for (uint64_t frame = 0; frame < end; frame += 7) p.PlanUntil(frame + 60, end, out);
    return out;
}

TEST(StormPlanner, TheSameSeedPlansTheSameStormAndAnotherSeedAnother) {
    const auto a = PlanAll(11, 3600), b = PlanAll(11, 3600), c = PlanAll(12, 3600);
    ASSERT_FALSE(a.empty());
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].frame, b[i].frame) << i;
        EXPECT_EQ(a[i].event, b[i].event) << i;
    }
    bool differs = a.size() != c.size();
    for (size_t i = 0; !differs && i < a.size(); ++i) differs = !(a[i].event == c[i].event);
    EXPECT_TRUE(differs);
}

// What the input layer needs to make sense of it: each finger lands before it moves or lifts,
// lifts before it lands again, changes state at most once a frame, stays on the screen, and no
// finger is left down at the storm's end.
TEST(StormPlanner, EveryFingerLandsMovesAndLiftsInOrderWithinTheScreenAndTheEnd) {
    for (uint64_t seed : {1u, 2u, 3u, 99u, 12345u}) {
        for (uint64_t end : {30u, 200u, 5000u}) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << ", end " << end);
            auto events = PlanAll(seed, end);
            std::stable_sort(events.begin(), events.end(),
                             [](const TimedInput& x, const TimedInput& y) { return x.frame < y.frame; });
            std::map<int, bool> down;
            std::map<int, uint64_t> lastEdge;
            for (const auto& t : events) {
                EXPECT_LT(t.frame, end);
                const auto& e = t.event;
                if (e.kind == InputKind::Back) continue;
                EXPECT_GE(e.finger, 0);
                EXPECT_LT(e.finger, StormPlanner::kMaxFingers);
                EXPECT_TRUE(e.position.x >= 0 && e.position.y >= 0 && e.position.x < kScreen.x &&
                            e.position.y < kScreen.y)
                    << e.position.x << "," << e.position.y;
                if (e.kind == InputKind::Down) {
                    EXPECT_FALSE(down[e.finger]) << "finger " << e.finger << " landed twice at " << t.frame;
                    if (lastEdge.count(e.finger)) {
                        EXPECT_GT(t.frame, lastEdge[e.finger]);
                    }
                    down[e.finger] = true;
                    lastEdge[e.finger] = t.frame;
                } else if (e.kind == InputKind::Up) {
                    EXPECT_TRUE(down[e.finger]) << "finger " << e.finger << " lifted while up at " << t.frame;
                    EXPECT_GT(t.frame, lastEdge[e.finger]);
                    down[e.finger] = false;
                    lastEdge[e.finger] = t.frame;
                } else {
                    EXPECT_TRUE(down[e.finger]) << "finger " << e.finger << " moved while up at " << t.frame;
                }
            }
            for (auto& [finger, isDown] : down) EXPECT_FALSE(isDown) << "finger " << finger << " left down";
        }
    }
}

TEST(StormPlanner, ALongStormHasEveryKindOfGestureAndSeveralFingersAtOnce) {
    StormPlanner p(5, kScreen);
    const auto events = PlanAll(5, 60 * 120, &p);
    for (int g = 0; g < static_cast<int>(Gesture::Count); ++g)
        EXPECT_GT(p.count(static_cast<Gesture>(g)), 0) << GestureName(static_cast<Gesture>(g));
    // At some frame more than one finger is down.
    std::map<uint64_t, int> landed;
    for (const auto& t : events)
        if (t.event.kind == InputKind::Down && t.event.finger > 0) ++landed[t.frame];
    EXPECT_FALSE(landed.empty());
    // It keeps the fingers busy: a gesture every second or so at least.
    EXPECT_GT(p.gestures(), 120);
}

// A scene's own size is read over its first seconds (loading may build a lot); after that,
// many times more objects than it had means something piles up.
TEST(StormWatch, ObjectsPilingUpInASceneFailTheRunButALoadDoesNot) {
    struct Case {
        const char* what;
        size_t base, later;
        bool healthy;
    };
    const Case cases[] = {
        {"steady", 100, 100, true},
        {"grows within the slack", 100, 100 * StormWatch::kGrowthFactor + StormWatch::kGrowthSlack, true},
        {"piles up", 100, 100 * StormWatch::kGrowthFactor + StormWatch::kGrowthSlack + 1, false},
        {"a large scene grows a little", 5000, 6000, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StormWatch w;
        double t = 0;
        for (; t < StormWatch::kBaselineSeconds; t += 1 / 60.0) ASSERT_TRUE(w.Frame(t, "S", c.base, 0));
        bool ok = true;
        for (int f = 0; f < 60 && ok; ++f, t += 1 / 60.0) ok = w.Frame(t, "S", c.later, 0);
        EXPECT_EQ(ok, c.healthy);
        if (!c.healthy) {
            EXPECT_NE(w.failure().find("objects in S"), std::string::npos) << w.failure();
        }
        EXPECT_EQ(w.peakObjects(), std::max(c.base, c.later));
    }
}

TEST(StormWatch, ANewSceneIsMeasuredAfreshAndTheScenesAreListedInOrder) {
    StormWatch w;
    double t = 0;
    for (; t < 3; t += 1 / 60.0) ASSERT_TRUE(w.Frame(t, "Small", 10, 0));
    // The load of a big scene right after a small one is no pile-up.
    for (; t < 8; t += 1 / 60.0) ASSERT_TRUE(w.Frame(t, "Big", 3000, 0)) << w.failure();
    for (; t < 9; t += 1 / 60.0) ASSERT_TRUE(w.Frame(t, "Small", 10, 0));
    EXPECT_EQ(w.scenes(), (std::vector<std::string>{"Small", "Big", "Small"}));
    EXPECT_EQ(w.peakScene(), "Big");
}

TEST(StormWatch, MoreLogLinesInOneSecondThanTheLimitIsAFlood) {
    struct Case {
        const char* what;
        int linesPerFrame;  // for the frames of one second
        bool healthy;
    };
    const Case cases[] = {
        {"quiet", 0, true},
        {"a line a frame", 1, true},
        {"two lines a frame", 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        StormWatch w;
        uint64_t lines = 500;  // written before the storm: not counted
        bool ok = true;
        for (int f = 0; f < 60 * 3 && ok; ++f) {
            lines += c.linesPerFrame;
            ok = w.Frame(f / 60.0, "S", 10, lines);
        }
        EXPECT_EQ(ok, c.healthy) << w.failure();
        if (c.healthy) {
            EXPECT_EQ(w.logLines(), static_cast<uint64_t>(c.linesPerFrame * 60 * 3 - c.linesPerFrame));
        }
        if (!c.healthy) {
            EXPECT_NE(w.failure().find("flooded"), std::string::npos);
        }
    }
    // The same lines spread over many seconds are no flood.
    StormWatch w;
    uint64_t lines = 0;
    for (int f = 0; f < 60 * 20; ++f) {
        if (f % 20 == 0) ++lines;
        ASSERT_TRUE(w.Frame(f / 60.0, "S", 10, lines));
    }
    EXPECT_LE(w.busiestSecondLines(), 3);
}

TEST(QuitBlock, AQuitAskedWhileBlockedIsLoggedAndIgnoredUntilTheBlockIsLifted) {
    Runtime rt;
    LogCapture log;
    const int before = Application::blockedQuits();
    Application::BlockQuit("testing the block");
    Application::Quit();
    Application::Quit();
    EXPECT_FALSE(rt.quitRequested());
    EXPECT_EQ(log.Count("quit blocked: testing the block"), 2);
    EXPECT_EQ(Application::blockedQuits(), before + 2);
    Application::BlockQuit("");
    Application::Quit();
    EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
}  // namespace app
