// Tweens and tween delayed calls are linked to the component whose code made them: one table of
// (what the maker does in its first frame, when it goes, what is left afterwards).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/testing/TweenWorld.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

double OutQuad(double x) {
    return 1 - (1 - x) * (1 - x);
}

// Runs its action in its first frame (frame 1), so whatever the action makes is made by it.
struct Maker : Cloneable<Maker> {
    std::function<void(Maker&)> action;

  protected:
    void OnFirstFrame() override {
        if (action) action(*this);
    }
};

enum class End { Destroy, SceneLoad, Never };

struct Row {
    const char* behaviour;
    // Runs in the maker's first frame; `outside` runs from the test before any frame instead.
    std::function<void(engine::testing::TweenWorld&, Maker&)> action;
    std::function<void(engine::testing::TweenWorld&, Maker&)> outside;
    End end;  // what happens to the maker after frame 10
    std::vector<std::string> log;
    double x;  // a's local x after 120 frames
};

// A 1 s move stopped when its maker goes at the end of frame 11: made in frame 1 it played ten
// frames' time, made before frame 1 eleven.
const double kStoppedAt11 = 10 * OutQuad(10 / 60.0);
const double kMadeEarlierStoppedAt11 = 10 * OutQuad(11 / 60.0);

std::vector<Row> Rows() {
    using W = engine::testing::TweenWorld;
    return {
        {"a tween's [this] callback dies with the component that made it, and the tween stops",
         [](W& w, Maker&) { tween::MoveLocalX(w.A, 10, 1).OnComplete(w.Note("complete")); },
         nullptr,
         End::Destroy,
         {},
         kStoppedAt11},
        {"the same tween plays to its end while its maker lives",
         [](W& w, Maker&) { tween::MoveLocalX(w.A, 10, 1).OnComplete(w.Note("complete")); },
         nullptr,
         End::Never,
         {"complete"},
         10},
        {"a delayed call without an owner dies with its maker at a scene load",
         [](W& w, Maker&) { tween::DelayedCall(1, w.Note("call")); },
         nullptr,
         End::SceneLoad,
         {},
         0},
        {"Unlink lets a delayed call outlive its maker",
         [](W& w, Maker&) { tween::DelayedCall(1, w.Note("call")).Unlink(); },
         nullptr,
         End::SceneLoad,
         {"call"},
         0},
        {"a tween made outside component code is linked to nothing",
         nullptr,
         [](W& w, Maker&) { tween::MoveLocalX(w.A, 10, 1).OnComplete(w.Note("complete")); },
         End::Destroy,
         {"complete"},
         10},
        {"LinkTo links a tween to a component of the caller's choice",
         nullptr,
         [](W& w, Maker& m) { tween::MoveLocalX(w.A, 10, 1).OnComplete(w.Note("complete")).LinkTo(m); },
         End::Destroy,
         {},
         kMadeEarlierStoppedAt11},
        {"a tween made in a linked tween's callback is linked to the same component",
         [](W& w, Maker&) { tween::DelayedCall(0.05f, [&w] { tween::DelayedCall(1, w.Note("inner")); }); },
         nullptr,
         End::Destroy,
         {},
         0},
        {"a tween made in a scheduled call is linked to the component that scheduled it",
         [](W& w, Maker& m) {
             m.Schedule("later", 0.05f, [&w] { tween::DelayedCall(1, w.Note("scheduled")); });
         },
         nullptr,
         End::Destroy,
         {},
         0},
        {"a sequence's callbacks die with its maker",
         [](W& w, Maker&) { tween::Sequence().AppendInterval(0.5f).AppendCallback(w.Note("sequence")); },
         nullptr,
         End::Destroy,
         {},
         0},
    };
}

TEST(TweenLinkTest, TweensAndDelayedCallsEndWithTheComponentThatMadeThem) {
    SceneRegistry::Register("tween-link-empty", [](Runtime&) {});
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.behaviour);
        engine::testing::TweenWorld w;
        auto* maker = w.rt.CreateObject("maker")->AddComponent<Maker>();
        if (row.action) maker->action = [&w, &row](Maker& m) { row.action(w, m); };
        if (row.outside) row.outside(w, *maker);
        for (int f = 1; f <= 120; ++f) {
            w.rt.Step();
            if (f != 10) continue;
            if (row.end == End::Destroy) w.rt.Destroy(&maker->object());
            if (row.end == End::SceneLoad) w.rt.LoadScene("tween-link-empty");
        }
        EXPECT_EQ(w.log, row.log);
        // The scene load takes the test objects with it; the row's x is only read when they live.
        if (row.end != End::SceneLoad) {
            EXPECT_NEAR(w.A.localPosition().x, row.x, 1e-3);
        }
    }
}

}  // namespace
