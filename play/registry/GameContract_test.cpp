// The contract every game on the registry passes, without writing it again: run once for each
// registered game, from its registry entry alone. A game's own rules stay in its room's tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "core/cloud/CloudManager.h"
#include "core/cloud/CloudServices.h"
#include "engine/audio/SoundSource.h"
#include "engine/audio/SoundSystem.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenCore.h"
#include "menus/buttons/BackButton.h"
#include "play/autoplay/Finger.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"
#include "play/testing/GameSceneTest.h"
#include "play/win/WinManager.h"
#include "services/testing/Fakes.h"

namespace play {
namespace {
using namespace engine;

constexpr double kPatience = 180;      // play seconds a player may take to win
constexpr double kReadyPatience = 30;  // play seconds until the game is laid out
constexpr double kStormSeconds = 6;    // of stray input during play
constexpr float kMinTargetUi = 90;     // UI units across, the least a small finger hits
constexpr double kCelebration = 12;    // play seconds after the win, the popup up
constexpr const char* kNextScene = "ContractNextScene";

// The four screen shapes a game must fit: 4:3, 16:9, 2:1 and 19.5:9, 1080 tall.
const Vec2 kShapes[] = {{1440, 1080}, {1920, 1080}, {2160, 1080}, {2340, 1080}};

struct GameContract : testing::GameSceneTest, ::testing::WithParamInterface<std::string> {
    services::testing::FakeAnalytics* analytics = nullptr;

    const GameEntry& Entry() const { return *GameRegistry::Find(GetParam()); }

    void SetUp() override {
        GameSceneTest::SetUp();
        if (!SceneRegistry::Find(kNextScene))
            SceneRegistry::Register(
                kNextScene, [](Runtime& r) { Camera::CreateMain(r); }, SceneKind::Test);
    }
    void BeforeLoad() override {
        auto fake = std::make_unique<services::testing::FakeAnalytics>();
        analytics = fake.get();
        rt->Service<core::CloudServices>().analytics = std::move(fake);
        core::CloudManager::isReady = true;
    }

    bool Ready() { return !Entry().ready || Entry().ready(*rt); }
    bool WaitUntilReady() {
        return RunUntil([this] { return Ready(); }, kReadyPatience);
    }

    // Plays with the game's player until it says won; whether it did.
    bool PlayToTheWin(GamePlayer& player, std::string& where) {
        for (int frame = 0; frame < static_cast<int>(kPatience * 60); ++frame) {
            rt->Step();
            if (player.Step() == GamePlayer::Status::Won) return true;
        }
        where = player.where();
        return false;
    }

    // The on-screen back buttons (the kit's, and any other shown during play).
    std::vector<TouchTarget> BackButtons() {
        std::vector<TouchTarget> out;
        for (auto* b : rt->FindObjectsOfType<menus::BackButton>())
            if (b->object().activeInHierarchy()) out.push_back(TouchTargetOf(b->object()));
        return out;
    }

    // Taps and drags at seeded random points, never on a back button (that leaves the game, which
    // is the back button's own test), a gesture every few frames for `seconds`.
    void StrayInput(uint64_t seed, double seconds) {
        std::mt19937_64 rng(seed);
        const Vec2 screen{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
        std::uniform_real_distribution<float> x(0, screen.x), y(0, screen.y);
        const auto backs = BackButtons();
        auto point = [&] {
            for (;;) {
                const Vec2 p{x(rng), y(rng)};
                const bool onBack = std::any_of(backs.begin(), backs.end(), [&](const TouchTarget& t) {
                    const Vec2 m{40, 40};  // pixels of room around it
                    return p.x >= t.min.x - m.x && p.x <= t.max.x + m.x && p.y >= t.min.y - m.y &&
                           p.y <= t.max.y + m.y;
                });
                if (!onBack) return p;
            }
        };
        const double end = rt->time().time + seconds;
        while (rt->time().time < end) {
            auto* win = rt->FindObjectOfType<WinManager>();
            if (win && win->won()) return;  // the stray input won it: nothing left to stray into
            if (rng() % 2) {
                Tap(point());
            } else {
                const Vec2 from = point(), to = point();
                Drag(from, to, 3 + static_cast<int>(rng() % 12));
            }
            for (int k = static_cast<int>(rng() % 8); k > 0; --k) rt->Step();
        }
    }

    struct Running {
        size_t tweens = 0, calls = 0, routines = 0;
    };
    Running RunningNow() {
        return {rt->Service<TweenEngine>().ActiveCount(), rt->ScheduledCallCount(), rt->RoutineCount()};
    }
    // Voices the sound backend still plays that no living source owns.
    int StrayVoices() {
        auto* backend = dynamic_cast<VirtualSoundBackend*>(&SoundSystem::Of(*rt).backend());
        if (!backend) return 0;
        int owned = 0;
        for (auto* s : rt->FindObjectsOfType<SoundSource>(true)) owned += s->isPlaying();
        return backend->VoiceCount() - owned;
    }
};

TEST_P(GameContract, ItsEntryIsWholeAndItsSceneIsAGame) {
    ASSERT_NE(GameRegistry::Find(GetParam()), nullptr);
    EXPECT_EQ(GameRegistry::Incomplete(Entry()), "");
    EXPECT_EQ(SceneRegistry::KindOf(GetParam()), SceneKind::Game);
}

TEST_P(GameContract, ItReportsItsScreenAndALevelBeginOnItsFirstFrame) {
    ASSERT_TRUE(Start(GetParam(), 2));
    EXPECT_EQ(core::CloudManager::currentScene, GetParam());
    ASSERT_NE(analytics, nullptr);
    int begins = 0;
    for (const auto& e : analytics->events())
        if (e.name == services::Analytics::EventLevelStart) {
            ++begins;
            auto it = std::find_if(e.parameters.begin(), e.parameters.end(), [](const auto& kv) {
                return kv.first == services::Analytics::ParameterLevelName;
            });
            ASSERT_NE(it, e.parameters.end());
            EXPECT_EQ(it->second, GetParam());
        }
    EXPECT_EQ(begins, 1);
}

TEST_P(GameContract, AfterAStormOfStrayTouchesItsPlayerStillWinsIt) {
    ASSERT_EQ(GameRegistry::Incomplete(Entry()), "");
    for (uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ForgetRuns();
        ASSERT_TRUE(Start(GetParam(), seed));
        EXPECT_FALSE(Entry().won(*rt)) << "won before anything was touched";
        ASSERT_TRUE(WaitUntilReady()) << "never ready to play";
        StrayInput(seed * 7919, kStormSeconds);
        ASSERT_EQ(rt->activeSceneName(), GetParam()) << "stray touches left the game";
        Finger finger(*rt);
        auto player = GameRegistry::PlayerFor(GetParam(), *rt, finger);
        ASSERT_TRUE(player);
        std::string where;
        ASSERT_TRUE(PlayToTheWin(*player, where)) << "stuck: " << where;
        auto* win = rt->FindObjectOfType<WinManager>();
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->won());
        EXPECT_TRUE(Entry().won(*rt)) << "the player says won, the game's own state does not";
    }
}

TEST_P(GameContract, ItsPlayerAloneWinsItAndWinRunsOnceThenNothingOfItIsLeftRunning) {
    // What a scene left to itself leaves running across a load (the audio manager kept for the
    // run): the measure for what the won game may leave.
    ASSERT_TRUE(Start(GetParam(), 4));
    ASSERT_TRUE(rt->LoadSceneNow(kNextScene));
    rt->Step();
    const Running rest = RunningNow();

    ForgetRuns();
    ASSERT_TRUE(Start(GetParam(), 4));
    Finger finger(*rt);
    auto player = GameRegistry::PlayerFor(GetParam(), *rt, finger);
    ASSERT_TRUE(player);
    std::string where;
    ASSERT_TRUE(PlayToTheWin(*player, where)) << "stuck: " << where;
    EXPECT_GE(finger.gestures(), 1) << "won without a touch";
    auto* win = rt->FindObjectOfType<WinManager>();
    ASSERT_NE(win, nullptr);
    Run(kCelebration);  // the celebration and the popup, the game still there behind them
    EXPECT_EQ(win->winCalls(), 1);
    EXPECT_TRUE(Entry().won(*rt));

    ASSERT_TRUE(rt->LoadSceneNow(kNextScene));
    rt->Step();
    const Running left = RunningNow();
    EXPECT_LE(left.tweens, rest.tweens) << "tweens of the game still run in the next scene";
    EXPECT_LE(left.calls, rest.calls) << "delayed calls of the game still wait in the next scene";
    EXPECT_LE(left.routines, rest.routines) << "routines of the game still run in the next scene";
    EXPECT_EQ(StrayVoices(), 0) << "a sound of the game plays on with no source";
}

TEST_P(GameContract, EveryTouchTargetLiesOnScreenAndIsBigEnoughOnEveryScreenShape) {
    for (Vec2 shape : kShapes) {
        SCOPED_TRACE(std::to_string(int(shape.x)) + "x" + std::to_string(int(shape.y)));
        ForgetRuns();
        ASSERT_TRUE(Start(GetParam(), 3, shape));
        ASSERT_TRUE(WaitUntilReady()) << "never ready to play";
        auto targets = Entry().touchTargets(*rt);
        EXPECT_FALSE(targets.empty()) << "a game with nothing to touch";
        for (const auto& b : BackButtons()) targets.push_back(b);
        for (const auto& t : targets) {
            SCOPED_TRACE(t.name);
            EXPECT_GE(t.min.x, 0);
            EXPECT_GE(t.min.y, 0);
            EXPECT_LE(t.max.x, shape.x);
            EXPECT_LE(t.max.y, shape.y);
            EXPECT_GE(UiUnits(std::min(t.size().x, t.size().y)), kMinTargetUi);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Registered, GameContract, ::testing::ValuesIn(GameRegistry::Names()),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

TEST(GameRegistryTest, EveryGameSceneIsOnTheRegistryAndNothingElseHasAPlayer) {
    for (const std::string& scene : SceneRegistry::NamesOf(SceneKind::Game))
        EXPECT_NE(GameRegistry::Find(scene), nullptr) << scene << " is a game scene with no registry entry";
    Runtime rt;
    Finger finger(rt);
    for (const char* scene : {"Menu", "Intro", "WinDemo", "PrefsStress", "NoSuchScene"})
        EXPECT_FALSE(GameRegistry::PlayerFor(scene, rt, finger)) << scene;
    EXPECT_EQ(SceneRegistry::KindOf("PrefsStress"), SceneKind::Test);
    EXPECT_EQ(SceneRegistry::KindOf("Menu"), SceneKind::Menu);
}

TEST(GameRegistryTest, TheBuiltGamesAreOnIt) {
    const auto names = GameRegistry::Names();
    for (const char* scene : {"Puzzle", "Memotest"})
        EXPECT_NE(std::find(names.begin(), names.end(), scene), names.end()) << scene;
}

}  // namespace
}  // namespace play
