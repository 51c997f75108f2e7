/*
 * Drives the gate in the PanelsDemo scene through direct calls and simulated touches, checking its
 * answers, events, sounds and positions. GateTest loads the scene and counts the gate's events;
 * Ask then opens the gate and swaps the random question for a known one. Waits are chosen around
 * the gate's own constants, such as 1.1 seconds to outlast the one-second entrance and 0.6 to
 * outlast the half-second exit. Direct calls made one after another share the same moment of the
 * clock, which matters wherever the keys may be resting.
 */
#include "menus/buttons/ParentControlMenu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/audio/AudioPaths.h"
#include "menus/buttons/ButtonsTestFixture.h"
#include "menus/buttons/PanelsDemo.h"
#include "menus/buttons/PopupSettings.h"

namespace menus {
using namespace engine;

namespace {
struct GateTest : testing::ButtonsTest {
    ParentControlMenu* gate = nullptr;
    int opened = 0, closed = 0, right = 0;
    void Build() {
        Load("PanelsDemo");
        gate = rt->FindObjectOfType<ParentControlMenu>();
        ASSERT_TRUE(gate);
        gate->OnMenuOpen.Add([this] { ++opened; });
        gate->OnMenuClose.Add([this] { ++closed; });
        gate->OnRightAnswer.Add([this] { ++right; });
    }
    // Opens the gate and gives it the question a x b.
    void Ask(int a, int b) {
        // ShowMenu goes first because it draws a question of its own, which would overwrite the
        // chosen one; it also clears the typed number.
        gate->ShowMenu();
        gate->_internalResult = a * b;
        gate->problemText->SetText(std::to_string(a) + " x " + std::to_string(b) + " = ");
    }
    SceneObject& Key(int d) { return *gate->object().FindChild("Key " + std::to_string(d)); }
    SceneObject& Confirm() { return *gate->object().FindChild("Confirm"); }
    float PanelY() const { return gate->transform().localPosition().y; }
    Vec3 PanelAt() const { return gate->transform().localPosition(); }
    Vec3 OwlAt() const { return gate->character->transform().localPosition(); }
    // Hidden takes more than isActive being false, which is already so when the exit begins: both
    // parts must have reached their hidden heights, with dimmer and close button off.
    bool FullyHidden() const {
        return !gate->isActive && PanelY() == gate->PanelHiddenY() && OwlAt().y == gate->CharacterHiddenY() &&
               !gate->background->enabled() && !gate->CloseButton->activeSelf();
    }
};
}  // namespace

TEST_F(GateTest, AnswersAreJudgedOnTheNumberTypedLeadingZerosIgnoredAndThreeDigitsWrong) {
    struct Case {
        int a, b;
        std::vector<int> digits;
        bool confirm;
        int wrongs;  // wrong answers heard
        bool right;
    };
    const std::vector<Case> cases = {
        {5, 5, {2, 5}, true, 0, true},      {5, 5, {5, 2}, true, 1, false},   {5, 5, {2}, true, 1, false},
        {5, 5, {2, 5, 0}, false, 1, false},  // wrong at the third digit, without confirming
        {2, 3, {0, 6}, true, 0, true},       // the leading zero does not count
        {2, 3, {6}, true, 0, true},         {1, 1, {0, 0, 1}, true, 0, true}, {4, 5, {2, 0}, true, 0, true},
        {1, 1, {}, true, 1, false},         // nothing typed: 0 never matches
        {3, 4, {1, 2, 3}, true, 1, false},  // wrong at 123; the confirm comes while the keys rest
    };
    Build();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE("case " + std::to_string(i));
        right = 0;
        // Each case on a freshly opened gate: wrong answers in a row would close it.
        if (gate->isActive) {
            // HideInmediatly does not touch isActive, so it is cleared by hand; otherwise ShowMenu
            // would return early and the old run of wrong answers would go on.
            gate->HideInmediatly();
            gate->isActive = false;
        }
        Ask(c.a, c.b);
        StopAllSounds();
        const int before = right;
        for (int d : c.digits) gate->SetResult(d);
        // No time passes between the digits and the confirm, so after 123 it falls within the rest
        // and adds no second wrong answer.
        if (c.confirm) gate->CheckResult();
        EXPECT_EQ(Playing(audiopaths::WrongOption), c.wrongs);
        EXPECT_EQ(right - before, c.right ? 1 : 0);
        EXPECT_EQ(gate->isActive, !c.right);
        if (!c.right) {
            EXPECT_EQ(gate->_myResult, 0) << "a new question starts from nothing";
        }
        rt->RunSeconds(ParentControlMenu::kWrongPause + 0.1);  // shakes, rests and entrances settle
    }
    EXPECT_EQ(closed, 0) << "no answer raises the close event";
}

TEST_F(GateTest, TheThirdDigitShowsZeroAndANewQuestion) {
    Build();
    Ask(5, 5);
    gate->SetResult(2);
    gate->SetResult(5);
    EXPECT_EQ(gate->_resultText->text, "25");
    gate->SetResult(0);
    // SetMulti empties the display, then SetResult writes the reset number over it, hence 0 and
    // not an empty text.
    EXPECT_EQ(gate->_resultText->text, "0");
    EXPECT_EQ(gate->_myResult, 0);
    const std::string q = gate->problemText->text;
    ASSERT_EQ(q.size(), 8u);
    // In a question such as 3 x 4 the factors are at indexes 0 and 4, which holds only as long as
    // both have one digit; with the closing space the text has 8 characters.
    EXPECT_EQ(gate->_internalResult, (q[0] - '0') * (q[4] - '0'));
    EXPECT_EQ(q.substr(1, 3), " x ");
    EXPECT_EQ(q.substr(5), " = ");
}

TEST_F(GateTest, QuestionsUseFactorsFromOneToFive) {
    Build();
    gate->ShowMenu();
    // Six slots let the factor itself be the index, with slot 0 unused. Over 800 draws a factor
    // that can occur is practically certain to turn up.
    std::vector<bool> seen(6, false);
    for (int i = 0; i < 400; ++i) {
        gate->SetMulti();
        const std::string q = gate->problemText->text;
        const int a = q[0] - '0', b = q[4] - '0';
        ASSERT_GE(a, 1);
        ASSERT_LE(a, 5);
        ASSERT_GE(b, 1);
        ASSERT_LE(b, 5);
        seen[static_cast<size_t>(a)] = seen[static_cast<size_t>(b)] = true;
    }
    for (int f = 1; f <= 5; ++f) EXPECT_TRUE(seen[static_cast<size_t>(f)]) << f;
}

TEST_F(GateTest, ARightAnswerClosesAtOnceWithoutTheClosingSoundAndOpensTheSettings) {
    Build();
    auto* settings = rt->FindObjectOfType<PopupSettings>();
    Ask(5, 5);
    rt->RunSeconds(0.4);  // still rising
    StopAllSounds();
    gate->SetResult(2);
    gate->SetResult(5);
    gate->CheckResult();
    EXPECT_TRUE(FullyHidden());
    EXPECT_EQ(gate->background->alpha(), 0);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(closed, 0);
    EXPECT_EQ(Playing(audiopaths::GateOut), 0);
    EXPECT_TRUE(settings->isShowing) << "the right answer leads to the settings";
    // Together with the 0.4 seconds above this passes the end of the one-second entrance, so a
    // tween that survived would have moved the panel by now.
    rt->RunSeconds(1.2);
    EXPECT_TRUE(FullyHidden()) << "no tween of the entrance brings it back";
    EXPECT_EQ(Playing(audiopaths::GateOut), 0);
}

TEST_F(GateTest, TheCloseEventComesFromTheBackKeyAndTheCloseButtonOnly) {
    Build();
    rt->Step();
    Back();  // closed: nothing
    EXPECT_EQ(closed, 0);

    Ask(2, 2);
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(gate->CloseButton->activeSelf());
    StopAllSounds();
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(gate->isActive);
    EXPECT_EQ(Playing(audiopaths::GateOut), 1);
    rt->RunSeconds(0.6);
    EXPECT_TRUE(FullyHidden());

    Ask(2, 2);
    rt->RunSeconds(1.1);
    Tap(*gate->CloseButton);
    EXPECT_EQ(closed, 2);
    rt->RunSeconds(0.6);
    EXPECT_TRUE(FullyHidden());
    Back();
    EXPECT_EQ(closed, 2) << "a closed gate closes no more";

    Ask(2, 2);
    gate->SetResult(4);
    gate->CheckResult();
    EXPECT_EQ(closed, 2) << "never on a right answer";
    EXPECT_EQ(right, 1);
}

TEST_F(GateTest, InputWhileClosedIsIgnored) {
    Build();
    gate->SetResult(3);
    // Before the first opening the typed number and the expected product are both 0, so only the
    // isActive check in KeysListen keeps this confirm from passing as a right answer.
    gate->CheckResult();
    EXPECT_EQ(gate->_myResult, 0);
    EXPECT_EQ(right, 0);
    EXPECT_EQ(Playing(audiopaths::WrongOption), 0);
}

TEST_F(GateTest, KeysTypeDigitsAndTheConfirmKeyChecks) {
    Build();
    Ask(3, 4);
    rt->RunSeconds(1.1);
    Tap(Key(1));
    Tap(Key(2));
    EXPECT_EQ(gate->_resultText->text, "12");
    Tap(Confirm());
    EXPECT_EQ(right, 1);
}

TEST_F(GateTest, KeysPressedWhileSeveralFingersAreDownTypeNothing) {
    Build();
    Ask(5, 5);
    rt->RunSeconds(1.1);
    const Vec2 two = ScreenOf(Key(2)), five = ScreenOf(Key(5)), eight = ScreenOf(Key(8));
    // Three fingers landing together.
    Input().Down(two, 0);
    Input().Down(five, 1);
    Input().Down(eight, 2);
    rt->Step();
    Input().Up(two, 0);
    Input().Up(five, 1);
    Input().Up(eight, 2);
    rt->Step();
    // The refusal ends only in an OnFrame that finds no finger down; this extra frame provides one
    // before the next part.
    rt->Step();
    EXPECT_EQ(gate->_myResult, 0);
    // A second finger landing while the first is down, each lifting in turn.
    for (bool firstLiftsFirst : {false, true}) {
        Input().Down(two, 0);
        rt->Step();
        Input().Down(five, 1);
        rt->Step();
        // After this one finger is left, which the touch count alone would allow; severalFingers_
        // keeps its release from typing.
        Input().Up(firstLiftsFirst ? two : five, firstLiftsFirst ? 0 : 1);
        rt->Step();
        Input().Up(firstLiftsFirst ? five : two, firstLiftsFirst ? 1 : 0);
        rt->Step();
        rt->Step();
        EXPECT_EQ(gate->_myResult, 0) << firstLiftsFirst;
    }
    // Once the screen is clear, one finger types again.
    Tap(Key(2));
    Tap(Key(5));
    EXPECT_EQ(gate->_myResult, 25);
    Tap(Confirm());
    EXPECT_EQ(right, 1);
}

TEST_F(GateTest, AfterAWrongAnswerTheKeysRestAndThreeWrongsInARowCloseTheGate) {
    Build();
    Ask(2, 3);
    rt->RunSeconds(1.1);
    Tap(Confirm());  // nothing typed: wrong
    EXPECT_EQ(gate->_myResult, 0);
    const int answer = gate->_internalResult;
    // Resting: digits and the confirm key are refused, and no second wrong answer is counted.
    rt->RunSeconds(ParentControlMenu::kWrongPause - 0.2);
    StopAllSounds();
    Tap(Key(answer % 10));
    Tap(Confirm());
    EXPECT_EQ(gate->_myResult, 0);
    EXPECT_EQ(Playing(audiopaths::WrongOption), 0);
    EXPECT_EQ(right, 0);
    rt->RunSeconds(0.25);
    // Awake again: a second and a third wrong answer; the third closes the gate after its shake.
    Tap(Confirm());
    EXPECT_TRUE(gate->isActive);
    rt->RunSeconds(ParentControlMenu::kWrongPause + 0.05);
    Tap(Confirm());
    // The third wrong answer only schedules the close, so the event is still to come half a second
    // later.
    EXPECT_EQ(closed, 0);
    rt->RunSeconds(ParentControlMenu::kShakeSeconds + 0.05);
    EXPECT_EQ(closed, 1) << "the close event gives the menu back";
    EXPECT_FALSE(gate->isActive);
    rt->RunSeconds(0.6);
    EXPECT_TRUE(FullyHidden());

    // Shut for a while, twice as long after the next such closing.
    auto wrongsUntilShut = [&] {
        // Confirms with nothing typed until the limit, waiting out the pause between the answers
        // but not after the last, so the stepping below can catch the closing to within a frame.
        // The bound of 120 frames keeps a gate that fails to close from looping for ever.
        for (int i = 0; i < ParentControlMenu::kWrongsToClose; ++i) {
            Tap(Confirm());
            if (i + 1 < ParentControlMenu::kWrongsToClose)
                rt->RunSeconds(ParentControlMenu::kWrongPause + 0.05);
        }
        for (int frame = 0; gate->isActive && frame < 120; ++frame) rt->Step();
        EXPECT_FALSE(gate->isActive);
        return rt->time().time;
    };
    auto until = [&](double t) {
        while (rt->time().time < t) rt->Step();
    };
    // The gate closed about 0.05 seconds before the end of the shake wait, and 0.6 more have
    // passed since; taking both off gives the moment from which the 10 seconds run.
    const double shutAt = rt->time().time - 0.6 - 0.05;
    const int opens = opened;
    gate->ShowMenu();
    EXPECT_FALSE(gate->isActive);
    EXPECT_EQ(opened, opens) << "a refused opening freezes nothing";
    until(shutAt + ParentControlMenu::kClosedAfterWrongs - 0.2);
    gate->ShowMenu();
    EXPECT_FALSE(gate->isActive);
    until(shutAt + ParentControlMenu::kClosedAfterWrongs + 0.1);
    gate->ShowMenu();
    ASSERT_TRUE(gate->isActive);
    rt->RunSeconds(1.1);
    const double secondShutAt = wrongsUntilShut();
    // The second closing in a row doubles the time to 20 seconds: refused at 19.8, open at 20.1.
    until(secondShutAt + 2 * ParentControlMenu::kClosedAfterWrongs - 0.2);
    gate->ShowMenu();
    EXPECT_FALSE(gate->isActive);
    until(secondShutAt + 2 * ParentControlMenu::kClosedAfterWrongs + 0.1);

    // Reopened, the count starts again; a right answer after two wrong ones still opens.
    Ask(1, 4);
    rt->RunSeconds(1.1);
    for (int i = 0; i < 2; ++i) {
        Tap(Confirm());
        // WrongAnswer has drawn a new question, so the product is put back to 4 for the key
        // pressed after the loop.
        gate->_internalResult = 4;
        rt->RunSeconds(ParentControlMenu::kWrongPause + 0.05);
    }
    EXPECT_TRUE(gate->isActive);
    Tap(Key(4));
    Tap(Confirm());
    EXPECT_EQ(right, 1);
    EXPECT_EQ(closed, 2);
    // The right answer forgets the closings: the next one shuts for the first length again.
    rt->FindObjectOfType<PopupSettings>()->HideInmediatly();
    Ask(1, 4);
    rt->RunSeconds(1.1);
    const double thirdShutAt = wrongsUntilShut();
    // Had the right answer not reset shutsInARow_, this third closing would last 40 seconds and
    // the gate would still refuse.
    until(thirdShutAt + ParentControlMenu::kClosedAfterWrongs + 0.1);
    gate->ShowMenu();
    EXPECT_TRUE(gate->isActive);
}

TEST_F(GateTest, AWrongAnswerDuringTheEntranceStillLeavesThePanelWhereItShows) {
    Build();
    gate->ShowMenu();
    rt->RunSeconds(0.3);
    gate->CheckResult();  // nothing typed: wrong, shake
    rt->RunSeconds(0.2);
    // Only 0.2 of the one-second pause has passed, so this call is refused and the first shake
    // runs on undisturbed.
    gate->CheckResult();  // again, in the middle of the shake
    rt->RunSeconds(1.0);
    EXPECT_EQ(PanelAt(), gate->showPosition);
    EXPECT_EQ(OwlAt(), gate->characterPosition);
    // WrongAnswer stops the two moves but not the dimmer's fade, which reaches its full value by
    // itself.
    EXPECT_FLOAT_EQ(gate->background->alpha(), ParentControlMenu::kBackgroundAlpha);
    // By now 1.2 seconds have passed since the first wrong answer, so this one counts and starts a
    // shake; being the second in a row, it does not close the gate.
    gate->CheckResult();
    rt->RunSeconds(0.1);
    gate->HideMenu();  // closed in the middle of a shake
    rt->RunSeconds(0.6);
    EXPECT_TRUE(FullyHidden());
    EXPECT_EQ(PanelAt().x, gate->showPosition.x) << "no sideways offset left by the shake";
}

TEST_F(GateTest, TheGateHidesAboveTheScreenAndItsOwlBelow) {
    Build();
    EXPECT_TRUE(FullyHidden());
    const ui::UiRect screen = gate->sizeBack->rect();
    // The positions are centres: half a height down gives the panel's lower edge, half a height up
    // the owl's upper edge.
    EXPECT_GE(PanelY() - 0.5f * gate->myRect->rect().height, screen.yMax());
    EXPECT_LE(OwlAt().y + 0.5f * gate->character->rect().height, screen.yMin());
    gate->ShowMenu();
    rt->RunSeconds(1.05);
    EXPECT_EQ(PanelAt(), gate->showPosition);
    EXPECT_EQ(OwlAt(), gate->characterPosition);
    EXPECT_LT(PanelY() + 0.5f * gate->myRect->rect().height, screen.yMax()) << "shown inside the screen";
}

}  // namespace menus
