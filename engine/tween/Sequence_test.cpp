// Sequences, delayed calls, shakes and punches.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestScene.h"
#include "engine/testing/TweenWorld.h"
#include "engine/tween/Tween.h"

using namespace engine;
using engine::testing::Recorder;

namespace {

// RunTo takes an absolute frame number, so RunTo(30) after RunTo(10) runs 20 more frames, and a
// number already passed does nothing. At 60 Hz, frame 60 is one second in. The callbacks made by
// Note hold a pointer to the world, so it has to outlive the tweens that use them.
struct World : engine::testing::TweenWorld {
    // Runs up to frame `frame` (counting from 1).
    void RunTo(int frame) {
        while (static_cast<int>(rt.time().frameCount) < frame) rt.Step();
    }
};

// Delay 0.2; [0, 0.3] Z; interval to 0.5; X 0.5..1.0; callback at 1.0; Y slot 1.0..1.75 (0.25
// delay); scale joined to the Y slot 1.0..1.5. In frames: starts at 12, X 42..72, Y 87..117.
TweenSequence Timeline(World& w) {
    auto seq = tween::Sequence();
    seq.SetDelay(0.2f).OnStart(w.Note("seq:start")).OnComplete(w.Note("seq:done"));
    // Append puts a tween at the current end, Join starts it together with the slot appended last,
    // and Insert places it at a given time. Z is therefore added last but plays from the
    // beginning, and the joined scale starts at 1.0, without waiting for the delay of Y.
    seq.AppendInterval(0.5f)
        .Append(tween::MoveLocalX(w.A, 10, 0.5f)
                    .SetEase(Ease::Linear)
                    .OnStart(w.Note("x:start"))
                    .OnComplete(w.Note("x:done")))
        .AppendCallback(w.Note("callback"))
        .Append(
            tween::MoveLocalY(w.A, 4, 0.5f).SetEase(Ease::Linear).SetDelay(0.25f).OnStart(w.Note("y:start")))
        .Join(tween::ScaleX(w.A, 2, 0.5f).SetEase(Ease::Linear))
        .Insert(0, tween::MoveLocalZ(w.A, 3, 0.3f).SetEase(Ease::Linear));
    return seq;
}

// The frames sit on and just before the edges of the timeline. Sequence time is (frame - 12) / 60:
// frame 57 is 0.75 s, halfway through X, so x is 5; frame 86 is 74/60 s, which is 14/30 of the way
// through the scale. The log is compared whole at each step, so an early, late, repeated or
// misplaced callback fails.
TEST(SequenceTest, TimelineOfAppendedJoinedInsertedTweensCallbacksAndIntervals) {
    struct Step {
        int frame;
        Vec3 position;
        float scaleX;
        std::vector<std::string> log;
    } steps[] = {
        {11, {0, 0, 0}, 1, {}},
        {12, {0, 0, 0}, 1, {"seq:start"}},
        {21, {0, 0, 1.5f}, 1, {"seq:start"}},
        {41, {0, 0, 3}, 1, {"seq:start"}},
        {42, {0, 0, 3}, 1, {"seq:start", "x:start"}},
        {57, {5, 0, 3}, 1, {"seq:start", "x:start"}},
        {72, {10, 0, 3}, 1, {"seq:start", "x:start", "x:done", "callback"}},
        {86, {10, 0, 3}, 1 + 14 / 30.0f, {"seq:start", "x:start", "x:done", "callback"}},
        {87, {10, 0, 3}, 1.5f, {"seq:start", "x:start", "x:done", "callback", "y:start"}},
        {102, {10, 2, 3}, 2, {"seq:start", "x:start", "x:done", "callback", "y:start"}},
        {116, {10, 4 * 29 / 30.0f, 3}, 2, {"seq:start", "x:start", "x:done", "callback", "y:start"}},
        {117, {10, 4, 3}, 2, {"seq:start", "x:start", "x:done", "callback", "y:start", "seq:done"}},
    };
    World w;
    auto seq = Timeline(w);
    // The 0.2 s start delay is not counted: 1.0 up to the Y slot, 0.25 of its own delay and 0.5 of
    // movement.
    EXPECT_NEAR(seq.Duration(), 1.75, 1e-6);
    for (auto& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.frame));
        w.RunTo(s.frame);
        const Vec3 p = w.A.localPosition();
        EXPECT_NEAR(p.x, s.position.x, 2e-3);
        EXPECT_NEAR(p.y, s.position.y, 2e-3);
        EXPECT_NEAR(p.z, s.position.z, 2e-3);
        EXPECT_NEAR(w.A.localScale().x, s.scaleX, 2e-3);
        EXPECT_EQ(w.log, s.log);
    }
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_FALSE(tween::IsTweening(w.A));
}

TEST(SequenceTest, NestedLoopsOccupyTheirWholeSlotAndStartValuesAreReadWhenReached) {
    World w;
    auto seq = tween::Sequence();
    // Two passes of 0.25 s, out and back, fill 0.5 s, so OnComplete and the callback after it are
    // both due at frame 30, in that order.
    seq.Append(tween::MoveLocalX(w.A, 10, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete(w.Note("bounced")))
        .AppendCallback(w.Note("after"))
        .Append(tween::MoveLocalY(w.A, 4, 0.5f).SetEase(Ease::Linear));
    w.RunTo(10);
    w.A.SetLocalPosition({100, 2, 0});  // by hand: the yoyo carries on from its start; Y is read later
    w.RunTo(29);
    EXPECT_TRUE(w.log.empty());
    w.RunTo(30);
    EXPECT_EQ(w.log, (std::vector<std::string>{"bounced", "after"}));
    // A yoyo with two passes ends where it started, and the 100 set by hand has no effect on that.
    EXPECT_NEAR(w.A.localPosition().x, 0, 1e-4);
    // 15 frames are half of the Y tween, so it stands halfway from 2 to 4.
    w.RunTo(45);
    EXPECT_NEAR(w.A.localPosition().y, 3, 2e-3);  // from the 2 it read when reached, not the 0 at creation
}

TEST(SequenceTest, KillingATargetKillsTheSequencesHoldingItsTweens) {
    World w;
    auto seq = tween::Sequence();
    seq.Append(tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear)).AppendCallback(w.Note("end"));
    seq.OnComplete(w.Note("seq:done"));
    w.RunTo(10);
    EXPECT_TRUE(tween::IsTweening(w.A));
    // One kill is counted, although both a sequence and the tween inside it stop.
    EXPECT_EQ(tween::Kill(w.A), 1);
    EXPECT_FALSE(tween::IsTweening(w.A));
    EXPECT_FALSE(seq.IsActive());
    const float x = w.A.localPosition().x;
    // Well past frame 60, where the tween would have ended, so a sequence that was still running
    // would have moved x and written to the log.
    w.RunTo(120);
    EXPECT_TRUE(w.log.empty());
    EXPECT_FLOAT_EQ(w.A.localPosition().x, x);
    // Being killed is not the same as completing: OnComplete doesn't run and IsComplete stays
    // false.
    EXPECT_FALSE(seq.IsComplete());
}

TEST(SequenceTest, PausingATargetPausesItsSequence) {
    World w;
    auto seq = tween::Sequence();
    seq.Append(tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear)).Append(tween::MoveLocalX(w.B, 10, 1));
    w.RunTo(30);
    EXPECT_EQ(tween::Pause(w.B), 1);  // B's tween has not started, but the sequence holds it
    w.RunTo(60);
    // Still the value from frame 30: pausing through B also holds A's tween, which was the one
    // moving.
    EXPECT_NEAR(w.A.localPosition().x, 5, 2e-3);
    EXPECT_TRUE(tween::IsTweening(w.B));
    tween::Play(w.B);
    // The 30 paused frames are added to the end, so the tween of A finishes at frame 90 rather
    // than 60.
    w.RunTo(90);
    EXPECT_NEAR(w.A.localPosition().x, 10, 2e-3);
}

TEST(SequenceTest, ATweenOnADestroyedTargetIsSkippedAndTheRestPlaysOn) {
    World w;
    auto seq = tween::Sequence();
    seq.Append(tween::MoveLocalX(w.A, 10, 0.5f).OnComplete(w.Note("a:done")))
        .Append(tween::MoveLocalX(w.B, 10, 0.5f))
        .AppendCallback(w.Note("end"));
    w.RunTo(10);
    w.rt.Destroy(w.a);
    // Frame 60 covers both half-second slots. The log must lack "a:done", since a tween whose
    // target is gone doesn't report completion, while the final callback still runs.
    w.RunTo(60);
    EXPECT_NEAR(w.B.localPosition().x, 10, 1e-4);
    EXPECT_EQ(w.log, (std::vector<std::string>{"end"}));
}

TEST(SequenceTest, RestartLoopsReplayFromTheValuesReadTheFirstTime) {
    World w;
    auto seq = tween::Sequence();
    seq.Append(tween::MoveLocalX(w.A, 10, 0.5f).SetEase(Ease::Linear).OnStart(w.Note("x:start")))
        .SetLoops(2)
        .OnComplete(w.Note("done"));
    w.RunTo(45);
    // Frame 45 is halfway through the second pass. Had the start been read again, the pass would
    // run from 10 to 10 and x would already be 10.
    EXPECT_NEAR(w.A.localPosition().x, 5, 2e-3);
    // OnStart of a nested tween runs again on each pass of the sequence.
    EXPECT_EQ(w.log, (std::vector<std::string>{"x:start", "x:start"}));
    w.RunTo(60);
    EXPECT_NEAR(w.A.localPosition().x, 10, 1e-4);
    EXPECT_EQ(w.log.back(), "done");
}

TEST(SequenceTest, ACallbackThatStartsANewSequenceOnTheSameTargetIsSafe) {
    World w;
    int swings = 0;
    // Captured by reference so that the function can call itself from its own completion callback;
    // `swing` and `swings` must stay alive while frames are run.
    std::function<void()> swing = [&] {
        auto seq = tween::Sequence();
        seq.Append(tween::RotateLocalZ(w.A, 20, 0.25f, RotateMode::Shortest))
            .Append(tween::RotateLocalZ(w.A, 340, 0.25f))
            .OnComplete([&] {
                ++swings;
                tween::Kill(w.A);  // nothing else left; harmless
                swing();
            });
    };
    swing();
    w.RunTo(120);
    // Each swing takes 0.5 s, or 30 frames, so four fit exactly into 120. A restart that lost a
    // frame would leave the count at 3. The fourth completion has just started a fifth swing,
    // which is why A is still tweening.
    EXPECT_EQ(swings, 4);
    EXPECT_TRUE(tween::IsTweening(w.A));
}

TEST(SequenceTest, ANestedSequenceKeepsItsSlotAndKillingItsTargetKillsTheOuterOne) {
    {
        World w;
        auto inner = tween::Sequence();
        inner.AppendInterval(0.25f).Append(tween::MoveLocalX(w.B, 4, 0.25f)).AppendCallback(w.Note("inner"));
        auto outer = tween::Sequence();
        outer.Append(tween::MoveLocalX(w.A, 1, 0.5f)).Append(inner).AppendCallback(w.Note("outer"));
        EXPECT_NEAR(outer.Duration(), 1.0, 1e-6);
        w.RunTo(59);
        EXPECT_TRUE(w.log.empty());  // the inner sequence fills 0.5 .. 1.0
        // B is 14/15 through its move here. A linear ease would give only about 3.73, so this also
        // relies on the default ease slowing down towards the end.
        EXPECT_GT(w.B.localPosition().x, 3.9f);
        w.RunTo(60);
        // Both callbacks fall on the same frame, and the inner sequence has to finish its own
        // before the outer one goes on.
        EXPECT_EQ(w.log, (std::vector<std::string>{"inner", "outer"}));
        EXPECT_NEAR(w.B.localPosition().x, 4, 1e-4);
    }
    // The block above destroys its world first, so two runtimes never exist side by side here;
    // tween::Sequence() isn't told which one it belongs to.
    World v;
    auto in2 = tween::Sequence();
    in2.Append(tween::MoveLocalX(v.B, 4, 1));
    auto out2 = tween::Sequence();
    out2.Append(in2).AppendCallback(v.Note("outer"));
    v.RunTo(10);
    EXPECT_TRUE(tween::IsTweening(v.B));
    // The target sits two levels down, yet the kill takes the outermost sequence with it and still
    // counts as one.
    EXPECT_EQ(tween::Kill(v.B), 1);
    v.RunTo(90);
    EXPECT_TRUE(v.log.empty());
    EXPECT_FALSE(out2.IsActive());
}

TEST(SequenceTest, ChangingANestedTweensTimingLaysTheTimelineOutAgain) {
    World w;
    auto inner = tween::Sequence();
    auto x = tween::MoveLocalX(w.A, 1, 0.5f);
    inner.Append(x);
    auto outer = tween::Sequence();
    outer.Append(inner).AppendCallback(w.Note("end"));
    EXPECT_NEAR(outer.Duration(), 0.5, 1e-6);
    // Changed after both sequences were built. The delay counts once and the loops multiply only
    // the movement: 0.25 + 2 * 0.5 = 1.25 s, which puts the end at frame 75. Both durations have
    // to follow, not just that of the direct parent.
    x.SetDelay(0.25f).SetLoops(2);
    EXPECT_NEAR(inner.Duration(), 1.25, 1e-6);
    EXPECT_NEAR(outer.Duration(), 1.25, 1e-6);
    w.RunTo(74);
    EXPECT_TRUE(w.log.empty());
    w.RunTo(75);
    EXPECT_EQ(w.log, (std::vector<std::string>{"end"}));
}

TEST(SequenceTest, ATweenGoesIntoOneSequenceOnly) {
    World w;
    LogCapture logs;
    auto t = tween::MoveLocalX(w.A, 1, 1);
    auto s1 = tween::Sequence();
    auto s2 = tween::Sequence();
    s1.Append(t);
    // Refused with a log message: the tween stays in the first sequence and the second remains
    // empty, with a duration of 0.
    s2.Append(t);
    EXPECT_EQ(logs.Count("one sequence only"), 1);
    EXPECT_NEAR(s1.Duration(), 1, 1e-6);
    EXPECT_NEAR(s2.Duration(), 0, 1e-6);
}

// ---- delayed calls ---------------------------------------------------------------------------

TEST(DelayedCallTest, FiresOnceAfterItsTimeInScaledOrRealTime) {
    // One second is 60 frames at normal speed and 120 at half speed. The pairs 59/60 and 119/120
    // pin the call to its exact frame, and the 200-frame case shows that it doesn't repeat.
    struct Case {
        const char* behaviour;
        float timeScale;
        bool unscaled;
        int frames;
        int calls;
    } cases[] = {
        {"a scaled call is not yet due a frame early", 1, false, 59, 0},
        {"a scaled call fires when its time is reached", 1, false, 60, 1},
        {"a scaled call fires once", 1, false, 200, 1},
        {"a scaled call waits out a slowed time", 0.5f, false, 119, 0},
        {"a scaled call fires in slowed time", 0.5f, false, 120, 1},
        {"a scaled call never fires while time stands still", 0, false, 300, 0},
        {"an unscaled call fires while time stands still", 0, true, 60, 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.behaviour);
        Runtime rt;
        rt.time().timeScale = c.timeScale;
        int calls = 0;
        tween::DelayedCall(
            1, [&] { ++calls; }, c.unscaled);
        rt.RunFrames(c.frames);
        EXPECT_EQ(calls, c.calls);
    }
}

TEST(DelayedCallTest, SurvivesASceneLoadUnlessItsOwnerGoesWithTheScene) {
    SceneRegistry::Register("tween-scene-a",
                            [](Runtime& rt) { rt.CreateObject("thing")->AddComponent<Recorder>("thing"); });
    SceneRegistry::Register("tween-scene-b", [](Runtime& rt) { rt.CreateObject("other"); });
    Runtime rt;
    rt.LoadSceneNow("tween-scene-a");
    std::vector<std::string> log;
    auto* owner = rt.Find("thing")->GetComponent<Recorder>();
    tween::DelayedCall(1, [&] { log.push_back("global"); });
    // Tied to a component of the scene's own object, so it has to go when the scene is replaced,
    // while the two calls without an owner carry on.
    tween::DelayedCall(owner, 1, [&] { log.push_back("owned"); });
    tween::DelayedCall(
        1, [&] { log.push_back("unscaled"); }, true);
    SceneObject* kept = rt.CreateObject("kept");
    rt.KeepAcrossLoads(kept);
    tween::MoveLocalX(kept->transform(), 10, 2).OnComplete([&] { log.push_back("kept moved"); });
    tween::MoveLocalX(rt.Find("thing")->transform(), 10, 2).OnComplete([&] { log.push_back("thing moved"); });
    // Ten frames leave the calls and moves all unfinished when the load is asked for. The 150
    // after it bring the total to 160, past the 120 that the two-second moves need.
    rt.RunFrames(10);
    rt.LoadScene("tween-scene-b");
    rt.RunFrames(150);
    EXPECT_EQ(rt.activeSceneName(), "tween-scene-b");
    // "owned" and "thing moved" are missing because their owner and target went with the first
    // scene. The two one-second calls come in the order they were made, and the kept object's move
    // ends a second later.
    EXPECT_EQ(log, (std::vector<std::string>{"global", "unscaled", "kept moved"}));
}

TEST(DelayedCallTest, KillingTheOwnerCancelsIt) {
    Runtime rt;
    SceneObject* o = rt.CreateObject("o");
    int calls = 0;
    tween::DelayedCall(o, 0.5f, [&] { ++calls; });
    EXPECT_TRUE(tween::IsTweening(o));
    tween::Kill(o);
    // The call was due at frame 30, so 60 frames would have shown it.
    rt.RunFrames(60);
    EXPECT_EQ(calls, 0);
}

// ---- shakes and punches -----------------------------------------------------------------------

struct ShakeRun {
    std::vector<Vec3> path;  // local position every frame
    Vec3 end;
};
ShakeRun RunShake(const Vec3& origin, const tween::ShakeSettings& s, Ease ease = Ease::Linear,
                  uint64_t seed = 5) {
    // Seeded before the shake is created, so that its random draws repeat from run to run. The
    // shake lasts 1 s and 60 frames are recorded, so the last entry of `path` is the finished
    // shake and equals `end`.
    Random::Seed(seed);
    Runtime rt;
    auto& t = rt.CreateObject("o")->transform();
    t.SetLocalPosition(origin);
    tween::Shake(t, 1, s).SetEase(ease);
    ShakeRun r;
    for (int i = 0; i < 60; ++i) {
        rt.Step();
        r.path.push_back(t.localPosition());
    }
    r.end = t.localPosition();
    return r;
}

TEST(ShakeTest, EveryShakeEndsExactlyAtItsOrigin) {
    // Off the whole numbers on purpose: if snapping also rounded the last frame, x would end at 3
    // instead of 3.3. The comparison is exact.
    const Vec3 origin{3.3f, -4.4f, 1.5f};
    for (bool snap : {false, true})
        for (bool fade : {false, true})
            for (Ease ease : {Ease::Linear, Ease::InExpo, Ease::OutQuad}) {
                SCOPED_TRACE(std::string("snap ") + (snap ? "on" : "off") + ", fade " +
                             (fade ? "on" : "off") + ", " + std::string(EaseName(ease)));
                auto r = RunShake(origin, {{15, 15, 0}, 90, 90, snap, fade}, ease);
                EXPECT_EQ(r.end, origin);
                float far = 0;
                for (auto& p : r.path) far = std::max(far, glm::length(p - origin));
                // Without this, a shake that never moved would pass the check on its end.
                EXPECT_GT(far, 3.0f);  // it did shake
            }
}

TEST(ShakeTest, SnappingKeepsTheShakenAxesOnWholeUnitsAndLeavesZ) {
    auto r = RunShake({0.25f, 0.75f, 1.5f}, {{20, 10, 0}, 90, 90, true, true});
    // Leaves out the last frame, which returns to the origin at 0.25 and 0.75 and so isn't on
    // whole units.
    for (size_t i = 0; i + 1 < r.path.size(); ++i) {
        EXPECT_EQ(r.path[i].x, std::round(r.path[i].x)) << i;
        EXPECT_EQ(r.path[i].y, std::round(r.path[i].y)) << i;
        EXPECT_EQ(r.path[i].z, 1.5f) << i;
    }
}

// Two runs from the same seed that differ only in the last setting, the fade.
TEST(ShakeTest, StrengthBoundsTheOffsetAndFadeOutShrinksIt) {
    const float strength = 10;
    auto full = RunShake({}, {{strength, strength, 0}, 90, 90, false, false});
    auto faded = RunShake({}, {{strength, strength, 0}, 90, 90, false, true});
    float fullLate = 0, fadedLate = 0;
    for (size_t i = 0; i < 60; ++i) {
        EXPECT_LE(glm::length(full.path[i]), strength + 1e-3f);
        if (i >= 48 && i < 59) {  // the last fifth, but not the final frame at the origin
            fullLate = std::max(fullLate, glm::length(full.path[i]));
            fadedLate = std::max(fadedLate, glm::length(faded.path[i]));
        }
    }
    // With at least four fifths of the time gone, the linear fade leaves at most a fifth of the
    // strength, 2 out of 10. The unfaded run must still exceed 5, which shows that the drop comes
    // from the fade.
    EXPECT_LE(fadedLate, strength * 0.2f + 1e-3f);
    EXPECT_GT(fullLate, strength * 0.5f);
}

TEST(ShakeTest, TheSameSeedShakesTheSameWay) {
    auto a = RunShake({}, {{5, 5, 0}, 30, 90, false, true}, Ease::Linear, 11);
    auto b = RunShake({}, {{5, 5, 0}, 30, 90, false, true}, Ease::Linear, 11);
    // A different seed has to give another path; otherwise the equality above could hold simply
    // because the seed was ignored.
    auto c = RunShake({}, {{5, 5, 0}, 30, 90, false, true}, Ease::Linear, 12);
    EXPECT_EQ(a.path, b.path);
    EXPECT_NE(a.path, c.path);
}

TEST(ShakeTest, AKilledShakeLeavesItsOffset) {
    Random::Seed(3);
    Runtime rt;
    auto& t = rt.CreateObject("o")->transform();
    tween::Shake(t, 1, 8, 10, 5, true, true);
    rt.RunFrames(14);
    tween::Kill(t);
    const Vec3 left = t.localPosition();
    // More than the 46 frames the shake had left, so one that was still alive would have moved the
    // object back to its start.
    rt.RunFrames(60);
    EXPECT_EQ(t.localPosition(), left);
    // Shows that the kill caught it away from the origin, so the equality above isn't met by a
    // finished or idle shake. It depends on the seed chosen here.
    EXPECT_GT(glm::length(left), 0.5f);
}

TEST(ShakeTest, RotationAndScaleShakesSwingAboutTheirStartAndReturn) {
    Random::Seed(9);
    Runtime rt;
    auto& t = rt.CreateObject("o")->transform();
    t.SetLocalEulerAngles({0, 0, 45});
    t.SetLocalScale(Vec3(2));
    tween::ShakeRotation(t, 1, {{0, 0, 20}, 10, 30, false, false}).SetEase(Ease::Linear);
    tween::ShakeScale(t, 1, {{0.5f, 0.5f, 0}, 10, 30, false, false}).SetEase(Ease::Linear);
    float maxTurn = 0, maxGrow = 0;
    // Stops one frame short, so the swings are measured while the shakes run and the 60th step
    // alone brings the return.
    for (int i = 0; i < 59; ++i) {
        rt.Step();
        maxTurn = std::max(maxTurn, std::fabs(DeltaAngle(45, t.localEulerAngles().z)));
        maxGrow = std::max(maxGrow, std::fabs(t.localScale().x - 2));
        EXPECT_LE(std::fabs(DeltaAngle(45, t.localEulerAngles().z)), 20.01f);
    }
    rt.Step();
    // Both must swing by more than half of their strength, 20 degrees and 0.5, so a shake that
    // barely moved doesn't pass.
    EXPECT_GT(maxTurn, 10);
    EXPECT_GT(maxGrow, 0.25f);
    EXPECT_NEAR(t.localEulerAngles().z, 45, 1e-3);
    EXPECT_EQ(t.localScale(), Vec3(2));
}

TEST(ShakeTest, APunchSpringsTowardsItsVectorFirstAndSettlesBack) {
    Runtime rt;
    auto& t = rt.CreateObject("o")->transform();
    t.SetLocalPosition({1, 1, 0});
    // Ten swings in one second take 6 frames each. The reach falls by a tenth per swing, 0.9 and
    // then 0.8, and swings against the punch are scaled by the last argument, 0.5. From y = 1 that
    // gives 2.8 at frame 6 and 0.2 at frame 12.
    tween::Punch(t, {0, 2, 0}, 1, 10, 0.5f).SetEase(Ease::Linear);
    rt.RunFrames(6);  // the first of ten swings: 90 % of the punch
    EXPECT_NEAR(t.localPosition().y, 1 + 2 * 0.9f, 1e-3);
    EXPECT_NEAR(t.localPosition().x, 1, 1e-6);
    rt.RunFrames(6);  // back past the start by half of the next swing
    EXPECT_NEAR(t.localPosition().y, 1 - 2 * 0.8f * 0.5f, 1e-3);
    // 6 + 6 + 48 makes the full 60 frames, after which the position must match the start exactly.
    rt.RunFrames(48);
    EXPECT_EQ(t.localPosition(), Vec3(1, 1, 0));
}

}  // namespace
