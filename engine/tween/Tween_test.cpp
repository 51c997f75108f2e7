// Tween semantics: one table of (setup, frames advanced, expected values and callback log).
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TestScene.h"
#include "engine/testing/TweenWorld.h"

using namespace engine;
using engine::testing::Recorder;

namespace {

// Independent forms of the curves the table uses.
double RefOutQuad(double x) {
    // Mirrors the curve from its end: at x = 0.5 it gives 1 - 0.25 = 0.75. This is the ease the
    // rows expect where a tween sets none.
    return 1 - (1 - x) * (1 - x);
}
double RefInQuad(double x) {
    return x * x;
}
// At x = 0.5 this is 1 - 2.70158 * 0.125 + 1.70158 * 0.25, about 1.0877. It passes 1 before the
// end, and the overshoot row relies on that.
double RefOutBack(double x) {
    const double c1 = 1.70158;
    return 1 + (c1 + 1) * std::pow(x - 1, 3) + c1 * std::pow(x - 1, 2);
}

// The two objects and the callback log, with actions run after given frames.
struct World : engine::testing::TweenWorld {
    int counter = 0;
    // Keyed by frame number counted from 1, so an action stored under frame 0 does not run. An
    // action must not call After for the frame being run, because growing that vector would break
    // the loop over it.
    std::map<int, std::vector<std::function<void()>>> after;

    void After(int frame, std::function<void()> fn) { after[frame].push_back(std::move(fn)); }
    // Each frame steps the runtime and then runs that frame's actions, so a pause stored under
    // frame 30 keeps frame 30's values and acts from frame 31. No step comes between the last
    // frame's actions and the probe.
    void Run(int frames) {
        for (int f = 1; f <= frames; ++f) {
            rt.Step();
            for (auto& fn : after[f]) fn();
        }
    }
};

// Setup gets a fresh World before the first step, and probe reads it after the last one. Values
// are compared within a tolerance but the log exactly and in order, so an empty log also asserts
// that no noted callback ran.
struct Row {
    const char* behaviour;
    std::function<void(World&)> setup;
    int frames;
    std::function<std::vector<double>(World&)> probe;
    std::vector<double> expected;
    std::vector<std::string> log;
};

std::vector<double> LocalX(World& w) {
    return {w.A.localPosition().x};
}
std::vector<double> LocalY(World& w) {
    return {w.A.localPosition().y};
}
std::vector<double> LocalXYZ(World& w) {
    auto p = w.A.localPosition();
    return {p.x, p.y, p.z};
}
std::vector<double> ScaleOfA(World& w) {
    return {w.A.localScale().x};
}
std::vector<double> AngleZ(World& w) {
    return {w.A.eulerAngles().z};
}
// The flag becomes 1 or 0 to fit the table's lists of doubles.
std::vector<double> TweeningA(World& w) {
    return {tween::IsTweening(w.A) ? 1.0 : 0.0};
}

// A scale contest: 0.5 -> 1 over 0.2 s (default ease) and 0 over 0.7 s InQuad, made together.
double ContestAt(int frame) {
    // RefOutQuad(1 / 12) is about 0.1597, so s1 is about 0.5799. The second tween takes its start
    // after this write, not from the 0.5 set at creation.
    const double s1 = 0.5 + 0.5 * RefOutQuad((1.0 / 60) / 0.2);  // written by the first at frame 1
    // At frame 12 progress is 0.2 / 0.7, about 0.2857; its square takes about 8.2% off s1 and
    // leaves about 0.5325. At frame 42 progress reaches 1 and the result is 0.
    return s1 * (1 - RefInQuad(std::min(1.0, (frame / 60.0) / 0.7)));
}
// The creation order matters: ContestAt holds only if the shrinking tween is made last, so that it
// starts from the other's first write and its own write is the one left in each shared frame.
void Contest(World& w) {
    w.A.SetLocalScale(Vec3(0.5f));
    tween::Scale(w.A, 1.0f, 0.2f);
    tween::Scale(w.A, 0.0f, 0.7f).SetEase(Ease::InQuad);
}

// Frame 30 is a quarter of the x move (2.5) and half of the first y pass (5 * 0.75 = 3.75). Frame
// 90 is halfway back and y is 3.75 again, since the return retraces the eased curve; easing it
// afresh from 5 to 0 would give 1.25. The z of 3 shows that neither tween writes a whole vector.
void Arc(World& w) {
    w.A.SetLocalPosition({0, 0, 3});
    tween::MoveLocalX(w.A, 10, 2).SetEase(Ease::Linear);
    tween::MoveLocalY(w.A, 5, 1).SetLoops(2, LoopType::Yoyo);
}

// 1 s delay, then 0.75 s x 3 passes yoyo: the last pass ends at 3.25 s on the end value.
void DelayedYoyo(World& w) {
    // The delay ends at frame 60 and each pass takes 45 frames. Frame 135 is 30 frames into the
    // second pass, so x is 10 * (1 - 30 / 45), about 3.33. Frame 194 is one frame short of the
    // end, about 9.78, and frame 195 lands on 10.
    tween::MoveLocalX(w.A, 10, 0.75f)
        .SetEase(Ease::Linear)
        .SetDelay(1)
        .SetLoops(3, LoopType::Yoyo)
        .OnStart(w.Note("start"))
        .OnComplete(w.Note("complete"));
}

void Rise(World& w) {
    // A zero-duration drop made at creation, then a rise made in the first frame's first-frame step.
    tween::MoveLocalY(w.A, -1000, 0);
    auto* r = w.a->AddComponent<Recorder>("riser");
    // After frame 1 y is still -1000, so the rise starts from the drop's end value and has made no
    // progress yet. Frame 25 is 24 frames later, 0.4 s or half of the rise, which gives -1000 +
    // 1087.7, about 87.7 and above the target of 0.
    r->onFirstFrame = [&w](Recorder&) { tween::MoveLocalY(w.A, 0, 0.8f).SetEase(Ease::OutBack); };
}

// Moves 10 / 60 of a unit per frame, so x tells how many frames the tween really ran: 5 means 30
// frames and 7.5 means 45. The kill and pause rows depend on this.
void LinearX(World& w) {
    tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear).OnComplete(w.Note("complete"));
}

// The first turn ends at frame 60, where 360 reads back as 0, and the second is made just after
// it. At frame 90 a full turn is halfway from 0 to 360 and reads 180, while the shortest way from
// 0 to 360 is no turn at all and reads 0.
void Spin(World& w, RotateMode second) {
    tween::RotateZ(w.A, 360, 1, RotateMode::Full).SetEase(Ease::Linear);
    w.After(60, [&w, second] { tween::RotateZ(w.A, 360, 1, second).SetEase(Ease::Linear); });
}

// Up and down take 30 frames together, and the completion callback makes the next pair. The calls
// do not nest, because each one returns once its tween is made. Four entries in exactly 120 frames
// also show that no frame is lost between one pair and the next.
void Bob(World& w) {
    tween::MoveLocalY(w.A, 1, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&w] {
        w.log.push_back("bob");
        Bob(w);
    });
}

const std::vector<Row>& Rows() {
    // Built once and shared by later calls, so a setup must keep its changing state in the World
    // it is given or reset it itself.
    static const std::vector<Row> rows = {
        {"start is captured when the delay ends, not at creation",
         [](World& w) {
             // The first tween reaches 10 at frame 30, just as the second's delay ends. The second
             // then runs from 10 to 20 and is at 15 by frame 45; a start captured at creation
             // would be 0 and give 10.
             tween::MoveLocalX(w.A, 10, 0.5f).SetEase(Ease::Linear);
             tween::MoveLocalX(w.A, 20, 0.5f).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(w.Note("second"));
         },
         45,
         LocalX,
         {15},
         {"second"}},
        {"a rise made in the first frame starts from a zero-duration drop made before it",
         Rise,
         1,
         LocalY,
         {-1000},
         {}},
        {"a rise made in the first frame overshoots on its way up from the drop",
         Rise,
         25,
         LocalY,
         {-1000 + 1000 * RefOutBack(0.5)},
         {}},
        {"a zero-duration tween does nothing before the next update",
         [](World& w) { tween::MoveLocalY(w.A, 5, 0).OnComplete(w.Note("complete")); },
         0,
         LocalY,
         {0},
         {}},
        {"a zero-duration tween applies its end value and completes at the next update",
         [](World& w) { tween::MoveLocalY(w.A, 5, 0).OnComplete(w.Note("complete")); },
         1,
         LocalY,
         {5},
         {"complete"}},
        {"the later of two tweens on one property wins while both run",
         Contest,
         12,
         ScaleOfA,
         {ContestAt(12)},
         {}},
        {"the later of two tweens on one property leaves its end value", Contest, 42, ScaleOfA, {0}, {}},
        {"per-axis tweens write only their axis (arc, rising)",
         Arc,
         30,
         LocalXYZ,
         {2.5, 5 * RefOutQuad(0.5), 3},
         {}},
        {"per-axis tweens write only their axis (arc, yoyo mirrors the eased pass)",
         Arc,
         90,
         LocalXYZ,
         {7.5, 5 * RefOutQuad(0.5), 3},
         {}},
        {"per-axis tweens write only their axis (arc, landed)", Arc, 120, LocalXYZ, {10, 0, 3}, {}},
        {"a world-axis move under a scaled parent keeps the other world axes",
         [](World& w) {
             // The doubled scale puts B at (2, 2, 0) in the world. Reaching world y = 10 means a
             // local y of 5, and world x must stay 2.
             w.A.SetLocalScale(Vec3(2));
             w.b->SetParent(w.a, false);
             w.B.SetLocalPosition({1, 1, 0});
             tween::MoveY(w.B, 10, 0.5f);
         },
         30,
         [](World& w) {
             auto p = w.B.position();
             return std::vector<double>{p.x, p.y, p.z};
         },
         {2, 10, 0},
         {}},
        {"the delay holds the value before the first pass", DelayedYoyo, 59, LocalX, {0}, {}},
        {"the delay runs once, then the start callback", DelayedYoyo, 60, LocalX, {0}, {"start"}},
        {"a yoyo's second pass runs backwards", DelayedYoyo, 135, LocalX, {10 * (1 - 0.5 / 0.75)}, {"start"}},
        {"an odd yoyo count has not completed a frame before its end",
         DelayedYoyo,
         194,
         LocalX,
         {10 * (1 - (1.0 / 60) / 0.75)},
         {"start"}},
        {"an odd yoyo count completes on the end value",
         DelayedYoyo,
         195,
         LocalX,
         {10},
         {"start", "complete"}},
        {"an even yoyo count completes on the start value, once",
         [](World& w) {
             // Four passes of 30 frames end at frame 120. The 30 frames after that would show a
             // second completion in the log.
             tween::MoveLocalX(w.A, 10, 0.5f).SetLoops(4, LoopType::Yoyo).OnComplete(w.Note("complete"));
         },
         150,
         LocalX,
         {0},
         {"complete"}},
        {"restart loops replay from the start",
         [](World& w) {
             // Frame 45 is halfway through the second pass, so x is 5 again, and completion is not
             // due until frame 60.
             tween::MoveLocalX(w.A, 10, 0.5f)
                 .SetEase(Ease::Linear)
                 .SetLoops(2)
                 .OnComplete(w.Note("complete"));
         },
         45,
         LocalX,
         {5},
         {}},
        {"endless loops never complete",
         [](World& w) {
             // A count of -1 repeats without end: 600 frames hold 100 passes of 0.1 s, and the
             // tween is still active with nothing logged.
             tween::MoveLocalX(w.A, 10, 0.1f).SetLoops(-1, LoopType::Yoyo).OnComplete(w.Note("complete"));
         },
         600,
         TweeningA,
         {1},
         {}},
        {"the update callback runs once per update, the last one with the end value",
         [](World& w) {
             // The completion callback logs the count it finds. A value of 60 means the last
             // update callback ran before it, and the count still being 60 at frame 120 means
             // updates stopped there.
             tween::MoveLocalX(w.A, 10, 1).OnUpdate([&w] { ++w.counter; }).OnComplete([&w] {
                 w.log.push_back("complete at " + std::to_string(w.counter));
             });
         },
         120,
         [](World& w) {
             return std::vector<double>{double(w.counter), w.A.localPosition().x};
         },
         {60, 10},
         {"complete at 60"}},
        {"a world rotation under a turned parent reaches its world angle",
         [](World& w) {
             // With the parent turned by 90, a world angle of 180 is a local angle of 90. The
             // probe reads both, so a tween that wrote its goal as a local angle would fail.
             w.A.SetEulerAngles({0, 0, 90});
             w.b->SetParent(w.a, false);
             tween::Rotate(w.B, {0, 0, 180}, 0.5f);
         },
         30,
         [](World& w) {
             return std::vector<double>{w.B.eulerAngles().z, w.B.localEulerAngles().z};
         },
         {180, 90},
         {}},
        {"a tween left alone completes", LinearX, 90, LocalX, {10}, {"complete"}},
        {"kill leaves the value where it is and never completes",
         [](World& w) {
             LinearX(w);
             w.After(30, [&w] { tween::Kill(w.A); });
         },
         90,
         LocalX,
         {5},
         {}},
        {"pause holds the value and the clock; play resumes",
         [](World& w) {
             // Frames 31 to 60 do not count. Frame 75 is therefore the 45th running frame and x is
             // 7.5; without the pause it would be 10 already.
             LinearX(w);
             w.After(30, [&w] { tween::Pause(w.A); });
             w.After(60, [&w] { tween::Play(w.A); });
         },
         75,
         LocalX,
         {7.5},
         {}},
        {"a resumed tween completes late by the paused time",
         [](World& w) {
             LinearX(w);
             w.After(30, [&w] { tween::Pause(w.A); });
             w.After(60, [&w] { tween::Play(w.A); });
         },
         90,
         LocalX,
         {10},
         {"complete"}},
        {"a paused delay does not run down",
         [](World& w) {
             // Fifteen of the delay's 30 frames pass before the pause, and the other fifteen run
             // from frame 46 to 60. At frame 75 the move has run 15 frames and x is 2.5; a delay
             // that ran down while paused would give 7.5.
             tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear).SetDelay(0.5f).OnStart(w.Note("start"));
             w.After(15, [&w] { tween::Pause(w.A); });
             w.After(45, [&w] { tween::Play(w.A); });
         },
         75,
         LocalX,
         {2.5},
         {"start"}},
        {"a paused tween stays paused when a new tween starts on its target",
         [](World& w) {
             LinearX(w);
             w.After(30, [&w] {
                 // Pausing comes before the new tween is made, as it acts on the tweens the target
                 // has at that moment. The move stays at 5 while the scale goes from 1 to 2 and
                 // completes.
                 tween::Pause(w.A);
                 tween::Scale(w.A, 2.0f, 0.5f).SetEase(Ease::Linear).OnComplete(w.Note("scaled"));
             });
         },
         90,
         [](World& w) {
             return std::vector<double>{w.A.localPosition().x, w.A.localScale().x};
         },
         {5, 2},
         {"scaled"}},
        {"is-tweening counts a tween still in its delay",
         [](World& w) { tween::MoveLocalX(w.A, 10, 1).SetDelay(5); },
         10,
         TweeningA,
         {1},
         {}},
        {"is-tweening counts a paused tween",
         [](World& w) {
             tween::MoveLocalX(w.A, 10, 1);
             // Unpaused, this tween would have ended at frame 60, so being active at frame 100 is
             // due to the pause.
             w.After(5, [&w] { tween::Pause(w.A); });
         },
         100,
         TweeningA,
         {1},
         {}},
        {"is-tweening ends with completion",
         [](World& w) { tween::MoveLocalX(w.A, 10, 0.5f); },
         30,
         TweeningA,
         {0},
         {}},
        {"is-tweening ends with kill",
         [](World& w) {
             tween::MoveLocalX(w.A, 10, 1).SetDelay(1);
             // Runs after the row's last step, so the probe shows that a kill counts at once,
             // without another update.
             w.After(5, [&w] { tween::Kill(w.A); });
         },
         5,
         TweeningA,
         {0},
         {}},
        {"is-tweening is per target", [](World& w) { tween::MoveLocalX(w.B, 10, 1); }, 5, TweeningA, {0}, {}},
        {"a full 360 spin reads back as 0", [](World& w) { Spin(w, RotateMode::Full); }, 60, AngleZ, {0}, {}},
        {"a second full 360 spin turns again",
         [](World& w) { Spin(w, RotateMode::Full); },
         90,
         AngleZ,
         {180},
         {}},
        {"a shortest-way turn to the same angle stays put",
         [](World& w) { Spin(w, RotateMode::Shortest); },
         90,
         AngleZ,
         {0},
         {}},
        {"a full rotation travels the whole signed difference from the angle read back",
         [](World& w) {
             // The difference is taken from 30, so it is 720 and a quarter of it gives 210.
             // Counted from the 390 that was set, it would be 360 and give 120.
             w.A.SetEulerAngles({0, 0, 30 + 360});  // reads back as 30
             tween::RotateZ(w.A, 30 + 720, 1, RotateMode::Full).SetEase(Ease::Linear);
         },
         15,
         AngleZ,
         {30 + 720 * 0.25},
         {}},
        {"the shortest way crosses 0 degrees",
         [](World& w) {
             // The shortest way from 350 to 10 is +20. Three quarters of it is +15, which makes
             // 365 and reads back as 5.
             w.A.SetEulerAngles({0, 0, 350});
             tween::RotateZ(w.A, 10, 1, RotateMode::Shortest).SetEase(Ease::Linear);
         },
         45,
         AngleZ,
         {5},
         {}},
        {"a negative full rotation turns backwards",
         [](World& w) {
             tween::RotateLocal(w.A, {0, 0, -720}, 1, RotateMode::Full).SetEase(Ease::Linear);
         },
         15,
         AngleZ,
         {180},
         {}},
        {"a shake ends exactly where it began",
         [](World& w) {
             // The start is away from the origin, so a shake that settled on zero instead of its
             // starting point would fail.
             w.A.SetLocalPosition({3.3f, 4.4f, 1});
             tween::Shake(w.A, 1, 15, 90, 90, true, false);
         },
         60,
         LocalXYZ,
         {3.3f, 4.4f, 1},
         {}},
        {"callbacks may restart tweens on their own target",
         Bob,
         120,
         LocalY,
         {0},
         {"bob", "bob", "bob", "bob"}},
        {"a callback that kills its own target's tweens stops them all",
         [](World& w) {
             // The limit is just under 5 to allow for float rounding, so the kill comes in frame
             // 30. The scale tween was made later and has not been updated in that frame, so it
             // keeps frame 29's value, 1 + 2 * 29 / 60, about 1.967.
             tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear).OnUpdate([&w] {
                 if (w.A.localPosition().x >= 4.99f) tween::Kill(w.A);
             });
             tween::Scale(w.A, 3.0f, 1).SetEase(Ease::Linear).OnComplete(w.Note("scaled"));
         },
         60,
         [](World& w) {
             return std::vector<double>{w.A.localPosition().x, w.A.localScale().x};
         },
         {5, 1 + 2 * 29 / 60.0},
         {}},
        {"a tween whose target is destroyed ends quietly",
         [](World& w) {
             tween::MoveLocalX(w.A, 10, 1).OnComplete(w.Note("complete"));
             tween::MoveLocalX(w.B, 10, 1).SetDelay(0.5f);
             // Only the tween on A goes, without its completion callback. The one on B has run 40
             // frames past its delay by frame 70, so x is 10 * (1 - 1 / 9), about 8.89.
             w.After(10, [&w] { w.rt.Destroy(w.a); });
         },
         70,
         [](World& w) {
             return std::vector<double>{double(tween::Engine().ActiveCount()), w.B.localPosition().x};
         },
         {1, 10 * RefOutQuad(70 / 60.0 - 0.5)},
         {}},
        {"unscaled tweens ignore the time scale",
         [](World& w) {
             // Thirty frames count as 0.25 s for the scaled tween and 0.5 s for the unscaled one,
             // hence 2.5 and 5.
             w.rt.time().timeScale = 0.5f;
             tween::MoveLocalX(w.A, 10, 1).SetEase(Ease::Linear);
             tween::MoveLocalX(w.B, 10, 1).SetEase(Ease::Linear).SetUnscaled();
         },
         30,
         [](World& w) {
             return std::vector<double>{w.A.localPosition().x, w.B.localPosition().x};
         },
         {2.5, 5},
         {}},
        {"a value tween hands every value to its setter",
         [](World& w) {
             tween::Value(1, 0, 1, [&w](float v) { w.A.SetLocalPosition({v, 0, 0}); }).SetEase(Ease::Linear);
         },
         15,
         LocalX,
         {0.75},
         {}},
        {"a colour goes through a getter and setter",
         [](World& w) {
             static Color c;
             // The static outlives the World, so it is reset here before each use.
             c = Color::White();
             tween::To(
                 w.a, [] { return c; },
                 [&w](const Color& v) {
                     // Red and alpha are copied into x and y for the probe. Halfway, red has gone
                     // from 1 to 0.5 and alpha from 1 to 0.75.
                     c = v;
                     w.A.SetLocalPosition({v.r, v.a, 0});
                 },
                 Color{0, 0, 0, 0.5f}, 1)
                 .SetEase(Ease::Linear);
         },
         30,
         [](World& w) {
             return std::vector<double>{w.A.localPosition().x, w.A.localPosition().y};
         },
         {0.5, 0.75},
         {}},
    };
    return rows;
}

TEST(TweenSemanticsTest, Table) {
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.behaviour);
        World w;
        row.setup(w);
        w.Run(row.frames);
        const auto got = row.probe(w);
        // The loop below indexes expected by the size of got, so the sizes must match first. A
        // mismatch ends the whole test, and the rows after it do not run.
        ASSERT_EQ(got.size(), row.expected.size());
        for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], row.expected[i], 2e-3) << "value " << i;
        EXPECT_EQ(w.log, row.log);
    }
}

// Sees the frame's tween results from late steps but not from per-frame steps.
class PhaseWatcher : public Component {
  public:
    std::vector<float> onFrame, onLate;

  protected:
    void OnFrame() override { onFrame.push_back(transform().localPosition().x); }
    void OnLateFrame() override { onLate.push_back(transform().localPosition().x); }
};

TEST(TweenEngineTest, TweensUpdateAfterPerFrameStepsAndBeforeLateSteps) {
    Runtime rt;
    SceneObject* o = rt.CreateObject("o");
    auto* watcher = o->AddComponent<PhaseWatcher>();
    // One unit per frame makes x a count of tween updates: in frame 30 the per-frame step still
    // sees 29 and the late step sees 30.
    tween::MoveLocalX(o->transform(), 60, 1).SetEase(Ease::Linear);
    rt.RunFrames(30);
    ASSERT_EQ(watcher->onFrame.size(), 30u);
    EXPECT_NEAR(watcher->onFrame.back(), 29, 1e-3);
    EXPECT_NEAR(watcher->onLate.back(), 30, 1e-3);
}

TEST(TweenEngineTest, EachRuntimeHasItsOwnEngineAndDefaultEase) {
    {
        // The inner scope destroys this runtime, with its changed ease and a tween still active,
        // before the next one is made. Halfway, Linear gives 5 and the default gives 7.5, so a
        // leaked setting would show.
        Runtime rt;
        rt.Service<TweenEngine>().defaultEase = Ease::Linear;
        auto& t = rt.CreateObject("o")->transform();
        tween::MoveLocalX(t, 10, 1);
        rt.RunFrames(30);
        EXPECT_NEAR(t.localPosition().x, 5, 1e-3);
        EXPECT_EQ(rt.Service<TweenEngine>().ActiveCount(), 1u);
    }
    Runtime rt;
    EXPECT_EQ(rt.Service<TweenEngine>().ActiveCount(), 0u);
    auto& t = rt.CreateObject("o")->transform();
    tween::MoveLocalX(t, 10, 1);
    rt.RunFrames(30);
    EXPECT_NEAR(t.localPosition().x, 7.5, 1e-3);  // OutQuad again
}

TEST(TweenEngineTest, HandlesControlOneTweenAndIgnoreCallsOnceEnded) {
    Runtime rt;
    auto& t = rt.CreateObject("o")->transform();
    auto x = tween::MoveLocalX(t, 10, 1).SetEase(Ease::Linear);
    auto y = tween::MoveLocalY(t, 10, 1).SetEase(Ease::Linear);
    rt.RunFrames(30);
    // From here x stays at 5 while y runs on to 10, which shows that a handle reaches its own
    // tween and not the others on the target. A paused tween is still active but not playing.
    x.Pause();
    EXPECT_TRUE(x.IsActive());
    EXPECT_FALSE(x.IsPlaying());
    rt.RunFrames(30);
    EXPECT_NEAR(t.localPosition().x, 5, 1e-3);
    EXPECT_NEAR(t.localPosition().y, 10, 1e-3);
    EXPECT_TRUE(y.IsComplete());
    x.Play();
    rt.RunFrames(15);
    EXPECT_NEAR(t.localPosition().x, 7.5, 1e-3);
    // A killed tween is neither active nor complete, unlike y, which ran to its end. The 60 frames
    // at the end of the test confirm that x stays at 7.5.
    x.Kill();
    EXPECT_FALSE(x.IsActive());
    EXPECT_FALSE(x.IsComplete());
    y.SetLoops(5).Kill();  // ended: harmless
    // A handle with no tween behind it takes the same calls and does nothing.
    Tween none;
    none.SetEase(Ease::InBack).Kill();
    EXPECT_FALSE(none.IsActive());
    rt.RunFrames(60);
    EXPECT_NEAR(t.localPosition().x, 7.5, 1e-3);
}

}  // namespace
