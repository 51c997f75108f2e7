// The contract every game on the registry passes, without writing it again: run once for each
// registered game, from its registry entry alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "play/autoplay/Finger.h"
#include "play/registry/GameRegistry.h"
#include "play/testing/GameSceneTest.h"
#include "play/win/WinManager.h"

namespace play {
namespace {
using namespace engine;

constexpr double kPatience = 180;  // play seconds a player may take to win

struct GameContract : testing::GameSceneTest, ::testing::WithParamInterface<std::string> {
    const GameEntry& Entry() const { return *GameRegistry::Find(GetParam()); }

    // Plays with the game's player until it says won; whether it did.
    bool PlayToTheWin(GamePlayer& player, std::string& where) {
        for (int frame = 0; frame < static_cast<int>(kPatience * 60); ++frame) {
            rt->Step();
            if (player.Step() == GamePlayer::Status::Won) return true;
        }
        where = player.where();
        return false;
    }
};

TEST_P(GameContract, ItsEntryIsWholeAndItsSceneIsAGame) {
    ASSERT_NE(GameRegistry::Find(GetParam()), nullptr);
    EXPECT_EQ(GameRegistry::Incomplete(Entry()), "");
    EXPECT_EQ(SceneRegistry::KindOf(GetParam()), SceneKind::Game);
}

TEST_P(GameContract, ItsPlayerWinsItByTouchesAloneFromSeveralSeeds) {
    ASSERT_EQ(GameRegistry::Incomplete(Entry()), "");
    for (uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        ForgetRuns();
        ASSERT_TRUE(Start(GetParam(), seed));
        Finger finger(*rt);
        auto player = GameRegistry::PlayerFor(GetParam(), *rt, finger);
        ASSERT_TRUE(player);
        EXPECT_FALSE(Entry().won(*rt)) << "won before anything was touched";
        std::string where;
        ASSERT_TRUE(PlayToTheWin(*player, where)) << "stuck: " << where;
        auto* win = rt->FindObjectOfType<WinManager>();
        ASSERT_NE(win, nullptr);
        EXPECT_TRUE(win->won());
        EXPECT_TRUE(Entry().won(*rt)) << "the player says won, the game's own state does not";
        EXPECT_GE(finger.gestures(), 1) << "won without a touch";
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
