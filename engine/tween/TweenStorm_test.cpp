// Many random tween operations, callbacks that kill, pause and start tweens, and targets destroyed
// under running tweens: nothing may crash or write to a destroyed object (run under the sanitizers),
// and the per-target queries must agree with what was done.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Each seed drives 600 frames of random operations on a fresh runtime. The operations run between
// steps, while the tween callbacks add more of them from inside the update. The generator is
// seeded with the loop's number, which SCOPED_TRACE prints, so a failure can be traced to its
// sequence of picks.
TEST(TweenStormTest, RandomOperationsKeepTheQueriesTrueAndNeverTouchDestroyedTargets) {
    for (unsigned seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        std::mt19937 rng(seed);
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        Runtime rt;
        std::vector<Ref<SceneObject>> objects;
        for (int i = 0; i < 8; ++i) objects.emplace_back(rt.CreateObject("o" + std::to_string(i)));
        int completions = 0;

        // The list may still hold references to destroyed objects, so up to eight random draws
        // look for a live one. Null means that all draws missed, and the caller then skips its
        // work.
        auto live = [&]() -> SceneObject* {
            for (int tries = 0; tries < 8; ++tries)
                if (SceneObject* o = objects[static_cast<size_t>(pick(8))].Get()) return o;
            return nullptr;
        };
        // Update callbacks call this again through a reference, so it has to stay in scope for as
        // long as frames are stepped.
        std::function<Tween(Transform&)> make = [&](Transform& t) -> Tween {
            // From 0 to 0.95 s in steps of 0.05, so about one tween in twenty has zero length and
            // takes the path that ends on its first update.
            const float d = 0.05f * static_cast<float>(pick(20));
            Tween tw;
            switch (pick(8)) {
                case 0:
                    tw = tween::MoveLocalX(t, static_cast<float>(pick(10)), d);
                    break;
                case 1:
                    tw = tween::Move(t, Vec3(static_cast<float>(pick(5))), d);
                    break;
                case 2:
                    tw = tween::RotateZ(t, 360, d, RotateMode::Full);
                    break;
                case 3:
                    tw = tween::Scale(t, 0.5f + static_cast<float>(pick(3)), d);
                    break;
                case 4:
                    tw = tween::Shake(t, d, 3, 20, 90, pick(2) == 0, pick(2) == 0);
                    break;
                case 5:
                    tw = tween::Punch(t, {1, 1, 0}, d);
                    break;
                case 6:
                    tw = tween::RotateLocal(t, {0, 0, -90}, d);
                    break;
                default:
                    tw = tween::DelayedCall(&t.object(), d, [&] { ++completions; });
                    break;
            }
            tw.SetEase(kAllEases[static_cast<size_t>(pick(static_cast<int>(kAllEases.size())))])
                .SetDelay(pick(3) == 0 ? 0.1f : 0.0f)
                .SetLoops(pick(4) == 0 ? 3 : 1, pick(2) ? LoopType::Yoyo : LoopType::Restart);
            return tw;
        };

        for (int frame = 0; frame < 600; ++frame) {
            const int ops = pick(4);
            for (int k = 0; k < ops; ++k) {
                SceneObject* o = live();
                if (!o) break;
                Transform& t = o->transform();
                switch (pick(9)) {
                    case 0:
                    case 1:
                        make(t).OnComplete([&] { ++completions; });
                        break;
                    case 2: {
                        // A callback that kills its own target's tweens and starts another.
                        Ref<SceneObject> ref(o);
                        // `ref` is captured by value because the local is gone when the callback
                        // runs. About one call in ten kills the very tween that is calling, then
                        // adds a new record while the engine is still walking its list.
                        make(t).OnUpdate([&, ref] {
                            if (!ref || pick(10) != 0) return;
                            tween::Kill(*ref);
                            make(ref->transform());
                        });
                        break;
                    }
                    case 3: {
                        auto seq = tween::Sequence();
                        seq.Append(make(t)).AppendCallback([&] { ++completions; }).AppendInterval(0.1f);
                        // With two targets in one sequence, a later kill or pause through either
                        // of them acts on the whole sequence.
                        if (SceneObject* other = live()) seq.Join(make(other->transform()));
                        break;
                    }
                    case 4:
                        tween::Kill(t);
                        // Holds without a step in between, since a kill marks the records finished
                        // at once.
                        EXPECT_FALSE(tween::IsTweening(t));
                        break;
                    case 5:
                        tween::Pause(t);
                        break;
                    case 6:
                        tween::Play(t);
                        break;
                    case 7:
                        if (pick(4) == 0) {
                            rt.Destroy(o);
                            objects.emplace_back(rt.CreateObject("n"));
                            // Removes the oldest entry, which need not be the object just
                            // destroyed. The list stays at eight, as `live` expects, and a dead
                            // reference can linger until it reaches the front.
                            objects.erase(objects.begin());
                        }
                        break;
                    default: {
                        // Made and paused at once: counted while paused, never applied.
                        const Vec3 before = t.localPosition();
                        make(t).Pause();
                        // True even for a zero-length tween, because a record only finishes when a
                        // step advances it, and none has run since it was made.
                        EXPECT_TRUE(tween::IsTweening(t));
                        EXPECT_EQ(t.localPosition(), before);
                        break;
                    }
                }
            }
            rt.Step();
        }
        for (auto& r : objects)
            if (r) tween::Kill(*r);
        rt.Step();
        // Guards against a run that passes only because no completion or sequence callback ever
        // fired.
        EXPECT_GT(completions, 0);
    }
}

}  // namespace
