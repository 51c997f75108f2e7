// The memory game scene as built for the game: the grids, the showing, the taps, matches and
// mismatches, the win and the levels, driven by synthetic touches.
#include <gtest/gtest.h>

#include <map>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "games/tap/memotest/Card.h"
#include "games/tap/memotest/CardsManager.h"
#include "games/tap/memotest/MemotestButton.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::memotest;
using State = Card::State;

namespace {

// Time tolerances in these tests are counted in frames of this length, about 0.0167 s.
constexpr double kFrame = 1.0 / 60;

// Degrees between an orientation and Euler angles (read-back angles are ambiguous at x = 90).
float AngleTo(const Quat& q, const Vec3& euler) {
    // The rotation that leads from the Euler orientation to q; it is the identity when both agree.
    const Quat d = q * glm::inverse(EulerToQuat(euler));
    // The w of a unit quaternion is the cosine of half its angle, so a w of 0.7071 gives 2 * 45 =
    // 90 degrees. The absolute value is needed because q and -q are the same rotation, and the cap
    // at 1 keeps a rounding excess from making acos return NaN.
    return glm::degrees(2 * std::acos(std::min(1.0f, std::abs(d.w))));
}

// Each test builds its scene with Start and then drives it by touches and simulated time. The
// level lives in the static CardsManager::indexNum, which outlives a runtime, so it is cleared
// before and after each test.
struct MemotestTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;
    int loads = 0;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        CardsManager::indexNum = 0;
    }
    void TearDown() override {
        // The runtime goes first, so the scene's objects are gone before the audio and level state
        // they use is reset.
        rt.reset();
        core::AudioManager::Reset();
        CardsManager::indexNum = 0;
        CoreTest::TearDown();
    }
    // Seed and level are set before the load because the scene takes them up while it is built. A
    // second call in one test replaces the whole runtime, so card pointers from the earlier scene
    // must not be kept. The last step runs the scene's first frame.
    void Start(int level = 0, Vec2 screen = {1280, 720}, uint64_t seed = 9) {
        Random::Seed(seed);
        CardsManager::indexNum = level;
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        // The count carries on over repeated Starts, so tests compare it with a value they took
        // earlier.
        rt->AddSystem(Phase::SceneLoaded, [this] { ++loads; });
        ASSERT_TRUE(rt->LoadSceneNow("Memotest"));
        rt->Step();
    }
    // Every card of the level shown and grown.
    void ShowAll() {
        // One each-wait is counted per card because the first card waits one too, after the first
        // wait. The time runs from this call, not from the load, so calling it late just leaves
        // more slack.
        const double n = double(M().usedCards().size());
        rt->RunSeconds(CardsManager::kFirstWait + CardsManager::kEachWait * n + CardsManager::kShowTime +
                       0.1);
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    // Looked up afresh on each call, since a reload replaces the manager; at(0) throws if the
    // scene has none.
    CardsManager& M() { return *rt->FindObjectsOfType<CardsManager>().at(0); }
    Vec2 ScreenOf(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    void TouchAt(Vec2 p) {
        // Press and release need a frame each to be seen apart, so a tap moves time on by two
        // frames, and two taps in a row are two frames apart.
        in().Down(p);
        rt->Step();
        in().Up(p);
        rt->Step();
    }
    void Tap(Card* c) { TouchAt(ScreenOf(c->transform().position())); }
    // The cards of the level by animal: two each.
    std::map<std::string, std::vector<Card*>> Pairs() {
        // The map is sorted by animal, so the same deal gives the same order of pairs. The
        // pointers hold until the scene is reloaded.
        std::map<std::string, std::vector<Card*>> out;
        for (Card* c : M().usedCards()) out[c->animalID].push_back(c);
        return out;
    }
    // Takes the first card of the first two animals in sorted order, so it needs a level with at
    // least two animals. It does not look at the cards' states.
    std::pair<Card*, Card*> Mismatch() {
        auto p = Pairs();
        auto it = p.begin();
        Card* a = it->second[0];
        ++it;
        return {a, it->second[0]};
    }
    int Count(const std::string& sound) {
        int n = 0;
        // Matches the end of the path, so "card_shake" finds "Audio/SFX/Memotest/card_shake"; each
        // hit adds 1.
        for (auto& s : M().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
    void WinAll() {
        for (auto& [animal, two] : Pairs()) {
            // The cards of a pair become matched together, so looking at one of them is enough.
            if (two[0]->state() == State::Matched) continue;
            Tap(two[0]);
            Tap(two[1]);
            // Waiting out the turn lets this pair be compared and cleared before the next one is
            // tapped; otherwise the next cards could join it in cardsToCheck.
            rt->RunSeconds(Card::kTurnTime + 0.1);
        }
    }
};

TEST_F(MemotestTest, EveryLevelDealsDistinctAnimalsInPairsOverAnEvenGridOfAtMostTwenty) {
    for (int level = 0; level < CardsManager::kLevels; ++level) {
        Start(level);
        CardsManager& m = M();
        ASSERT_EQ(m.maxNumCards.size(), size_t(CardsManager::kLevels));
        const cardNums g = m.maxNumCards[level];
        // An odd number of cells could not be filled with pairs.
        EXPECT_EQ(g.num * g.num2 % 2, 0) << level;
        EXPECT_LE(g.num * g.num2, 20);
        EXPECT_LE(g.num * g.num2, int(m.cards.size()));
        if (level > 0) {
            const cardNums before = m.maxNumCards[level - 1];
            EXPECT_GT(g.num * g.num2, before.num * before.num2) << "the grid grows level by level";
        }
        EXPECT_EQ(m.usedCards().size(), size_t(g.num * g.num2));
        for (auto& [animal, two] : Pairs()) EXPECT_EQ(two.size(), 2u) << animal << " at level " << level;
        // column by column, top to bottom, 3 units apart before the scale
        const auto used = m.usedCards();
        const float s = m.transform().localScale().x;
        // Neighbours in the list are neighbours in a column as long as a column holds more than
        // one card; with a single row the second card would start a new column, hence the
        // condition below. At a scale of 0.9 the expected step is -2.7.
        const Vec3 d = used[1]->transform().position() - used[0]->transform().position();
        if (g.num2 > 1) {
            EXPECT_NEAR(d.y, -3 * s, 1e-4f);
        }
    }
}

TEST_F(MemotestTest, TheLargestGridsFitEveryScreenShapeBelowTheLevelButtons) {
    // The shapes lie on both sides of the 1.7 aspect at which the grid's scale changes: 1024x768
    // and 1200x900 are 1.33, the others 1.78 and above.
    for (Vec2 screen :
         {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}, Vec2{1200, 900}, Vec2{1334, 750}}) {
        for (int level : {3, 4, 5}) {
            Start(level, screen);
            ShowAll();
            // the level buttons take the top 14 % of the screen
            const float top = screen.y * (1 - 151.0f / 1080.0f);
            Vec3 mean{0, 0, 0};
            for (Card* c : M().usedCards()) mean += c->transform().position() / float(M().usedCards().size());
            EXPECT_NEAR(mean.x, 0, 1e-3f) << "the grid is centred across the screen";
            for (Card* c : M().usedCards()) {
                auto* box = c->object().GetComponent<BoxShape2D>();
                // Half the card's width in world units, used for its height as well, so the check
                // treats the card as a square.
                const float half = box->size.x * c->transform().lossyScale().x / 2;
                const Vec3 p = c->transform().position();
                // Screen y grows upwards, so lo is the bottom left corner and the buttons' band
                // lies above top. On a 720 pixel high screen top is 720 * (1 - 151/1080), about
                // 619.
                const Vec2 lo = ScreenOf(p - Vec3(half, half, 0)), hi = ScreenOf(p + Vec3(half, half, 0));
                EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= screen.x && hi.y <= top)
                    << "level " << level << " at " << screen.x << "x" << screen.y << ": card at " << lo.x
                    << "," << lo.y << " .. " << hi.x << "," << hi.y;
            }
        }
    }
}

TEST_F(MemotestTest, TheGridScaleIsSevenTenthsBelowA1_7AspectWhileItsHeightFollowsTheLevel) {
    struct Case {
        Vec2 screen;
        int level;
        float scale, y;
    };
    // On wide screens the scale depends on the level (1.0, 0.9, 0.78); on narrow ones it is 0.7
    // for each level tried. The last two cases pin the limit: 1190/700 is exactly 1.7 and still
    // counts as wide, while 1180/700 is about 1.686 and counts as narrow.
    for (const Case& c : {Case{{1280, 720}, 0, 1.0f, -0.2f}, Case{{1280, 720}, 4, 0.9f, -0.8f},
                          Case{{1280, 720}, 5, 0.78f, -0.7f}, Case{{1024, 768}, 0, 0.7f, -0.2f},
                          Case{{1024, 768}, 4, 0.7f, -0.8f}, Case{{1024, 768}, 5, 0.7f, -0.7f},
                          Case{{1190, 700}, 2, 1.0f, -0.2f}, Case{{1180, 700}, 2, 0.7f, -0.2f}}) {
        Start(c.level, c.screen);
        EXPECT_FLOAT_EQ(M().transform().localScale().x, c.scale)
            << c.screen.x << "x" << c.screen.y << " level " << c.level;
        EXPECT_FLOAT_EQ(M().transform().position().y, c.y);
        EXPECT_FLOAT_EQ(M().transform().position().z, M().myCanvas->transform().position().z - 1);
    }
}

TEST_F(MemotestTest, TheFirstCardShowsAt0_63sAndEachNextOne0_13sLater) {
    Start(3);
    const auto cards = M().usedCards();
    std::vector<double> shownAt(cards.size(), -1);
    // Start has already run one step, so one frame is taken off to measure from the scene's first
    // frame.
    const double start = rt->time().time - kFrame;  // the scene's first frame
    while (rt->time().time - start < 0.5 + 0.13 * cards.size() + 0.2) {
        rt->Step();
        // An entry stays at -1 until its card is first seen active and is not overwritten later,
        // so it keeps the moment of appearing.
        for (size_t i = 0; i < cards.size(); ++i)
            if (shownAt[i] < 0 && cards[i]->object().activeSelf()) shownAt[i] = rt->time().time - start;
    }
    // Each wait ends on the first frame past it, so a step may run up to a frame long.
    EXPECT_GE(shownAt[0], 0.63 - 1e-6);
    EXPECT_LE(shownAt[0], 0.63 + 2 * kFrame);
    // Only gaps between neighbours are checked, because the frame rounding of each wait adds up
    // along the row of cards and would blur a comparison with absolute times.
    for (size_t i = 1; i < cards.size(); ++i) {
        EXPECT_GE(shownAt[i] - shownAt[i - 1], 0.13 - 1e-6) << "card " << i;
        EXPECT_LE(shownAt[i] - shownAt[i - 1], 0.13 + kFrame + 1e-6) << "card " << i;
    }
    for (Card* c : cards) EXPECT_EQ(c->state(), State::FaceDown);
    EXPECT_EQ(Count("card_appear"), int(cards.size()));
    rt->RunSeconds(1.0);
    // The last card started to grow last, so once it has its full size the earlier ones have had
    // longer.
    EXPECT_NEAR(cards.back()->transform().localScale().x, CardsManager::kShowScale, 1e-3f);
}

TEST_F(MemotestTest, TapsOnCardsNotShownTurningFaceUpOrMatchedDoNothing) {
    Start(1);
    // usedCards is in showing order, so after the single frame run by Start this card is still
    // hidden.
    Card* first = M().usedCards().back();  // shown last
    Tap(first);
    EXPECT_EQ(first->state(), State::Hidden);
    EXPECT_EQ(Count("card_flip"), 0);
    ShowAll();

    auto pairs = Pairs();
    Card* a = pairs.begin()->second[0];
    Card* b = pairs.begin()->second[1];
    Tap(a);
    EXPECT_EQ(Count("card_flip"), 1);
    // Only two frames after the first tap, so the card is still on its way up.
    Tap(a);  // turning
    rt->RunSeconds(Card::kTurnTime);
    Tap(a);  // face up, waiting for its pair
    EXPECT_EQ(Count("card_flip"), 1);
    EXPECT_EQ(M().cardsToCheck.size(), 1u);
    EXPECT_NEAR(AngleTo(a->model().rotation(), Card::kFaceUp), 0, 0.5f);

    Tap(b);
    rt->RunSeconds(Card::kTurnTime + 0.1);
    EXPECT_EQ(a->state(), State::Matched);
    EXPECT_EQ(b->state(), State::Matched);
    EXPECT_EQ(Count("card_shake"), 1);
    Tap(a);
    Tap(b);
    rt->RunSeconds(1.0);
    // One flip each for a and b; the repeated taps and those on the matched pair added none.
    EXPECT_EQ(Count("card_flip"), 2);
    EXPECT_TRUE(M().cardsToCheck.empty());
    EXPECT_EQ(a->state(), State::Matched) << "matched cards stay up";
}

TEST_F(MemotestTest, AMismatchSoundsWrongWhenTheSecondCardIsUpAndBothTurnBack0_4sLater) {
    Start(2);
    ShowAll();
    auto [a, b] = Mismatch();
    Tap(a);
    Tap(b);
    const double tapped = rt->time().time - kFrame;  // released on the previous frame
    // Stops just short of the end of b's turn; the four frames after it then cross that end, which
    // ties the sound to the card being up and not to the tap.
    rt->RunSeconds(Card::kTurnTime - 3 * kFrame);
    EXPECT_EQ(Count("wrong_option"), 0);
    rt->RunSeconds(4 * kFrame);
    EXPECT_EQ(Count("wrong_option"), 1);
    // A wrong pair stays in the list through the wait and leaves it when the turn back begins.
    EXPECT_EQ(M().cardsToCheck.size(), 2u);
    const double wrongAt = rt->time().time;
    rt->RunSeconds(CardsManager::kFlipBackDelay - 2 * kFrame);
    EXPECT_TRUE(a->_flip && b->_flip);
    rt->RunSeconds(3 * kFrame);
    // _flip drops as soon as the turn back starts, whereas the rotation needs another kTurnTime to
    // reach face down, which is why the angle is checked later.
    EXPECT_FALSE(a->_flip || b->_flip);
    EXPECT_TRUE(M().cardsToCheck.empty());
    rt->RunSeconds(Card::kTurnTime);
    EXPECT_EQ(a->state(), State::FaceDown);
    EXPECT_NEAR(AngleTo(a->model().rotation(), Card::kFaceDown), 0, 0.5f);
    EXPECT_NEAR(wrongAt - tapped, Card::kTurnTime, 3 * kFrame);
}

TEST_F(MemotestTest, AThirdCardJoinsTheWaitingPairOrStartsTheNextOneByWhenItsTurnEnds) {
    // Tapped right after the second: its turn ends before the pair turns back, so all three go down.
    Start(3);
    ShowAll();
    auto [a, b] = Mismatch();
    Card* c = nullptr;
    // Keeps the last card that fits. It may be b's twin, which does no harm: the comparison takes
    // the first two in the list, still a and b.
    for (Card* x : M().usedCards())
        if (x != a && x != b && x->animalID != a->animalID) c = x;
    ASSERT_NE(c, nullptr);
    Tap(a);
    Tap(b);
    Tap(c);
    // c was released two frames after b, so its turn ends two frames later. The sound has then
    // played once when b came up and once more when c did.
    rt->RunSeconds(Card::kTurnTime + 2 * kFrame);
    EXPECT_EQ(M().cardsToCheck.size(), 3u);
    EXPECT_EQ(Count("wrong_option"), 2) << "the first two are compared again";
    rt->RunSeconds(CardsManager::kFlipBackDelay + Card::kTurnTime);
    for (Card* x : {a, b, c}) EXPECT_EQ(x->state(), State::FaceDown);
    EXPECT_TRUE(M().cardsToCheck.empty());

    // Tapped late: the pair has turned back, so it waits face up as the first of the next pair.
    Tap(a);
    Tap(b);
    // c is tapped about halfway through the 0.4 s wait. The pair turns back while c is still
    // turning, so c arrives in an empty list.
    rt->RunSeconds(Card::kTurnTime + 0.2);
    Tap(c);
    rt->RunSeconds(Card::kTurnTime + 0.1);
    EXPECT_EQ(a->state(), State::FaceDown);
    EXPECT_EQ(c->state(), State::Up);
    ASSERT_EQ(M().cardsToCheck.size(), 1u);
    EXPECT_EQ(M().cardsToCheck[0].Get(), c);
}

TEST_F(MemotestTest, ASecondTurnBackAskedForByAThirdCardLeavesAFreshCardUp) {
    Start(3);
    ShowAll();
    auto [a, b] = Mismatch();
    std::vector<Card*> others;
    // Leaves out the animals of both a and b, so that c and d cannot match either of them; the
    // next search makes c and d differ from each other too.
    for (Card* x : M().usedCards())
        if (x != a && x != b && x->animalID != a->animalID && x->animalID != b->animalID) others.push_back(x);
    ASSERT_GE(others.size(), 2u);
    Card* c = others[0];
    Card* d = nullptr;
    for (Card* x : others)
        if (x->animalID != c->animalID) d = x;
    ASSERT_NE(d, nullptr);
    const double t0 = rt->time().time;
    // Deadlines count from t0 rather than from the last call, so the frames spent on taps do not
    // push later ones back. Each wait overshoots by less than a frame.
    auto until = [&](double s) {
        while (rt->time().time < t0 + s) rt->Step();
    };
    Tap(a);
    Tap(b);
    // c joins the waiting pair before it turns back; d is tapped while the three are up and its
    // turn ends after the first turn-back but before the second one c asked for.
    until(0.35);
    Tap(c);
    until(0.7);
    Tap(d);
    // Just after d has come up: the first turn back has emptied the list, so d is alone in it.
    until(0.7 + Card::kTurnTime + 0.05);
    for (Card* x : {a, b, c}) EXPECT_FALSE(x->_flip);
    ASSERT_EQ(M().cardsToCheck.size(), 1u);
    EXPECT_EQ(M().cardsToCheck[0].Get(), d);
    until(2.5);
    EXPECT_EQ(d->state(), State::Up) << "a card alone stays up until its pair is tapped";
    ASSERT_EQ(M().cardsToCheck.size(), 1u);
    // One from b and one from c; d had nothing to be compared with.
    EXPECT_EQ(Count("wrong_option"), 2);
}

TEST_F(MemotestTest, TheLastPairWinsBeforeItsShakeAndStillWobbles) {
    Start(0);
    ShowAll();
    auto pairs = Pairs();
    auto* win = M().party.Get();
    ASSERT_NE(win, nullptr);
    auto last = std::prev(pairs.end())->second;
    for (auto& [animal, two] : pairs) {
        // The vectors hold card pointers, so they are equal only for the very same pair.
        if (two == last) continue;
        Tap(two[0]);
        Tap(two[1]);
        rt->RunSeconds(Card::kTurnTime + 0.1);
    }
    EXPECT_FALSE(win->won());
    Tap(last[0]);
    Tap(last[1]);
    // Taken before the last comparison, so the loop can go frame by frame and stop on the exact
    // frame that plays the next shake. The win must already be there on that frame.
    const int shakes = Count("card_shake");
    while (Count("card_shake") == shakes) {
        EXPECT_FALSE(win->won()) << "no win before the last pair is compared";
        rt->Step();
    }
    EXPECT_TRUE(win->won());
    EXPECT_EQ(M().soundsPlayed().back(), "Audio/SFX/Memotest/card_shake");
    // The win itself moves the level on, from 0 to 1, without waiting for a reload.
    EXPECT_EQ(CardsManager::indexNum, 1);
    rt->RunSeconds(0.3);
    EXPECT_GT(AngleTo(last[1]->model().rotation(), Card::kFaceUp), 1.0f) << "the wobble rocks the card";
    rt->RunSeconds(1.0);
    EXPECT_NEAR(AngleTo(last[1]->model().rotation(), Card::kFaceUp), 0, 0.5f) << "and it settles face up";
}

TEST_F(MemotestTest, WinningAtTheTopLevelLeavesSixAndTheNextGameUsesTheTopGridAgain) {
    Start(5);
    EXPECT_EQ(M().level(), 5);
    ShowAll();
    WinAll();
    EXPECT_TRUE(M().party->won());
    // One past the top level. The next load brings it back to 5 instead of indexing beyond the
    // grids.
    EXPECT_EQ(CardsManager::indexNum, 6);
    // Reloads in the same runtime rather than through Start, which would overwrite the 6 under
    // test.
    rt->LoadSceneNow("Memotest");
    rt->Step();
    EXPECT_EQ(M().level(), 5);
    EXPECT_EQ(CardsManager::indexNum, 5);
    EXPECT_EQ(M().usedCards().size(), 20u);
}

TEST_F(MemotestTest, ALevelButtonReloadsAtItsSizeExceptForTheCurrentLevel) {
    Start(2);
    // These pointers belong to the current scene and are stale once a press has reloaded it, so
    // the press that reloads comes last.
    std::vector<MemotestButton*> buttons = rt->FindObjectsOfType<MemotestButton>();
    ASSERT_EQ(buttons.size(), size_t(CardsManager::kLevels));
    auto Press = [&](int level) {
        for (MemotestButton* b : buttons)
            if (b->level() == level) {
                auto* rect = b->object().GetComponent<ui::RectTransform>();
                // The rect is in the button's local space, so its centre goes through the
                // transform to the world and from there to the screen; this works wherever the
                // pivot is.
                const Vec2 centre = rect->rect().center();
                const Vec2 p = ScreenOf(b->transform().TransformPoint({centre.x, centre.y, 0}));
                TouchAt(p);
                return;
            }
        FAIL() << "no button for level " << level;
    };
    rt->RunSeconds(0.3);
    const int before = loads;
    Press(2);
    rt->RunSeconds(0.2);
    EXPECT_EQ(loads, before) << "the current level's button does nothing";
    EXPECT_EQ(CardsManager::indexNum, 2);
    Press(4);
    // Gives the requested load time to take place before the count is read; exactly one more load
    // is expected.
    rt->RunSeconds(0.2);
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(M().level(), 4);
    EXPECT_EQ(M().usedCards().size(), 18u);
}

TEST_F(MemotestTest, StrayTapsWhileCardsShowDuringAMismatchAndInTheCelebrationLeaveItWinnable) {
    Start(3, {1280, 720}, 31);
    auto Scatter = [&](int taps) {
        // The height stops at 600, below the level buttons that start near 619 on this screen, so
        // a stray tap cannot switch the level. The fixed seed makes the taps repeat from run to
        // run.
        for (int i = 0; i < taps; ++i) TouchAt({Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 600.0f)});
    };
    rt->RunSeconds(0.7);
    Scatter(6);  // while the cards pop in
    ShowAll();
    rt->RunSeconds(1.5);  // whatever the taps turned has settled
    auto [a, b] = Mismatch();
    // A stray tap may have matched or turned one of these cards, and then there is no clean
    // mismatch to disturb.
    if (a->state() == State::FaceDown && b->state() == State::FaceDown) {
        Tap(a);
        Tap(b);
        rt->RunSeconds(Card::kTurnTime + 0.05);
        // Five taps take ten frames, about 0.17 s, so with the 0.05 s above they fall within the
        // 0.4 s wait.
        Scatter(5);  // during the wait before they turn back
    }
    rt->RunSeconds(1.5);
    WinAll();
    rt->RunSeconds(1.5);
    WinAll();  // pairs a stray tap had left half turned
    EXPECT_TRUE(M().party->won());
    Scatter(8);  // over the balloons
    rt->RunSeconds(2);
    for (Card* c : M().usedCards()) EXPECT_EQ(c->state(), State::Matched);
}

}  // namespace
