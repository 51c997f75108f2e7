/*
 * Steps a runtime through simulated frames and checks on which frame delayed calls and routines
 * run, what ends them, and how clock readings become frame times. The scheduling tests share a
 * fixture that loads a scene with one object and its Probe; callbacks and routines write to the
 * probe's log, and the tests compare the entries or their count. Starting and scheduling happen
 * between frames, so expected frames are counted from the frame number at that moment.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/testing/TestScene.h"

using namespace engine;

namespace {

// Stamps each note with the current frame, as in "call@30", so a test can check both the order and
// the exact frame.
struct Probe : Cloneable<Probe> {
    std::vector<std::string> log;
    void Note(const std::string& s) { log.push_back(s + "@" + std::to_string(Time::frameCount())); }
};

// Each test gets a fresh runtime and scene. The scene is loaded at once, so the probe can be found
// before any frame has run.
struct SchedulingTest : ::testing::Test {
    Runtime rt;
    Probe* probe = nullptr;
    void SetUp() override {
        SceneRegistry::Register("sched", [](Runtime& r) { r.CreateObject("p")->AddComponent<Probe>(); });
        rt.LoadSceneNow("sched");
        probe = rt.Find("p")->GetComponent<Probe>();
    }
};

TEST_F(SchedulingTest, DelayedCallFiresOnTheFrameItsTimeIsReached) {
    // At 60 Hz, 0.5 s after frame 0 is frame 30, 1.5 s is frame 90.
    struct Row {
        float delay;
        uint64_t frame;
    };
    // A frame lasts about 0.0167 s: a delay of 0 or 0.016 is reached on the first frame, while
    // 0.02 needs the second. Even a zero delay waits for a frame instead of firing inside the
    // call.
    for (Row row : {Row{0.5f, 30}, Row{1.5f, 90}, Row{0.0f, 1}, Row{0.016f, 1}, Row{0.02f, 2}}) {
        probe->log.clear();
        // Rows share one runtime, so each starts 100 frames after the previous one.
        const uint64_t base = Time::frameCount();
        probe->Schedule("Call", row.delay, [this] { probe->Note("call"); });
        rt.RunFrames(100);
        ASSERT_EQ(probe->log.size(), 1u) << row.delay;
        EXPECT_EQ(probe->log[0], "call@" + std::to_string(base + row.frame)) << row.delay;
    }
}

TEST_F(SchedulingTest, CallsWithOneNameAreIndependentAndCancelByNameOrAll) {
    probe->Schedule("Flip", 0.2f, [this] { probe->Note("flip1"); });
    probe->Schedule("Flip", 0.4f, [this] { probe->Note("flip2"); });
    probe->Schedule("Other", 0.3f, [this] { probe->Note("other"); });
    // Stops between the first flip at 0.2 s and the other two calls, so the cancel by name has
    // only the second flip left to remove.
    rt.RunSeconds(0.25);
    EXPECT_TRUE(probe->IsScheduled("Flip"));
    probe->CancelScheduled("Flip");
    EXPECT_FALSE(probe->IsScheduled("Flip"));
    rt.RunSeconds(1);
    ASSERT_EQ(probe->log.size(), 2u);
    EXPECT_TRUE(probe->log[0].starts_with("flip1"));
    EXPECT_TRUE(probe->log[1].starts_with("other"));

    probe->log.clear();
    probe->Schedule("A", 0.1f, [this] { probe->Note("a"); });
    probe->Schedule("B", 0.1f, [this] { probe->Note("b"); });
    probe->CancelAllScheduled();
    rt.RunSeconds(1);
    EXPECT_TRUE(probe->log.empty());
}

TEST_F(SchedulingTest, CallsFireOnDisabledComponentsAndInactiveObjectsButDieWithTheComponent) {
    probe->Schedule("X", 0.1f, [this] { probe->Note("disabled"); });
    probe->SetEnabled(false);
    rt.RunSeconds(0.2);
    probe->SetEnabled(true);
    probe->object().SetActive(false);
    probe->Schedule("X", 0.1f, [this] { probe->Note("inactive"); });
    rt.RunSeconds(0.2);
    ASSERT_EQ(probe->log.size(), 2u);
    probe->object().SetActive(true);
    // A local flag records the firing, because the probe and its log no longer exist when the
    // result is checked.
    bool fired = false;
    probe->Schedule("X", 0.1f, [&] { fired = true; });
    rt.Destroy(probe);
    rt.RunSeconds(0.5);
    EXPECT_FALSE(fired);
}

TEST_F(SchedulingTest, RepeatingCallFirstAfterItsDelayThenEveryInterval) {
    std::vector<uint64_t> frames;
    probe->ScheduleRepeating("Tick", 1.5f, 3.0f, [&] { frames.push_back(Time::frameCount()); });
    const uint64_t base = Time::frameCount();
    // 8 s is 480 frames: firings come at 90, 270 and 450, and the next would be at 630.
    rt.RunSeconds(8);
    ASSERT_EQ(frames.size(), 3u);
    EXPECT_EQ(frames[0] - base, 90u);
    EXPECT_EQ(frames[1] - base, 270u);
    EXPECT_EQ(frames[2] - base, 450u);
}

TEST_F(SchedulingTest, CallCanCancelItsOwnNameFromInside) {
    int n = 0;
    // The function captures itself by reference, so the local must outlive the run. Firings come
    // at 0.5, 1.0 and 1.5 s; the third schedules nothing, which ends the chain.
    std::function<void()> spawn = [&] {
        ++n;
        probe->CancelScheduled("Spawn");
        if (n < 3) probe->Schedule("Spawn", 0.5f, spawn);
    };
    probe->Schedule("Spawn", 0.5f, spawn);
    probe->Schedule("Spawn", 0.7f, spawn);  // cancelled by the first firing
    rt.RunSeconds(5);
    EXPECT_EQ(n, 3);
}

// ---- routines ---------------------------------------------------------------------------------

Routine Steps(Probe* p, float wait) {
    // Passes through the three kinds of wait in turn, noting after each one the frame on which it
    // was resumed.
    p->Note("begin");
    co_await WaitSeconds{wait};
    p->Note("after-wait");
    co_await WaitEndOfFrame{};
    p->Note("end-of-frame");
    co_await WaitNextFrame{};
    p->Note("next-frame");
}

TEST_F(SchedulingTest, RoutineRunsToItsFirstWaitInsideTheStartCallThenResumesToTheFrame) {
    const uint64_t base = Time::frameCount();
    probe->StartRoutine(Steps(probe, 0.5f));
    ASSERT_EQ(probe->log.size(), 1u);
    EXPECT_EQ(probe->log[0], "begin@" + std::to_string(base));
    // The last note is due on frame 31: the 0.5 s wait ends on frame 30, the end-of-frame wait on
    // that same frame, and the next-frame wait one later.
    rt.RunFrames(32);
    ASSERT_EQ(probe->log.size(), 4u);
    EXPECT_EQ(probe->log[1], "after-wait@" + std::to_string(base + 30));
    EXPECT_EQ(probe->log[2], "end-of-frame@" + std::to_string(base + 30));
    EXPECT_EQ(probe->log[3], "next-frame@" + std::to_string(base + 31));
}

Routine Forever(Probe* p) {
    // Never returns by itself, so only a stop from outside can end it.
    for (;;) {
        p->Note("tick");
        co_await WaitSeconds{0.1f};
    }
}

TEST_F(SchedulingTest, RoutineStopsWithItsObjectOrComponentButNotWhenDisabled) {
    probe->StartRoutine(Forever(probe));
    rt.RunSeconds(0.35);
    const size_t running = probe->log.size();
    // Ticks come at the start and then about every 0.1 s; the bound is loose because each wait is
    // rounded up to a whole frame.
    EXPECT_GE(running, 3u);
    probe->SetEnabled(false);
    rt.RunSeconds(0.35);
    EXPECT_GT(probe->log.size(), running);  // disabling does not stop it
    probe->SetEnabled(true);
    probe->object().SetActive(false);
    // Counted while inactive, with no frame run before reactivation, so the later comparison shows
    // that the deactivation itself ended the routine.
    const size_t stopped = probe->log.size();
    probe->object().SetActive(true);
    rt.RunSeconds(0.5);
    EXPECT_EQ(probe->log.size(), stopped);  // deactivation ended it for good

    probe->StartRoutine(Forever(probe));
    rt.Destroy(probe);
    // The check is simply that these frames run without a crash.
    rt.RunSeconds(0.5);  // must not resume into a destroyed component
    SUCCEED();
}

TEST_F(SchedulingTest, StoppingAHandleEndsOnlyThatRoutineAndEmptyHandlesAreHarmless) {
    RoutineHandle none;
    probe->StopRoutine(none);
    auto a = probe->StartRoutine(Forever(probe));
    auto b = probe->StartRoutine(Steps(probe, 0.2f));
    probe->StopRoutine(a);
    EXPECT_FALSE(a);
    probe->log.clear();
    rt.RunSeconds(1);
    for (auto& l : probe->log) EXPECT_FALSE(l.starts_with("tick")) << l;
    // The four notes of Steps less "begin", which was written inside the start call and cleared.
    EXPECT_EQ(probe->log.size(), 3u);
    probe->StopRoutine(b);  // finished already: nothing happens
}

Routine Chain(Probe* p, int left) {
    // Each link starts its successor while still running itself, then ends. Starting from 3 gives
    // link3, link2, link1 and link0, hence four notes.
    p->Note("link" + std::to_string(left));
    co_await WaitSeconds{0.1f};
    if (left > 0) p->StartRoutine(Chain(p, left - 1));
}

TEST_F(SchedulingTest, RoutineMayStartANewRunOfItselfAndEnd) {
    probe->StartRoutine(Chain(probe, 3));
    rt.RunSeconds(1);
    EXPECT_EQ(probe->log.size(), 4u);
}

Routine StopsItself(Probe* p) {
    p->Note("once");
    // A coroutine cannot be destroyed while it is executing, so the stop takes effect once it
    // suspends at the wait below.
    p->StopAllRoutines();
    co_await WaitSeconds{0.1f};
    p->Note("never");
}

TEST_F(SchedulingTest, RoutineStoppedFromInsideEndsAfterItYields) {
    probe->StartRoutine(StopsItself(probe));
    rt.RunSeconds(0.5);
    ASSERT_EQ(probe->log.size(), 1u);
}

// A refused start returns an empty handle, runs none of the body, not even up to the first wait,
// and logs one line.
TEST_F(SchedulingTest, RoutineOnInactiveObjectDoesNotStart) {
    engine::LogCapture logs;
    probe->object().SetActive(false);
    auto h = probe->StartRoutine(Forever(probe));
    EXPECT_FALSE(h);
    EXPECT_TRUE(probe->log.empty());
    EXPECT_EQ(logs.Count("routine not started"), 1);
}

TEST(TimeTest, FixedClockAdvancesSixtyFramesPerSecondAndClampsLongFrames) {
    auto clock = std::make_unique<ManualClock>();
    // The runtime takes ownership of the clock; this pointer stays valid for as long as the
    // runtime lives and lets the test set each reading.
    ManualClock* manual = clock.get();
    Runtime rt(std::move(clock));
    rt.Step();
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 1.0f / 60.0f);
    // 5 s is cut to the maximum of a third of a second.
    manual->frame = 5.0;  // a stall
    rt.Step();
    EXPECT_FLOAT_EQ(rt.time().deltaTime, rt.time().maximumDeltaTime);
    // 0.1 s is below the clamp, so the unscaled delta keeps it and the scaled one is 0.1 * 0.5 =
    // 0.05.
    manual->frame = 0.1;
    rt.time().timeScale = 0.5f;
    rt.Step();
    EXPECT_FLOAT_EQ(rt.time().deltaTime, 0.05f);
    EXPECT_FLOAT_EQ(rt.time().unscaledDeltaTime, 0.1f);
    manual->real = 42;
    rt.Step();
    EXPECT_DOUBLE_EQ(rt.time().realTime, 42.0);
}

}  // namespace
