#pragma once
// The fixture for a game scene's tests: a fresh run of every registered game (their run state
// forgotten, the audio manager gone), the real scene started with a seed at a screen size, the
// screen point of a world or UI object, and press, slide, lift, drag and tap one frame at a time.
//
//   struct MyGameTest : play::testing::GameSceneTest {};
//   TEST_F(MyGameTest, ...) {
//       ASSERT_TRUE(Start("MyGame", /*seed*/ 3));
//       Tap(ScreenOf(Manager<MyManager>().someObject()));
//       EXPECT_EQ(Manager<MyManager>().SoundCount("fx_right"), 1);
//   }
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace play::testing {

struct GameSceneTest : core::testing::CoreTest {
    static constexpr engine::Vec2 kScreen{1280, 720};
    std::unique_ptr<engine::Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        GameRegistry::ForgetRuns();
    }
    void TearDown() override {
        rt.reset();
        core::AudioManager::Reset();
        GameRegistry::ForgetRuns();
        CoreTest::TearDown();
    }

    // A new runtime at `screen` pixels, `scene` loaded from the seed and its first frame run.
    // The run state of the games stays as it is (a second game of the same run); ForgetRuns() for
    // a fresh one.
    bool Start(const std::string& scene, uint64_t seed = 1, engine::Vec2 screen = kScreen) {
        rt.reset();
        engine::Random::Seed(seed);
        rt = std::make_unique<engine::Runtime>();
        rt->Service<engine::Screen>().SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        BeforeLoad();
        if (!rt->LoadSceneNow(scene)) return false;
        rt->Step();
        return true;
    }
    static void ForgetRuns() { GameRegistry::ForgetRuns(); }
    // Called on the new runtime before the scene loads (services a test wants in place).
    virtual void BeforeLoad() {}

    engine::ScriptedInput& in() { return rt->Service<engine::InputSystem>().Scripted(); }
    template <class T>
    T& Manager() {
        T* t = rt->FindObjectOfType<T>();
        EXPECT_NE(t, nullptr) << "no such manager in " << rt->activeSceneName();
        return *t;
    }

    // The screen pixel over a world point, through the main camera.
    engine::Vec2 ScreenOf(const engine::Vec3& world) const {
        const engine::Camera* cam = engine::Camera::MainOf(*rt);
        if (!cam) return {0, 0};
        const engine::Vec3 s = cam->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // The middle of a UI object's rectangle, or the screen point over an object's position.
    engine::Vec2 ScreenOf(const engine::SceneObject& o) const {
        if (o.GetComponent<engine::ui::RectTransform>()) {
            const TouchTarget t = TouchTargetOf(o);
            return (t.min + t.max) * 0.5f;
        }
        return ScreenOf(o.transform().position());
    }

    // One frame each: the finger goes down, moves, comes up.
    void Press(engine::Vec2 at) {
        in().Down(at);
        rt->Step();
    }
    void Move(engine::Vec2 to) {
        in().Move(to);
        rt->Step();
    }
    void Lift(engine::Vec2 at) {
        in().Up(at);
        rt->Step();
    }
    // Press at `from`, slide to `to` over `steps` frames, lift there.
    void Drag(engine::Vec2 from, engine::Vec2 to, int steps = 10) {
        Press(from);
        for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / steps));
        Lift(to);
    }
    // Down and up two frames apart, as a child's tap.
    void Tap(engine::Vec2 at) {
        Press(at);
        rt->Step();
        Lift(at);
    }
    void Run(double seconds) { rt->RunSeconds(seconds); }
    // Frames until `done` holds, at most `seconds` of play; whether it came.
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        const double end = rt->time().time + seconds;
        while (!done()) {
            if (rt->time().time >= end) return false;
            rt->Step();
        }
        return true;
    }
};

}  // namespace play::testing
