#include "menus/buttons/PanelsDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "menus/buttons/ButtonsTestFixture.h"
#include "menus/buttons/ParentControlMenu.h"
#include "menus/buttons/PopupSettings.h"

namespace menus {
using namespace engine;

namespace {
struct PanelsDemoTest : testing::ButtonsTest {
    // Points into the scene that is loaded now; each new Build replaces it, and P() is valid only
    // after one.
    PanelsDemoMenu* menu = nullptr;
    void Build() {
        Load("PanelsDemo");
        menu = rt->FindObjectOfType<PanelsDemoMenu>();
        ASSERT_TRUE(menu);
    }
    PanelSet& P() { return menu->panels; }
    SceneObject* Child(SceneObject& o, const std::string& name) { return o.FindChild(name); }

    // Every panel wholly shown or wholly hidden, with its dimmer to match; at most one up; the
    // stand-in menu active again when none is.
    void ExpectSettled() {
        int up = 0;
        for (PopupMenu* p : {static_cast<PopupMenu*>(P().settings), P().parents}) {
            SCOPED_TRACE(p->object().name);
            EXPECT_FALSE(p->isAnimating);
            const float y = p->transform().localPosition().y;
            if (p->isShowing) {
                ++up;
                EXPECT_FLOAT_EQ(y, p->showPosition.y);
                EXPECT_TRUE(p->background->enabled());
                EXPECT_FLOAT_EQ(p->background->alpha(), PopupMenu::kBackgroundAlpha);
            } else {
                EXPECT_FLOAT_EQ(y, p->HiddenY());
                EXPECT_FALSE(p->background->enabled());
            }
        }
        ParentControlMenu* g = P().gate;
        const Vec3 at = g->transform().localPosition();
        const Vec3 owl = g->character->transform().localPosition();
        if (g->isActive) {
            ++up;
            EXPECT_EQ(at, g->showPosition);
            EXPECT_EQ(owl, g->characterPosition);
            EXPECT_TRUE(g->background->enabled());
            EXPECT_FLOAT_EQ(g->background->alpha(), ParentControlMenu::kBackgroundAlpha);
            EXPECT_TRUE(g->CloseButton->activeSelf());
        } else {
            EXPECT_EQ(at, Vec3(g->showPosition.x, g->PanelHiddenY(), g->showPosition.z));
            EXPECT_FLOAT_EQ(owl.y, g->CharacterHiddenY());
            EXPECT_FALSE(g->background->enabled());
            EXPECT_FALSE(g->CloseButton->activeSelf());
        }
        EXPECT_LE(up, 1);
        if (up == 0) {
            EXPECT_TRUE(menu->active) << "the freeze must end once every panel is closed";
            EXPECT_TRUE(P().settingsButton->interactable);
        }
    }
};
}  // namespace

TEST_F(PanelsDemoTest,
       SettingsButtonThenGateThenRightAnswerThenSettingsThenParentsPageThenBackToSettingsAndTheMenu) {
    Build();
    Tap(P().settingsButton->object());
    EXPECT_TRUE(P().gate->isActive);
    EXPECT_FALSE(menu->active);
    // The keys do not listen from the moment the gate opens, so the taps wait.
    rt->RunSeconds(1.1);
    const int answer = P().gate->_internalResult;
    // The answer is read from the gate and tapped digit by digit: 42 would press Key 4, then Key
    // 2.
    for (char ch : std::to_string(answer)) Tap(*Child(P().gate->object(), std::string("Key ") + ch));
    Tap(*Child(P().gate->object(), "Confirm"));
    // Both flags change with the tap itself, while the panels still have to move.
    EXPECT_FALSE(P().gate->isActive);
    EXPECT_TRUE(P().settings->isShowing);
    rt->RunSeconds(1);
    EXPECT_FALSE(menu->active) << "the settings panel keeps the menu frozen";
    Tap(*Child(P().settings->object(), "ParentsButton"));
    rt->RunSeconds(1);
    EXPECT_FALSE(P().settings->isShowing);
    EXPECT_TRUE(P().parents->isShowing);
    EXPECT_FALSE(menu->active) << "swapping panels does not give the menu back";
    EXPECT_EQ(P().parents->myText[0]->text, "For parents");
    // Closing the parents' page (by its button or the back key) goes back to the settings.
    for (bool byBack : {false, true}) {
        SCOPED_TRACE(byBack ? "back key" : "close button");
        if (byBack)
            Back();
        else
            Tap(*Child(P().parents->object(), "Close"));
        rt->RunSeconds(1);
        EXPECT_FALSE(P().parents->isShowing);
        EXPECT_TRUE(P().settings->isShowing);
        EXPECT_FALSE(menu->active) << "the settings are still up";
        // The first pass opens the page again so that the back key has something to close; the
        // second leaves the settings up for the close below.
        if (!byBack) {
            Tap(*Child(P().settings->object(), "ParentsButton"));
            rt->RunSeconds(1);
            ASSERT_TRUE(P().parents->isShowing);
        }
    }
    // The settings' own close gives the menu back half a second later.
    Tap(*Child(P().settings->object(), "Close"));
    // 0.4 s falls before the half second and 0.4 + 0.2 = 0.6 s after it, which pins the delay from
    // both sides.
    rt->RunSeconds(0.4);
    EXPECT_FALSE(menu->active);
    rt->RunSeconds(0.2);
    EXPECT_TRUE(menu->active);
    ExpectSettled();
}

TEST_F(PanelsDemoTest, ClosingTheGateGivesTheMenuBackHalfASecondLater) {
    Build();
    for (bool byBack : {true, false}) {
        SCOPED_TRACE(byBack ? "back key" : "close button");
        // The second pass opens the gate again, which works only if the first gave the settings
        // button back.
        Tap(P().settingsButton->object());
        rt->RunSeconds(1.1);
        if (byBack)
            Back();
        else
            Tap(*P().gate->CloseButton);
        rt->RunSeconds(0.4);
        EXPECT_FALSE(menu->active);
        rt->RunSeconds(0.2);
        ExpectSettled();
    }
}

TEST_F(PanelsDemoTest, MashingButtonsBackAndLanguageChangesNeverLeaveAPanelHalfShown) {
    for (uint64_t seed : {11u, 12u, 13u, 14u}) {
        SCOPED_TRACE(seed);
        SetUpServices();
        Build();
        // Seeding after Build keeps random numbers drawn while the scene is built, if any, from
        // shifting the sequence of presses.
        Random::Seed(seed);
        std::vector<SceneObject*> targets = {&P().settingsButton->object(),
                                             P().gate->CloseButton.Get(),
                                             Child(P().gate->object(), "Confirm"),
                                             Child(P().settings->object(), "Close"),
                                             Child(P().settings->object(), "ParentsButton"),
                                             Child(P().settings->object(), "LanguageButton"),
                                             Child(P().settings->object(), "SoundButton"),
                                             Child(P().parents->object(), "Close")};
        for (int d = 0; d <= 9; ++d) targets.push_back(Child(P().gate->object(), "Key " + std::to_string(d)));
        for (auto* t : targets) ASSERT_TRUE(t);
        int gateOpens = 0, settingsOpens = 0, parentsOpens = 0;
        P().gate->OnMenuOpen.Add([&] { ++gateOpens; });
        P().settings->OnMenuOpen.Add([&] { ++settingsOpens; });
        P().parents->OnMenuOpen.Add([&] { ++parentsOpens; });
        for (int frame = 0; frame < 4500; ++frame) {
            // Of the values 0 to 99, 14 tap, 1 presses back, 2 change the language, 5 answer the
            // gate if its keys listen, and the rest let a frame pass. 4500 frames are 75 s at 60
            // Hz.
            const int r = Random::Range(0, 100);
            if (r < 14) {
                Input().Down(ScreenOf(
                    *targets[static_cast<size_t>(Random::Range(0, static_cast<int>(targets.size())))]));
                rt->Step();
                // The finger lifts where it went down; a target on a sliding panel may have moved
                // in the frame between.
                Input().Up(Input::pointerPosition());
            } else if (r < 15) {
                Input().Back();
            } else if (r < 17) {
                core::LanguageManager::ChangeLanguage();
            } else if (r < 22 && P().gate->KeysListen()) {  // a parent, who waits for the keys
                // The answer goes straight into the gate within one frame, because random key taps
                // would seldom solve it and the settings would hardly be reached.
                for (char ch : std::to_string(P().gate->_internalResult)) P().gate->SetResult(ch - '0');
                P().gate->CheckResult();
            }
            rt->Step();
        }
        // Two seconds let the last slide and the 0.5 s thaw finish.
        rt->RunSeconds(2);
        ExpectSettled();
        // The storm reached every panel.
        EXPECT_GT(gateOpens, 3);
        EXPECT_GT(settingsOpens, 3);
        EXPECT_GT(parentsOpens, 0) << gateOpens << " " << settingsOpens;
        // The next seed starts in the first language again, wherever the storm left it.
        core::LanguageManager::SetLanguageIndex(0);
    }
}

}  // namespace menus
