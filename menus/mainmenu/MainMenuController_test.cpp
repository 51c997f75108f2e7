/*
 * Drives the menu scene through simulated touches and checks where the carousel ends up. The tests
 * share the fixture's helpers: Open starts the menu, Settle lets the entrance pass, Drag and
 * input() act as the finger, and Frames and Seconds move time on. Timing checks count frames of
 * 1/60 second. Instance, delay and actualGame are static and outlive a scene, so it matters what
 * they hold when a test opens the menu.
 */
#include "menus/mainmenu/MainMenuController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/settings/GlobalManager.h"
#include "engine/core/Random.h"
#include "engine/effects/Animator.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupMenu.h"
#include "menus/mainmenu/MenuTestSupport.h"

namespace menus {
namespace {
using namespace engine;
using testing::MenuTest;

// A screen size in pixels with the left padding and spacing expected for it.
struct Shape {
    int w, h;
    float padding, spacing;
};

TEST_F(MenuTest, RowLayoutFollowsTheScreenShapeAndCentresSlotOne) {
    for (Shape s :
         {Shape{2160, 1080, -1060, 310}, Shape{1920, 1080, -970, 220}, Shape{1440, 1080, -970, 220}}) {
        SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
        // Each pass opens a new menu, whose controller would destroy itself if an earlier one were
        // still registered.
        MainMenuController::Instance = nullptr;
        Open(s.w, s.h);
        Settle();
        EXPECT_EQ(menu().horizontalGroup->padding().left, s.padding);
        EXPECT_EQ(menu().horizontalGroup->spacing(), s.spacing);
        // Whatever the shape, the centred character's figure stands in the middle of the screen.
        SceneObject* centre = menu().charactersContainer->GetChild(1);
        EXPECT_NEAR(centre->transform().position().x, 0, 1e-3);
        // And its neighbours one step of slot width plus spacing away, in UI units.
        const float step = (menu().charactersContainer->GetChild(2)->transform().position().x -
                            centre->transform().position().x) /
                           menu().charactersContainer->transform().lossyScale().x;
        // Slot width 750 plus spacing 220 gives 970, or 1060 on the wide screen.
        EXPECT_NEAR(step, 750 + s.spacing, 0.5);
    }
}

// Blas heads the list, so SetInitialCharacter turns it right once: the last character lands in
// slot 0 and the second in slot 2.
TEST_F(MenuTest, FirstStartCentresBlasWithTheLastCharacterOnItsLeft) {
    Open();
    Settle();
    auto container = core::CharactersContainer::Load();
    EXPECT_EQ(menu().CenteredCharacter(), "Blas");
    EXPECT_EQ(menu().charactersContainer->GetChild(0)->name, container->data.back()->characterID);
    EXPECT_EQ(menu().charactersContainer->GetChild(2)->name, container->data[1]->characterID);
    EXPECT_EQ(core::GlobalManager::actualGame, "Blas");
    // The list and the lookup hold the catalogue's own records.
    ASSERT_EQ(menu().characters.size(), container->data.size());
    // Shared pointers compare by address, so an equal copy of a record would fail here.
    for (size_t i = 0; i < container->data.size(); ++i) EXPECT_EQ(menu().characters[i], container->data[i]);
    EXPECT_EQ(core::GlobalManager::characterData.at("Leon"), container->Find("Leon"));
}

TEST_F(MenuTest, EveryFigureIsDrivenByItsCharactersIdleLoop) {
    Open();
    Settle();
    SceneObject& row = *menu().charactersContainer;
    ASSERT_GT(row.childCount(), 0);
    for (int i = 0; i < row.childCount(); ++i) {
        SceneObject* slot = row.GetChild(i);
        SCOPED_TRACE(slot->name);
        ASSERT_GT(slot->childCount(), 0);
        auto* anim = slot->GetChild(0)->GetComponent<SpriteAnimator>();
        ASSERT_TRUE(anim);
        ASSERT_TRUE(anim->controller()) << "the catalogue's path loads";
        EXPECT_EQ(anim->controller()->states.size(), 1u) << "the idle clip, one looping state";
    }
}

TEST_F(MenuTest, FlickAdvancesExactlyOneCharacterEitherWay) {
    Open();
    Settle();
    Drag(-260, 4);  // a quick push to the left: the right-hand neighbour comes in
    Seconds(2);
    EXPECT_EQ(menu().CenteredCharacter(), "Vaved");
    EXPECT_EQ(core::GlobalManager::actualGame, "Vaved");
    EXPECT_EQ(RowLocalX(), 0);
    EXPECT_FALSE(menu().isMoving);
    EXPECT_FALSE(menu().buttonsHidden);

    Drag(260, 4);
    Seconds(2);
    EXPECT_EQ(menu().CenteredCharacter(), "Blas");
    // Going right from the first character wraps round to the last.
    Drag(260, 4);
    Seconds(2);
    EXPECT_EQ(menu().CenteredCharacter(), "Pingu");
}

TEST_F(MenuTest, ButtonsLeavePastOneHundredUnitsAndComeBackAQuarterSecondAfterSettling) {
    Open();
    Settle();
    ASSERT_FALSE(menu().buttonsHidden);
    // Slowly, a pixel or two per frame: the buttons stay while the row is within 100 units.
    Vec2 p = Centre();
    input().Down(p);
    Frames(1);
    bool leftEarly = false;
    // Runs on to 140 to pass the 100 unit limit clearly; leftEarly records buttons that went while
    // the row was still within it.
    while (std::abs(RowLocalX()) <= 140) {
        p.x -= 2;
        input().Move(p);
        Frames(1);
        if (std::abs(RowLocalX()) <= 100 && menu().buttonsHidden) leftEarly = true;
    }
    EXPECT_FALSE(leftEarly);
    EXPECT_TRUE(menu().buttonsHidden);
    // Rest, then lift: the row creeps back and settles.
    Frames(3);
    // The still frames empty dir, so lifting here creeps rather than glides.
    input().Up(p);
    int settledAt = -1;
    for (int f = 0; f < 120 && settledAt < 0; ++f) {
        Frames(1);
        if (RowLocalX() == 0 && menu()._speed == 0) settledAt = f;
    }
    ASSERT_GE(settledAt, 0);
    EXPECT_EQ(menu().CenteredCharacter(), "Blas");
    Frames(14);  // 0.233 s after settling
    EXPECT_TRUE(menu().buttonsHidden);
    // Sixteen frames are about 0.267 seconds, just past the 0.25 second wait.
    Frames(2);
    EXPECT_FALSE(menu().buttonsHidden);
}

TEST_F(MenuTest, ReleaseAfterHoldingStillCreepsAtThirtyUnitsASecond) {
    Open();
    Settle();
    // The last argument holds the finger still before lifting, which empties dir. The row lies
    // left of centre, so the creep is positive.
    Drag(-300, 6, 3);
    EXPECT_EQ(menu()._speed, 30);
    const float before = RowWorldX();
    Frames(1);
    // One frame at 30 units a second moves 0.5, well under the 1.2 limit on a step.
    EXPECT_NEAR(RowWorldX() - before, 30.f / 60.f, 1e-4);
    Seconds(1);
    EXPECT_EQ(RowLocalX(), 0);
    EXPECT_EQ(menu().CenteredCharacter(), "Blas");

    Drag(300, 6, 3);
    EXPECT_EQ(menu()._speed, -30);
}

TEST_F(MenuTest, PanelsFreezeTheRowAndGiveItBackHalfASecondAfterClosing) {
    Open();
    Settle();
    auto* settings = menu().popupSettings.Get();
    ASSERT_NE(settings, nullptr);
    settings->ShowMenu();
    Frames(1);
    EXPECT_FALSE(menu().Active());
    EXPECT_FALSE(menu().touchableZone->enabled());
    Seconds(1);
    EXPECT_TRUE(menu().buttonsHidden);
    // Read once the row is frozen, so the drag that follows must leave it exactly unchanged.
    const float x = RowWorldX();
    Drag(-300, 5);
    Seconds(1);
    EXPECT_EQ(RowWorldX(), x);
    EXPECT_EQ(menu().CenteredCharacter(), "Blas");

    settings->HideMenu(true);
    // 29 frames are 0.483 seconds, short of the half-second wait; the next frame completes it.
    Frames(29);
    EXPECT_FALSE(menu().Active());
    EXPECT_TRUE(menu().buttonsHidden);
    Frames(1);
    EXPECT_TRUE(menu().Active());
    EXPECT_FALSE(menu().buttonsHidden);
    EXPECT_TRUE(menu().touchableZone->enabled());
}

TEST_F(MenuTest, APanelOpenedRightAfterAnotherClosedKeepsTheRowFrozen) {
    Open();
    Settle();
    menu().popupSettings->ShowMenu();
    Seconds(1);
    menu().popupSettings->HideMenu(true);
    Seconds(0.2);
    // Opened 0.2 seconds into the first panel's half-second wait. The pending SetActive and
    // SetGames must be cancelled, and 1.5 seconds is long enough for either to show if they were
    // not.
    menu().parentalControlMenu->ShowMenu();
    Seconds(1.5);
    EXPECT_FALSE(menu().Active());
    EXPECT_TRUE(menu().buttonsHidden);
    // Closing the gate without answering gives the row back.
    menu().parentalControlMenu->HideMenu();
    Seconds(1.5);
    EXPECT_TRUE(menu().Active());
    EXPECT_FALSE(menu().buttonsHidden);
}

TEST_F(MenuTest, ReopeningOnTheLastCharacterHasTheShorterEntrance) {
    Open();
    Frames(1);
    // OnFirstFrame records this height, so one frame has to run first.
    const float shownY = menu().charactersOriginalPos.y;
    // The first entrance takes 1 second of delay plus 0.5 of rise, so at about 0.9 the row still
    // waits below.
    Seconds(0.9);
    EXPECT_FALSE(menu().Active());
    EXPECT_LT(menu().charactersContainer->transform().localPosition().y, shownY - 100);
    Seconds(2.6);
    Drag(-260, 4);
    Seconds(2);
    ASSERT_EQ(menu().CenteredCharacter(), "Vaved");

    // Back from a game: the scene is built afresh.
    rt->LoadScene("Menu");
    Frames(1);  // the load lands at the end of this frame
    // Now 0.3 of delay and 0.5 of rise make 0.8 seconds, so the row is up and active by 0.9.
    Seconds(0.9);
    EXPECT_TRUE(menu().Active());
    EXPECT_EQ(menu().charactersContainer->transform().localPosition().y, shownY);
    EXPECT_EQ(menu().CenteredCharacter(), "Vaved");
    EXPECT_EQ(MainMenuController::delay, 0.3f);
}

TEST_F(MenuTest, RandomInputNeverLeavesTheRowStuckOrHalfShown) {
    Open();
    // A fixed seed repeats the same sequence of input in every run.
    Random::Seed(7);
    for (int burst = 0; burst < 60; ++burst) {
        const int kind = Random::Range(0, 4);
        // Along the row of figures, below the game buttons: now that games are available, a tap on a
        // button would rightly start its ceremony and leave the menu.
        Vec2 p{Random::Range(0.f, 1920.f), Random::Range(0.f, 380.f)};
        if (kind == 0) {
            input().Tap(p);
            Frames(Random::Range(1, 20));
        } else if (kind == 1) {
            Drag(Random::Range(-600.f, 600.f), Random::Range(1, 12), Random::Range(0, 4));
        } else if (kind == 2) {
            input().Down(p);
            Frames(Random::Range(1, 6));
            input().Up(p);
            Frames(1);
        } else {
            Frames(Random::Range(1, 40));
        }
    }
    // Leaves time for a last glide or creep to settle and the buttons to fly in before the state
    // is checked.
    Seconds(4);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    EXPECT_TRUE(menu().Active());
    EXPECT_EQ(RowLocalX(), 0);
    EXPECT_FALSE(menu().isMoving);
    EXPECT_EQ(menu()._speed, 0);
    EXPECT_FALSE(menu().buttonsHidden);
    for (size_t i = 0; i < menu().gamesButtons.size(); ++i) {
        const Vec3 at = menu().gamesButtons[i]->transform().position();
        EXPECT_NEAR(at.x, menu().buttonPosition[i].x, 1e-3);
        EXPECT_NEAR(at.y, menu().buttonPosition[i].y, 1e-3);
    }
    // The carousel still answers a flick.
    const std::string before = menu().CenteredCharacter();
    Drag(-260, 4);
    Seconds(2);
    EXPECT_NE(menu().CenteredCharacter(), before);
}

}  // namespace
}  // namespace menus
