/*
 * Runs MenuAutoplay against the real menu and intro scenes, one look per frame, until it stops
 * reporting Running. The tests that reach a game first register an empty scene under the name they
 * give that game, so arrival can be told from the scene or the status alone. The flick and tap
 * counts then show which way the player went.
 */
#include "app/autoplay/MenuAutoplay.h"

#include <gtest/gtest.h>

#include "core/settings/GlobalManager.h"
#include "engine/core/Preferences.h"
#include "menus/mainmenu/MenuTestSupport.h"

namespace app {
namespace {
using namespace engine;
using menus::testing::MenuTest;

struct AutoplayTest : MenuTest {
    // The frame runs before the look, as Step() expects. The default cap of 2400 frames is 40 s at
    // 60 frames a second, below kPatience, so a run that hangs ends as Running rather than Stuck.
    MenuAutoplay::Status Play(MenuAutoplay& a, int maxFrames = 60 * 40) {
        MenuAutoplay::Status s = MenuAutoplay::Status::Running;
        for (int f = 0; f < maxFrames && s == MenuAutoplay::Status::Running; ++f) {
            Frames(1);
            s = a.Step();
        }
        return s;
    }
};

TEST_F(AutoplayTest, FlicksTheCharacterInAndGoesThroughTheCeremony) {
    SceneRegistry::Register("AutoplayTestGame", [](Runtime& r) { r.CreateObject("AutoplayTestRoot"); });
    // Available but not yet opened, which is what brings up the ribbon and the ceremony.
    auto game = Game("vine");
    game->SetMeAsAvailable();
    game->gameName = "AutoplayTestGame";
    Open();
    MenuAutoplay autoplay(*rt, "vine");
    EXPECT_EQ(autoplay.character(), "Ridade");
    EXPECT_EQ(autoplay.gameIndex(), 0);
    EXPECT_EQ(Play(autoplay), MenuAutoplay::Status::Reached);
    EXPECT_EQ(rt->activeSceneName(), "AutoplayTestGame");
    // Ridade stands two places to the right of Blas: two flicks, one tap on the ribbon.
    EXPECT_EQ(autoplay.flicks(), 2);
    EXPECT_EQ(autoplay.taps(), 1);
    EXPECT_EQ(core::GlobalManager::actualGame, "Ridade");
    EXPECT_EQ(Preferences::GetInt("opened_vine"), 1);
}

TEST_F(AutoplayTest, AnOpenedGameIsStartedFromItsButtonTheShorterWayRound) {
    SceneRegistry::Register("AutoplayTestGame", [](Runtime& r) { r.CreateObject("AutoplayTestRoot"); });
    auto game = Game("clean");  // the last character's: one flick to the right
    game->SetMeAsAvailable();
    game->SetGameAsOpen();
    game->gameName = "AutoplayTestGame";
    Open();
    // Named by its scene here, not its identifier; the constructor takes either.
    MenuAutoplay autoplay(*rt, "AutoplayTestGame");
    EXPECT_EQ(Play(autoplay), MenuAutoplay::Status::Reached);
    EXPECT_EQ(autoplay.flicks(), 1);
    EXPECT_EQ(autoplay.taps(), 1);
    EXPECT_EQ(rt->Find("UnlockScreen"), nullptr);  // no ceremony for an opened game
}

TEST_F(AutoplayTest, StartsFromTheIntroTurningTheParentsPagesOnAFirstRun) {
    SceneRegistry::Register("AutoplayTestGame", [](Runtime& r) { r.CreateObject("AutoplayTestRoot"); });
    auto game = Game("balloons");
    game->SetMeAsAvailable();
    game->SetGameAsOpen();
    game->gameName = "AutoplayTestGame";
    // A runtime built by hand instead of through Open(), because this run begins at the intro. The
    // screen size and UI system are in place before the scene loads.
    rt = std::make_unique<Runtime>();
    rt->Service<Screen>().SetSize(1920, 1080);
    rt->Service<ui::UiSystem>();
    ASSERT_TRUE(rt->LoadSceneNow("Intro"));
    MenuAutoplay autoplay(*rt, "balloons");
    EXPECT_EQ(Play(autoplay), MenuAutoplay::Status::Reached);
    EXPECT_GE(autoplay.taps(), 2);  // the intro's start button, then the game's
}

TEST_F(AutoplayTest, AnUnknownGameIsStuckAtOnce) {
    Open();
    MenuAutoplay autoplay(*rt, "no_such_game");
    // One look is enough, with no frame run before it.
    EXPECT_EQ(autoplay.Step(), MenuAutoplay::Status::Stuck);
    EXPECT_EQ(autoplay.where(), "no such game");
}

}  // namespace
}  // namespace app
