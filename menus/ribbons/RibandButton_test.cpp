/*
 * Plays the real menu scene with scripted fingers and simulated time, and checks the ribbons, the
 * ceremony they start and the exit panel's answer to the back key. Most tests first shape the
 * "balloons" record, then open the menu, let the entrance finish and act on the first game button.
 * That order matters, because a ribbon reads the record when it is drawn. Scenes registered by the
 * tests stand for games, and a game's name is also the name of its scene. Later tests add seeded
 * random input to look for states that a fixed script would not reach.
 */
#include "menus/ribbons/RibandButton.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Random.h"
#include "menus/exit/PopupClose.h"
#include "menus/mainmenu/MenuTestSupport.h"
#include "menus/ribbons/UnlockGameManager.h"

namespace menus {
namespace {
using namespace engine;
using testing::MenuTest;

// A day and month of zero mean that there is no date.
struct DateCase {
    const char* lang;
    int day, month;
    const char* inner;
};

// Covers the word order, the joining words and the marks of each language, including the Spanish
// opening mark and the French no-break space.
TEST_F(MenuTest, LaunchDatesReadInEachLanguagesOwnForm) {
    for (DateCase c :
         {DateCase{"en", 24, 12, "December 24!"}, DateCase{"es", 24, 12, "¡24 de diciembre!"},
          DateCase{"pt", 24, 12, "24 de dezembro!"}, DateCase{"fr", 24, 12, "24 décembre\u00a0!"},
          DateCase{"ru", 24, 12, "24 декабря!"}, DateCase{"zn", 24, 12, "12月24日!"},
          DateCase{"en", 0, 0, "Coming soon!"}, DateCase{"es", 0, 0, "¡Muy pronto!"}}) {
        SCOPED_TRACE(c.lang);
        Language(c.lang);
        EXPECT_EQ(NotAvailableInnerText(c.day, c.month, c.lang), c.inner);
    }
}

// Expected look of one ribbon; the date matters only when the game is not available.
struct RibbonCase {
    const char* lang;
    bool available;
    int day, month;
    const char* outer;
    const char* inner;
};

// Each case opens a fresh menu, since the ribbon takes its language and state when it is drawn.
TEST_F(MenuTest, RibbonsShowEachStateInEnglishAndSpanish) {
    // A game counts as available only if its scene exists, so the scene is registered before the
    // record is switched on.
    SceneRegistry::Register("MenuTestGame", [](Runtime& r) { r.CreateObject("TestGameRoot"); });
    for (RibbonCase c : {RibbonCase{"en", true, 0, 0, "Tap to open", "New game!"},
                         RibbonCase{"es", true, 0, 0, "Toca para abrir", "¡Juego nuevo!"},
                         RibbonCase{"en", false, 24, 12, "Coming on", "December 24!"},
                         RibbonCase{"es", false, 24, 12, "Llega el", "¡24 de diciembre!"},
                         RibbonCase{"en", false, 0, 0, "", "Coming soon!"},
                         RibbonCase{"es", false, 0, 0, "", "¡Muy pronto!"}}) {
        SCOPED_TRACE(std::string(c.lang) + (c.available ? " available" : " not available"));
        Language(c.lang);
        auto game = Game("balloons");
        game->gameName = "MenuTestGame";
        if (c.available)
            game->SetMeAsAvailable();
        else
            game->SetMeAsLocked();
        game->launchDate = {c.day, c.month};
        // The previous case's menu is still recorded here; clearing it keeps the new scene from
        // meeting an old controller.
        MainMenuController::Instance = nullptr;
        Open();
        Settle();
        auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
        ASSERT_NE(r, nullptr);
        EXPECT_TRUE(r->Covering());
        EXPECT_EQ(r->textOutside->text, c.outer);
        EXPECT_EQ(r->textInside->text, c.inner);
        EXPECT_EQ(r->textOutside->color, c.available ? r->textColorFree : r->textColorNotAvailable);
        EXPECT_EQ(r->myParticles->activeSelf(), c.available);
        EXPECT_EQ(r->myImage->spriteName(), c.available ? "riband_0" : "riband_2");
        // In both states the game button stays off: even an available game has to go through the
        // ceremony first.
        EXPECT_FALSE(r->gameButton->enabled());
        // Tapping a ribbon of a game that cannot be played does nothing.
        if (!c.available) {
            // Calls the handler directly, so the refusal is shown to come from ButtonClick itself
            // and not from a tap that missed.
            r->ButtonClick();
            Frames(2);
            EXPECT_FALSE(r->UnlockScreen->object().activeSelf());
        }
    }
}

// Checks each event just before and just after its moment, so a shift of the timeline in either
// direction fails. The flag is saved at about 1 second, long before the game loads at about 7.5,
// so leaving early does not lose it.
TEST_F(MenuTest, CeremonyRunsItsTimelineSavesTheFlagFirstAndFadesOverTheGame) {
    SceneRegistry::Register("MenuTestGame", [](Runtime& r) { r.CreateObject("TestGameRoot"); });
    auto game = Game("balloons");
    game->SetMeAsAvailable();
    game->gameName = "MenuTestGame";
    Open();
    Settle();
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    UnlockGameManager* u = r->UnlockScreen.Get();
    ASSERT_TRUE(r->Covering());
    // A real tap on the band.
    input().Tap(ScreenOf(r->object()));
    Frames(2);
    ASSERT_TRUE(u->object().activeSelf());
    EXPECT_FALSE(menu().touchableZone->enabled());
    // Two frames have run since the tap was queued; going back one puts zero at the frame that
    // handled it.
    const double t0 = rt->time().time - 1.0 / 60;  // the tap's frame
    // Runs frames until s seconds after the tap. The small tolerance keeps rounding from adding a
    // frame, and as time only moves forward the calls must come in rising order.
    auto at = [&](double s) {
        while (rt->time().time < t0 + s - 1e-6) Frames(1);
    };
    // Taps during the ceremony start nothing more.
    input().Tap(ScreenOf(r->object()));
    // The save is scheduled for 1 second; 0.95 and 1.05 lie three frames to either side of it.
    at(0.95);
    EXPECT_FALSE(game->isOpened);
    EXPECT_EQ(Preferences::GetInt("opened_balloons"), 0);
    at(1.05);
    EXPECT_TRUE(game->isOpened);
    EXPECT_EQ(Preferences::GetInt("opened_balloons"), 1);
    EXPECT_FALSE(r->Covering());
    at(3.2);
    // The whole lock disappears between 3.2 and 3.3 seconds.
    EXPECT_TRUE(u->lockIcon->GetComponent<ui::Image>()->enabled());
    at(3.3);
    EXPECT_FALSE(u->lockIcon->GetComponent<ui::Image>()->enabled());
    at(7.4);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    at(7.5);
    EXPECT_EQ(rt->activeSceneName(), "MenuTestGame");
    // The overlay came along and fades out over the game.
    ASSERT_NE(rt->Find("UnlockScreen"), nullptr);
    EXPECT_NE(rt->Find("TestGameRoot"), nullptr);
    // By now the overlay is almost transparent but may still exist; its object must be gone at
    // 9.6.
    at(9.0);
    EXPECT_LT(u->back->alpha(), 0.05f);
    at(9.6);
    EXPECT_EQ(rt->Find("UnlockScreen"), nullptr);
    EXPECT_EQ(rt->activeSceneName(), "MenuTestGame");

    // Back in the menu the game's ribbon is gone for good.
    rt->LoadScene("Menu");
    // LoadScene only asks for the change; the frame carries it out, and menu() then returns the
    // new controller.
    Frames(1);
    Seconds(2.5);
    auto* again = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    EXPECT_FALSE(again->Covering());
    EXPECT_TRUE(again->gameButton->enabled());
}

// Being switched on is not enough without a scene: the ribbon promises no date, the tap starts no
// ceremony and the menu stays usable.
TEST_F(MenuTest, AGameSwitchedOnWithoutASceneInThisBuildIsComingSoonAndOpensNothing) {
    auto game = Game("balloons");
    game->gameName = "NoSuchSceneInThisBuild";
    game->SetMeAsAvailable();
    // A date is set on purpose, to show that it is ignored for a game that is switched on but has
    // no scene.
    game->launchDate = {24, 12};
    // Capturing starts before the menu opens, so that lines written during the first drawing are
    // counted too.
    LogCapture log;
    Open();
    Settle();
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    ASSERT_TRUE(r->Covering());
    EXPECT_EQ(r->textInside->text, "Coming soon!");
    EXPECT_EQ(r->textOutside->text, "");
    input().Tap(ScreenOf(r->object()));
    // Longer than a whole ceremony, so one started by mistake would have shown its effects.
    Seconds(10);
    EXPECT_FALSE(r->UnlockScreen && r->UnlockScreen->opened());
    EXPECT_FALSE(game->isOpened);
    EXPECT_EQ(Preferences::GetInt("opened_balloons"), 0);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    EXPECT_TRUE(menu().Active());
    EXPECT_TRUE(menu().touchableZone->enabled());
    EXPECT_EQ(log.Count("NoSuchSceneInThisBuild"), 1) << "one line, however often the ribbon is drawn";
}

// The scene can be missing when the ceremony ends. The overlay must then go away, the touch zone
// come back, and neither the game's voice nor a change of music be heard.
TEST_F(MenuTest, ACeremonyWhoseSceneLoadsNothingGivesTheMenuBackInSilence) {
    Open();
    Settle();
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    UnlockGameManager* u = r->UnlockScreen.Get();
    ASSERT_NE(u, nullptr);
    // The overlay is driven by hand, because ButtonClick refuses a game without a scene and would
    // never get this far.
    u->object().SetActive(true);
    u->SetScene("NoSuchSceneInThisBuild");
    u->Open("Art/Icons/Games/balloons");
    Frames(2);
    EXPECT_FALSE(menu().touchableZone->enabled());
    auto* audio = core::AudioManager::Instance();
    ASSERT_NE(audio, nullptr);
    // Remembered before the ceremony would change it, and compared at the end.
    const auto menuMusic = audio->_audioSources[0]->clip;
    const auto voice = LoadSound(audiopaths::VoicePath(audiopaths::VoiceLetsPlay, "en"));
    bool spoke = false;
    // Ten seconds frame by frame. The sources are looked at after each frame because a short voice
    // could start and end between two wider checks.
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        for (auto& src : audio->_audioSources) spoke |= src && src->clip == voice && src->isPlaying();
    }
    EXPECT_FALSE(spoke);
    EXPECT_EQ(audio->_audioSources[0]->clip, menuMusic);
    EXPECT_EQ(rt->activeSceneName(), "Menu");
    EXPECT_EQ(rt->Find("UnlockScreen"), nullptr);
    EXPECT_TRUE(menu().touchableZone->enabled());
}

// Two fingers: one on the new game's ribbon, one on a game already opened. The child is in the
// second game by the time the ceremony would load the first, and stays there; the ceremony, whose
// ribbon went with the menu, still plays out and its overlay goes.
TEST_F(MenuTest, ACeremonyWhoseMenuWasLeftLoadsNothingOverTheOtherGame) {
    SceneRegistry::Register("MenuTestGame", [](Runtime& r) { r.CreateObject("TestGameRoot"); });
    SceneRegistry::Register("MenuTestOtherGame", [](Runtime& r) { r.CreateObject("OtherGameRoot"); });
    Open();
    Settle();
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    UnlockGameManager* u = r->UnlockScreen.Get();
    ASSERT_NE(u, nullptr);
    u->object().SetActive(true);
    // The overlay is set up in the order that the ribbon uses: active, scene, then Open.
    u->SetScene("MenuTestGame");
    {
        ActingComponent acting(r);  // opened by the ribbon's code, as a tap does
        u->Open("Art/Icons/Games/balloons");
    }
    // Requested straight after Open, so the menu and its ribbon go while the ceremony has nearly
    // all its time ahead.
    rt->LoadScene("MenuTestOtherGame");
    // A full ceremony with its fade takes less than 9.6 seconds, so 12 leave room for a late load
    // to show itself.
    Seconds(12);
    EXPECT_EQ(rt->activeSceneName(), "MenuTestOtherGame");
    EXPECT_EQ(rt->Find("UnlockScreen"), nullptr) << "the overlay winds down and goes, its menu gone";
    EXPECT_FALSE(UnlockGameManager::Running());
}

// The exit panel must stay shut for the whole ceremony, otherwise a press would open it and the
// next one would quit.
TEST_F(MenuTest, TheBackKeyDuringTheCeremonyNeitherOpensTheExitPanelNorQuits) {
    SceneRegistry::Register("MenuTestGame", [](Runtime& r) { r.CreateObject("TestGameRoot"); });
    auto game = Game("balloons");
    game->SetMeAsAvailable();
    game->gameName = "MenuTestGame";
    Open();
    Settle();
    auto* exit = dynamic_cast<PopupClose*>(menu().popupClose.Get());
    ASSERT_NE(exit, nullptr);
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    input().Tap(ScreenOf(r->object()));
    Frames(2);
    ASSERT_TRUE(r->UnlockScreen->opened());
    const double t0 = rt->time().time;
    // Moments spread over the timeline, all before the game loads at about 7.5 seconds.
    for (double at : {0.5, 1.5, 3.0, 5.0, 6.5}) {
        SCOPED_TRACE(at);
        while (rt->time().time < t0 + at) Frames(1);
        // Once the game has loaded, the exit panel is gone with the menu and must not be touched.
        if (rt->activeSceneName() != "Menu") break;
        input().Back();
        Frames(2);
        EXPECT_FALSE(exit->isShowing);
        EXPECT_FALSE(rt->quitRequested());
    }
    // Brings the time past the load, to show that the key presses did not stop the ceremony.
    Seconds(6);
    EXPECT_EQ(rt->activeSceneName(), "MenuTestGame");
    EXPECT_FALSE(rt->quitRequested());
}

// Goes through the panel's states in turn: blocked by another panel, opened, leaving, opened again
// and confirmed by a second press.
TEST_F(MenuTest, ExitPanelFollowsItsBackKeyRules) {
    Open();
    Settle();
    auto* exit = dynamic_cast<PopupClose*>(menu().popupClose.Get());
    ASSERT_NE(exit, nullptr);
    EXPECT_EQ(exit->myText[0]->text, "Do you want to leave?");

    // Frozen by another panel: the back key does not open it.
    menu().popupSettings->ShowMenu();
    Frames(5);
    input().Back();
    Frames(2);
    EXPECT_FALSE(exit->isShowing);
    EXPECT_FALSE(rt->quitRequested());
    // Lets the settings panel finish its entrance, since a request to close during it is dropped.
    Seconds(1);
    menu().popupSettings->HideMenu(true);
    Seconds(1.5);
    // The next step needs a menu that is active again; otherwise the press would be ignored for
    // the same reason as before.
    ASSERT_TRUE(menu().Active());

    // Active menu, no panel: it opens; a language change redraws the question at once.
    input().Back();
    Frames(2);
    EXPECT_TRUE(exit->isShowing);
    EXPECT_FALSE(rt->quitRequested());
    Language("es");
    // No frame runs before the check, so the question must be rewritten by the event itself and
    // not by a later update.
    core::LanguageManager::onChangeLanguage.Invoke();
    EXPECT_EQ(exit->myText[0]->text, "¿Quieres salir?");
    Seconds(1);

    // Hiding: the back key neither opens it again nor quits.
    exit->HideMenu(true);
    // Five frames in, the panel is still on its way out, which is the state under test.
    Frames(5);
    input().Back();
    Frames(2);
    EXPECT_FALSE(exit->isShowing);
    EXPECT_FALSE(rt->quitRequested());
    // Lets the exit finish, so that the next press meets a menu at rest.
    Seconds(1.5);

    // Shown again, a second press quits.
    input().Back();
    Frames(3);
    ASSERT_TRUE(exit->isShowing);
    input().Back();
    Frames(2);
    EXPECT_TRUE(rt->quitRequested());
}

}  // namespace
}  // namespace menus

namespace menus {
namespace {
using namespace engine;
using testing::MenuTest;

// However a child taps and drags, the ceremony must neither start twice nor load the game twice.
TEST_F(MenuTest, TapsAndDragsDuringTheCeremonyLoadTheGameOnce) {
    SceneRegistry::Register("MenuTestGame", [](Runtime& r) { r.CreateObject("TestGameRoot"); });
    auto game = Game("balloons");
    game->SetMeAsAvailable();
    game->gameName = "MenuTestGame";
    Open();
    int loads = 0;
    // Added after Open, so the menu's own load is not counted and a single game load gives exactly
    // 1.
    rt->AddSystem(Phase::SceneLoaded, [&] { ++loads; });
    // Random input through the entrance.
    Random::Seed(11);
    // The upper bound of a whole-number range is excluded, so each tap is followed by 2 to 7
    // frames: 40 to 140 frames in all, up to about 2.3 seconds of the entrance.
    for (int i = 0; i < 20; ++i) {
        input().Tap({Random::Range(0.f, 1920.f), Random::Range(0.f, 1080.f)});
        Frames(Random::Range(2, 8));
    }
    Seconds(3);
    auto* r = menu().gamesButtons[0]->GetComponentInChildren<RibandButton>(true);
    // The random taps must not have opened the game already, or the tap below would start no
    // ceremony.
    ASSERT_TRUE(r->Covering());
    input().Tap(ScreenOf(r->object()));
    Frames(2);
    ASSERT_TRUE(r->UnlockScreen->opened());
    // Everything a child could do while it plays: taps on both buttons and ribbons, flicks.
    for (int i = 0; i < 60 && rt->activeSceneName() == "Menu"; ++i) {
        // The loop stops as soon as the menu is left, because the ribbon and the controller used
        // here go with it. The values are 0, 1 or 2, and 2 falls to the drag.
        switch (Random::Range(0, 3)) {
            case 0:
                input().Tap(ScreenOf(r->object()));
                break;
            case 1:
                // Child 0 is the icon, the first object created on each game button; here either
                // button may be hit.
                input().Tap(ScreenOf(*menu().gamesButtons[Random::Range(0, 2)]->GetChild(0)));
                break;
            default:
                Drag(Random::Range(-400.f, 400.f), Random::Range(1, 6));
        }
        Frames(Random::Range(2, 10));
    }
    // Enough for the load and the fade, and for a second load if one had been queued.
    Seconds(10);
    EXPECT_EQ(rt->activeSceneName(), "MenuTestGame");
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(Preferences::GetInt("opened_balloons"), 1);
}

// Panels freeze the menu in the middle of drags and entrances. Whatever the mixture, the row must
// end at rest with one character in the centre and the buttons back.
TEST_F(MenuTest, InputDuringPanelAnimationsLeavesTheRowWhole) {
    Open();
    Settle();
    // A fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    Random::Seed(5);
    for (int round = 0; round < 12; ++round) {
        // Open and close panels at random moments, dragging and tapping meanwhile.
        PopupMenu* panels[] = {menu().popupSettings.Get(), menu().popup.Get(), menu().popupClose.Get()};
        PopupMenu* p = panels[Random::Range(0, 3)];
        p->ShowMenu();
        // The drag starts in the same breath as the panel, so the finger is down while the menu is
        // being frozen.
        Drag(Random::Range(-500.f, 500.f), Random::Range(1, 8));
        Frames(Random::Range(5, 60));
        p->HideMenu(true);
        // Up to two frames of rest before the lift, so both flicks and drags that end still are
        // tried while the panel leaves.
        Drag(Random::Range(-500.f, 500.f), Random::Range(1, 8), Random::Range(0, 3));
        Frames(Random::Range(1, 40));
    }
    // A close asked for during a panel's entrance is dropped, as it should be: close what is up.
    Seconds(1);
    // The pause above lets entrances finish, so these requests to close are accepted.
    for (PopupMenu* p : {menu().popupSettings.Get(), menu().popup.Get(), menu().popupClose.Get()})
        if (p->isShowing) p->HideMenu(true);
    Seconds(4);
    EXPECT_TRUE(menu().Active());
    // Exactly zero, not nearly: the row has to be put back in its place after a drag, or small
    // errors would add up.
    EXPECT_EQ(RowLocalX(), 0);
    EXPECT_FALSE(menu().buttonsHidden);
    EXPECT_EQ(menu()._speed, 0);
    // Exactly one character sits in the middle.
    int centred = 0;
    // Slots are 750 units wide, which is 7.5 world units, so a neighbour of the centred character
    // cannot come within 1 of the middle.
    for (int i = 0; i < menu().charactersContainer->childCount(); ++i)
        if (std::abs(menu().charactersContainer->GetChild(i)->transform().position().x) < 1) ++centred;
    EXPECT_EQ(centred, 1);
}

}  // namespace
}  // namespace menus
