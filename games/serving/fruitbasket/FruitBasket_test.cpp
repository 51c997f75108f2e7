// The fruit basket scene as built for the game: the opening, the steering, the catch test, misses
// that go on for ever, and the tenth catch, driven by synthetic touches.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/window/Screen.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/Fruit.h"
#include "games/serving/fruitbasket/FruitsManager.h"
#include "play/pool/PoolManager.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::fruitbasket;

namespace {

struct FruitBasketTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
    }
    void TearDown() override {
        rt.reset();
        core::AudioManager::Reset();
        CoreTest::TearDown();
    }
    void Start(Vec2 screen = {1280, 720}, uint64_t seed = 5) {
        // Seeding comes before the scene loads, because spawn positions and waits are drawn from
        // Random and the timings in the tests should repeat.
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("FruitBasket"));
        // One step runs the manager's first frame, which sets FruitsManager::manager and raises
        // the badge. M() dereferences that pointer, so it is valid from here on.
        rt->Step();
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    FruitsManager& M() { return *FruitsManager::manager; }
    Basket& B() { return *Basket::current(); }
    Vec2 ScreenOf(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Pool objects stay in myObjects after use, so being active in the hierarchy is what tells a
    // falling fruit from one already caught or missed.
    std::vector<Fruit*> Falling() {
        std::vector<Fruit*> out;
        for (auto& o : M().pool->myObjects)
            if (o && o->activeInHierarchy()) out.push_back(o->GetComponent<Fruit>());
        return out;
    }
    int Count(const std::string& sound) {
        int n = 0;
        for (auto& s : M().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
};

TEST_F(FruitBasketTest, TheBadgeDropsInAndTheBasketWakesAfterOneSecond) {
    Start();
    ASSERT_NE(FruitsManager::manager, nullptr);
    ASSERT_NE(Basket::current(), nullptr);
    // Read after the first frame has lifted the badge by kBadgeLift, so the resting height is this
    // value minus 350.
    const float raised = M().hud->transform().localPosition().y;
    // 0.4 s lies before both the badge sound at 0.5 s and the game start at 1 s; 1.1 s lies after
    // both. The badge drops from 0.5 to 1.3 s, so it has settled by the last check at 1.6 s.
    rt->RunSeconds(0.4);
    EXPECT_EQ(Count("whack_in"), 0);
    EXPECT_FALSE(B().active);
    rt->RunSeconds(0.7);  // 1.1 s
    EXPECT_EQ(Count("whack_in"), 1);
    EXPECT_TRUE(B().active);
    EXPECT_FALSE(Falling().empty()) << "the first fruit comes as the game starts";
    rt->RunSeconds(0.5);
    EXPECT_NEAR(M().hud->transform().localPosition().y, raised - FruitsManager::kBadgeLift, 0.5f);
}

TEST_F(FruitBasketTest, BeforeAnyTouchTheBasketDriftsToTheMiddleThenFollowsTheFinger) {
    Start();
    Vec3 p = B().transform().position();
    // Off centre, so that standing still before the start can be told from drifting to 0 after it.
    B().transform().SetPosition({6, p.y, p.z});
    rt->RunSeconds(0.5);
    EXPECT_NEAR(B().transform().position().x, 6, 1e-4f) << "still until the game starts";
    rt->RunSeconds(1.5);
    EXPECT_NEAR(B().transform().position().x, 0, 0.05f);

    in().Down(ScreenOf({-7, 0, 0}));
    rt->RunSeconds(1.5);
    EXPECT_NEAR(B().transform().position().x, -7, 0.05f);
    in().Move(ScreenOf({5, 3, 0}));
    // Two frames are too few to arrive, so a basket that jumped straight to the finger would fail
    // the upper bound.
    rt->Step();
    rt->Step();
    EXPECT_GT(B().transform().position().x, -7);
    EXPECT_LT(B().transform().position().x, 0) << "it trails the finger";
    in().Up(ScreenOf({5, 3, 0}));
    rt->RunSeconds(1.5);
    EXPECT_NEAR(B().transform().position().x, 5, 0.05f) << "it stays where the finger let go";
}

TEST_F(FruitBasketTest, TheCatchNeedsTheFruitBelowTheRimAndWithinTheRadius) {
    Start();
    rt->RunSeconds(0.5);
    ASSERT_GT(B().radius, Basket::kBelowRim) << "with a radius of 1 or less nothing could be caught";
    const Vec3 b = B().transform().position();
    struct Case {
        const char* what;
        Vec3 offset;
        bool caught;
    };
    // The offsets follow the radius to separate the two conditions. At (r - 0.2, -0.6) the squared
    // distance is r² - 0.4r + 0.4, within r² for r above 1, so the line alone refuses it; at (r,
    // -1.5) it is r² + 2.25, so the radius alone does.
    const float r = B().radius;
    const Case cases[] = {
        {"just below the rim, in the middle", {0, -1.1f, 0}, true},
        {"at the rim line", {0, -1.0f, 0}, false},
        {"above the rim", {0, 0.5f, 0}, false},
        {"touching the side above the catch line", {r - 0.2f, -0.6f, 0}, false},
        {"below the line but beyond the radius", {r, -1.5f, 0}, false},
        {"deep in the basket", {0.5f, -r + 0.2f, 0}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Basket::BasketTouched(b + c.offset), c.caught) << c.what;
}

TEST_F(FruitBasketTest, AFruitOverTheBasketIsCaughtSparklesAndCounts) {
    Start();
    // The first fruit spawns at 1 s and the next no earlier than 1.8 s, so there is exactly one
    // now and still one place taken at 1.65 s, when the counts are checked.
    rt->RunSeconds(1.05);
    auto fruits = Falling();
    ASSERT_EQ(fruits.size(), 1u);
    Fruit* f = fruits[0];
    const Vec3 b = B().transform().position();
    f->transform().SetPosition({b.x, b.y + 1, b.z});
    rt->RunSeconds(0.6);  // 3 units down: through the rim into the basket
    EXPECT_FALSE(f->object().activeSelf());
    EXPECT_EQ(M().collected, 1);
    EXPECT_EQ(M().instantiatedObjects, 1) << "a caught fruit keeps its place";
    EXPECT_EQ(M().number->text, "1");
    EXPECT_EQ(Count("puzzle_right"), 1);
    EXPECT_TRUE(B().myParticles->isPlaying() || B().myParticles->particleCount() > 0);
}

TEST_F(FruitBasketTest, AFruitPassingBesideTheRimFallsOnAndOut) {
    Start();
    rt->RunSeconds(1.05);
    Fruit* f = Falling().at(0);
    const Vec3 b = B().transform().position();
    // One unit below the rim the distance is sqrt((r - 0.1)² + 1), which exceeds r for any radius
    // under 5.05.
    const float side = B().radius - 0.1f;  // within the radius above the line, beyond it below
    f->transform().SetPosition({b.x + side, b.y + 1, b.z});
    rt->RunSeconds(1.0);
    EXPECT_TRUE(f->object().activeSelf()) << "still falling, below the basket";
    EXPECT_LT(f->transform().position().y, b.y - 2);
    EXPECT_EQ(M().collected, 0);
}

TEST_F(FruitBasketTest, MissingEveryFruitGoesOnForEverWithAtMostTenOnScreen) {
    Start();
    rt->RunSeconds(0.5);
    B().radius = 0;  // the child never catches one
    size_t most = 0;
    int missed = 0;
    // Ninety seconds at 60 frames a second, checked on every frame so that a place lost or leaked
    // even briefly shows up.
    for (int frame = 0; frame < 60 * 90; ++frame) {
        rt->Step();
        const size_t now = Falling().size();
        most = std::max(most, now);
        ASSERT_LE(M().instantiatedObjects, M().maxToInstantiate());
        ASSERT_EQ(size_t(M().instantiatedObjects), now) << "every place is a fruit on screen";
    }
    // lastOutcome keeps one result per pooled fruit, so this counts fruits whose latest fall was a
    // miss, not all the misses of the run.
    for (auto& o : M().pool->myObjects)
        missed += o->GetComponent<Fruit>()->lastOutcome() == Fruit::Outcome::Missed;
    EXPECT_LE(most, 10u);
    EXPECT_GE(most, 2u);
    EXPECT_GT(missed, 0);
    EXPECT_FALSE(M().won());
    EXPECT_FALSE(M().party->won());
    EXPECT_LE(M().pool->myObjects.size(), 10u) << "the pool never needs more than the ten places";
    EXPECT_FALSE(Falling().empty()) << "fruits still come after a minute and a half";
}

TEST_F(FruitBasketTest, TheTenthCatchWinsOnceTheBasketDropsAwayAndNothingMoreFalls) {
    Start();
    rt->RunSeconds(0.5);
    B().radius = 1000;  // every fruit lands in the basket once it is below the rim
    double t = 0;
    // The tenth fruit spawns by about 1 + 9 x 1.8 = 17.2 s at the latest, so the 60 s limit
    // matters only if the win fails to come.
    while (!M().won() && t < 60) {
        rt->Step();
        t += 1.0 / 60;
    }
    ASSERT_TRUE(M().won());
    EXPECT_EQ(M().collected, 10);
    EXPECT_EQ(M().number->text, "10");
    // The tenth catch plays the finishing sound in place of the usual one, hence nine and one.
    EXPECT_EQ(Count("puzzle_right"), 9);
    EXPECT_EQ(Count("puzzle_finished"), 1);
    EXPECT_TRUE(M().party->won());
    EXPECT_FALSE(B().active);
    EXPECT_TRUE(Falling().empty()) << "ten places, ten catches: none left falling";
    // Taken right at the win, before the badge moves: FinalAnimationHUD waits 0.5 s and the climb
    // takes 0.8 s, so both fit in the 1.5 s below.
    const float badgeY = M().hud->transform().localPosition().y;
    rt->RunSeconds(1.5);
    EXPECT_NEAR(M().hud->transform().localPosition().y, badgeY + FruitsManager::kBadgeLift, 1);
    const float bottom = M().rect()->rect().yMin();
    auto* br = B().object().GetComponent<ui::RectTransform>();
    EXPECT_LT(B().transform().localPosition().y + br->rect().yMax(), bottom)
        << "the basket is below the screen";
    // The spawn loop is still running; ten seconds give it at least five more turns, each finding
    // ten of ten places taken.
    rt->RunSeconds(10);
    EXPECT_TRUE(Falling().empty());
    EXPECT_EQ(M().collected, 10);
    EXPECT_EQ(Count("puzzle_finished"), 1);
}

TEST_F(FruitBasketTest, TwoQuickCatchesLeaveTheBadgeAtItsSize) {
    Start();
    rt->RunSeconds(1.05);
    // CheckIfIWin reads collected without raising it, so the test sets the count a catch would
    // have left.
    M().collected = 1;
    M().CheckIfIWin();
    rt->RunSeconds(0.1);  // mid-pulse
    M().collected = 2;
    M().CheckIfIWin();
    // A pulse is two loops of 0.15 s. The second begins 0.1 s into the first and has ended by now;
    // a scale other than 1 would mean it took an enlarged size as its rest.
    rt->RunSeconds(0.6);
    EXPECT_NEAR(M().hud->transform().localScale().x, 1, 1e-3f);
    EXPECT_EQ(M().number->text, "2");
}

}  // namespace
