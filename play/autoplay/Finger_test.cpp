// The autoplay's finger: each gesture reaches the scripted input on the frames it says, and Busy
// holds until the gesture has played out (or the awaited condition came true).
#include "play/autoplay/Finger.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"

namespace play {
namespace {
using namespace engine;

struct Seen {
    uint64_t frame;
    InputKind kind;
    Vec2 at;
};

// Every event the finger planned, frame by frame, without running the frames.
std::vector<Seen> Drain(Runtime& rt, uint64_t frames) {
    auto& in = rt.Service<InputSystem>().Scripted();
    std::vector<Seen> out;
    std::vector<InputEvent> events;
    for (uint64_t f = 0; f <= frames; ++f) {
        events.clear();
        in.Poll(f, events);
        for (auto& e : events) out.push_back({f, e.kind, e.position});
    }
    return out;
}

int Count(const std::vector<Seen>& s, InputKind kind) {
    int n = 0;
    for (auto& e : s) n += e.kind == kind;
    return n;
}

TEST(FingerTest, APathGoesThroughEveryPointInOnePressOrANewPressAtEach) {
    const std::vector<Vec2> zigzag{{100, 100}, {300, 140}, {100, 180}, {300, 220}};
    struct Case {
        bool newPress;
        int downs;
    } cases[] = {{false, 1}, {true, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.newPress ? "a new press at each point" : "one press");
        Runtime rt;
        Finger finger(rt);
        finger.Path(zigzag, 5, c.newPress);
        const auto seen = Drain(rt, 200);
        EXPECT_EQ(Count(seen, InputKind::Down), c.downs);
        EXPECT_EQ(Count(seen, InputKind::Up), c.downs);
        EXPECT_EQ(Count(seen, InputKind::Move), 5 * 3);
        EXPECT_EQ(finger.gestures(), c.downs);
        // Every corner is passed exactly, in order, and the path ends lifted on the last point.
        size_t corner = 1;
        for (auto& e : seen)
            if (e.kind == InputKind::Move && corner < zigzag.size() && e.at == zigzag[corner]) ++corner;
        EXPECT_EQ(corner, zigzag.size());
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front().kind, InputKind::Down);
        EXPECT_EQ(seen.back().kind, InputKind::Up);
        EXPECT_EQ(seen.back().at, zigzag.back());
        // Frames only go forward and the finger is never down twice without an up between.
        bool down = false;
        for (size_t i = 0; i < seen.size(); ++i) {
            if (i) EXPECT_GE(seen[i].frame, seen[i - 1].frame);
            if (seen[i].kind == InputKind::Down) {
                EXPECT_FALSE(down);
                down = true;
            } else if (seen[i].kind == InputKind::Up) {
                EXPECT_TRUE(down);
                down = false;
            } else {
                EXPECT_TRUE(down) << "a move with the finger up";
            }
        }
    }
}

TEST(FingerTest, ATapLandsOnTheChosenFrameOrTheFirstFreeOneAfter) {
    Runtime rt;
    Finger finger(rt);
    finger.TapOn(40, {10, 10});
    finger.TapOn(41, {20, 20});  // the first tap is still going on frame 41
    const auto seen = Drain(rt, 100);
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0].frame, 40u);
    EXPECT_EQ(seen[0].kind, InputKind::Down);
    EXPECT_EQ(seen[1].frame, 42u);
    EXPECT_EQ(seen[2].frame, 44u) << "the second waits for the first to end";
    EXPECT_EQ(seen[2].at, Vec2(20, 20));
}

TEST(FingerTest, AHeldFingerSteersWithMovesOnlyWhenTheTargetMovesAndLiftsOnRelease) {
    Runtime rt;
    Finger finger(rt);
    finger.Hold({100, 50});
    rt.Step();
    finger.Hold({100, 50});  // still: no move
    rt.Step();
    finger.Hold({180, 50});
    EXPECT_TRUE(finger.Busy());
    EXPECT_FALSE(finger.Release()) << "the lift is still to come";
    for (int i = 0; i < 4; ++i) rt.Step();
    EXPECT_TRUE(finger.Release());
    EXPECT_FALSE(finger.holding());
    EXPECT_EQ(finger.gestures(), 1);
}

TEST(FingerTest, BusyUntilTheAwaitedConditionHolds) {
    Runtime rt;
    Finger finger(rt);
    bool settled = false;
    finger.WaitUntil([&] { return settled; });
    rt.Step();
    EXPECT_TRUE(finger.Busy());
    settled = true;
    EXPECT_FALSE(finger.Busy());
    settled = false;
    EXPECT_FALSE(finger.Busy()) << "a condition once met is not waited for again";
}

}  // namespace
}  // namespace play
