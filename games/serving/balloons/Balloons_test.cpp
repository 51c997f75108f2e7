// The balloons scene as built for the game: the opening, the steering, catches (one and two in a
// frame), the fall speed by catches, the strings, the colours across reloads, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "games/serving/balloons/BalloonManager.h"
#include "games/serving/balloons/BalloonObject.h"
#include "games/serving/balloons/Blas.h"
#include "games/serving/balloons/Falling.h"
#include "play/pool/PoolManager.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::balloons;

namespace {

// Drives the real scene through a Runtime that the fixture owns. E() and M() dereference what they
// find without a check, so Start() has to load the scene before either is used.
struct BalloonsTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        // The colours still to come are static and outlive a Runtime, so they are reset before and
        // after a test; otherwise one test's draws would carry over into the next.
        Blas::ForgetColours();
    }
    void TearDown() override {
        // The runtime goes first, so the scene's objects are gone before the audio and the base
        // fixture are taken down.
        rt.reset();
        core::AudioManager::Reset();
        Blas::ForgetColours();
        CoreTest::TearDown();
    }
    void Start(uint64_t seed = 3) {
        // Seeding comes before the scene is built, so its random waits and places repeat from run
        // to run.
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        // The size is set before loading because the scene reads the camera's aspect while it
        // builds the ground; 1280 by 720 gives a ground 1920 wide.
        rt->Service<engine::Screen>().SetSize(1280, 720);
        ASSERT_TRUE(rt->LoadSceneNow("Balloons"));
        rt->Step();
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Blas& E() { return *Blas::Elephant; }
    BalloonManager& M() { return *rt->FindObjectOfType<BalloonManager>(); }
    Vec2 ScreenOf(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // A falling balloon out of the pool, put at a world point.
    BalloonToCollect* Drop(Vec3 at) {
        // Taking a copy straight from the pool bypasses the manager, so balloonsSpawned() does not
        // count it.
        SceneObject* o = M().poolBalloon->onPool();
        o->transform().SetPosition(at);
        auto* b = o->GetComponent<BalloonToCollect>();
        // The bottom limit is pushed far down so that it plays no part, wherever the test puts the
        // balloon.
        b->yMin = -100000;
        return b;
    }
    // One falling balloon caught: dropped just above the elephant, a frame later it is touched.
    Color Catch() {
        const Vec3 e = E().transform().position();
        // The colour is read before the step, because the catch in that step puts the balloon back
        // into the pool.
        const Color c = Drop({e.x, e.y + Blas::kTouch - 0.01f, e.z})->color();
        rt->Step();
        return c;
    }
    int Count(const std::string& sound) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise; matching on the ending lets the
        // recorded names carry a folder in front.
        for (auto& s : E().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
    int Falling() {
        int n = 0;
        for (auto& o : M().poolBalloon->myObjects) n += o && o->activeInHierarchy();
        return n;
    }
};

TEST_F(BalloonsTest, TheElephantRisesWithItsRedBalloonAndTheGroundSinksBeforeTheChildMaySteer) {
    Start();
    ASSERT_NE(Blas::Elephant, nullptr);
    BalloonObject* red = E().balloons.at(0).Get();
    EXPECT_TRUE(red->shown());
    EXPECT_EQ(red->image()->color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(red->object().parent(), &E().object()) << "held from the start";
    for (size_t k = 1; k < 8; ++k) EXPECT_FALSE(E().balloons[k]->image()->enabled()) << k;
    // The opening takes 1 s of delay and 2 s of sinking ground, so 2.5 s falls before the end and
    // 3.1 s just after it.
    rt->RunSeconds(2.5);
    EXPECT_FALSE(E().active);
    rt->RunSeconds(0.6);  // 3.1 s: risen, and the ground has sunk
    EXPECT_TRUE(E().active);
    EXPECT_NE(red->object().parent(), &E().object()) << "let go into the elephant's parent";
    auto* canvas = E().Canvas->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(E().transform().localPosition().y, canvas->rect().yMin() + Blas::kFlyHeight, 25)
        << "at its flying height (the idle float moves it by up to 20)";
    auto* ground = M().background->GetComponent<ui::RectTransform>();
    EXPECT_LE(M().background->transform().localPosition().y + ground->rect().yMax(),
              M().rect()->rect().yMin() + 0.5f)
        << "the ground is out of sight";
    // The cloud loop spawns before its first wait, so a cloud is already there 0.1 s after the
    // ground has sunk.
    EXPECT_GT(M().cloudsSpawned(), 0);
    EXPECT_EQ(M().balloonsSpawned(), 0) << "the first falling balloon comes 4 to 7 s after the start";
    // The balloon loop starts at 1 s, so the first balloon comes between 5 and 8 s and a second no
    // sooner than 9 s; at 8.2 s there is exactly one.
    rt->RunSeconds(5.1);  // 8.2 s
    EXPECT_EQ(M().balloonsSpawned(), 1);
}

// The leftmost held balloon belongs 140 UI units, about 2.07 world units, left of the elephant.
// With the elephant at 3 it rests near 0.93, which is why the last check can ask for more than
// 0.5.
TEST_F(BalloonsTest, ItDriftsToTheMiddleBeforeAnyTouchThenFollowsTheFingerAndStays) {
    Start();
    rt->RunSeconds(3.2);
    ASSERT_TRUE(E().active);
    Vec3 p = E().transform().position();
    E().transform().SetPosition({4, p.y, p.z});
    rt->RunSeconds(2);
    EXPECT_NEAR(E().transform().position().x, 0, 0.6f) << "the idle float sways it by a little";

    in().Down(ScreenOf({-5, 0, 0}));
    rt->RunSeconds(2);
    EXPECT_NEAR(E().transform().position().x, -5, 0.05f);
    in().Move(ScreenOf({3, 2, 0}));
    // A tenth of a second is short enough to catch the elephant under way, strictly between the
    // old -5 and the finger's 3.
    rt->RunSeconds(0.1);
    EXPECT_GT(E().transform().position().x, -5);
    EXPECT_LT(E().transform().position().x, 3) << "it trails the finger";
    in().Up(ScreenOf({3, 2, 0}));
    rt->RunSeconds(3);
    // targetX() is checked apart from the position because the idle float sways the elephant but
    // must not move the target left by the lifted finger.
    EXPECT_NEAR(E().targetX(), 3, 0.02f);
    EXPECT_NEAR(E().transform().position().x, 3, 0.6f);
    // the held balloons trail it sideways, keeping their offsets
    for (auto& b : E().balloons) EXPECT_GT(b->transform().position().x, 0.5f) << b->object().name;
}

TEST_F(BalloonsTest, AFingerThatCutsTheRiseShortStillLetsTheRedBalloonGo) {
    Start();
    rt->RunSeconds(1);
    // Setting the flag at 1 s, two seconds before the ground tween would, lets the finger take
    // over in the middle of the rise.
    E().active = true;  // as if the ground were gone early
    in().Down(ScreenOf({2, 0, 0}));
    rt->RunSeconds(0.2);
    BalloonObject* red = E().balloons[0].Get();
    EXPECT_NE(red->object().parent(), &E().object());
    in().Up(ScreenOf({2, 0, 0}));
    rt->RunSeconds(3);
    auto* canvas = E().Canvas->GetComponent<ui::RectTransform>();
    EXPECT_NEAR(E().transform().localPosition().y, canvas->rect().yMin() + Blas::kFlyHeight, 25)
        << "settled at its flying height once the finger let go";
}

TEST_F(BalloonsTest, EachCatchShowsABalloonOfThatColourWithItsStringAndSpeedsEverythingUp) {
    Start();
    rt->RunSeconds(3.2);
    // Entry k - 1 is the level after catch k: 4 after the first and 9 after the sixth. The loop
    // stops at six because the seventh catch wins.
    const float speeds[] = {4, 5, 6, 7, 8, 9};
    for (int k = 1; k <= 6; ++k) {
        const Color caught = Catch();
        EXPECT_EQ(E().index(), k);
        EXPECT_EQ(E().balloons[size_t(k)]->image()->color, caught) << "shown in the colour caught";
        EXPECT_FLOAT_EQ(E().speedLevel, speeds[k - 1]);
        BalloonObject* b = E().balloons[size_t(k)].Get();
        EXPECT_TRUE(b->image()->enabled());
        EXPECT_TRUE(b->object().GetChild(0)->GetComponent<ui::Image>()->enabled()) << "its shine";
        ASSERT_NE(b->line(), nullptr);
        EXPECT_EQ(b->line()->positionCount(), 2);
        EXPECT_EQ(Count("puzzle_right"), k);
        // No balloon of the manager's own can appear before 5 s, so at about 3.3 s the count
        // covers the dropped ones alone.
        EXPECT_EQ(Falling(), 0) << "the caught balloon is gone";
    }
    // Two seconds outlast the 1.5 s rise, so the last balloon has settled before its string is
    // measured.
    rt->RunSeconds(2);
    // the strings run from each balloon to the hand, drawn between the falling and the held ones
    const Vec3 hand = E().hand->transform().position();
    // The loop starts at 0 because the red balloon has a string too, though it was never caught.
    for (int k = 0; k <= 6; ++k) {
        BalloonObject* b = E().balloons[size_t(k)].Get();
        EXPECT_LT(glm::distance(b->line()->GetPosition(1), hand), 1e-3f) << k;
        EXPECT_LT(glm::distance(b->line()->GetPosition(0), b->transform().position()), 1e-3f) << k;
        // The manager lies under the sky canvas, order 0, and the elephant's canvas has order 3;
        // the strings' order 2 must fall between them.
        EXPECT_GT(b->line()->sortingOrder, M().object().GetComponentInParent<ui::Canvas>()->sortingOrder);
        EXPECT_LT(b->line()->sortingOrder, E().Canvas->GetComponent<ui::Canvas>()->sortingOrder);
    }
    EXPECT_FALSE(E().win);
}

TEST_F(BalloonsTest, TwoBalloonsTouchingInOneFrameAreTwoCatches) {
    Start();
    rt->RunSeconds(3.2);
    // Both balloons are about 1.58 units from the elephant, half a unit to either side. With a
    // single step, handling just one touch per frame would leave index() at 1.
    const Vec3 e = E().transform().position();
    Drop({e.x - 0.5f, e.y + 1.5f, e.z});
    Drop({e.x + 0.5f, e.y + 1.5f, e.z});
    rt->Step();
    EXPECT_EQ(E().index(), 2);
    EXPECT_EQ(Count("puzzle_right"), 2);
}

TEST_F(BalloonsTest, TheSeventhCatchWinsTheElephantClimbsAwayAndNothingMoreSpawns) {
    Start();
    rt->RunSeconds(3.2);
    // Seven catches and the red balloon held from the start make up the eight.
    for (int k = 0; k < 7; ++k) Catch();
    EXPECT_TRUE(E().win);
    EXPECT_FALSE(E().active);
    EXPECT_TRUE(M().object().runtime().FindObjectOfType<play::WinManager>()->won());
    EXPECT_EQ(Count("puzzle_finished"), 1);
    EXPECT_TRUE(E().balloons[7]->shown());
    // every held balloon under the elephant, before (behind) its picture
    SceneObject& el = E().object();
    // Children are drawn in order, so a lower index than the figure's puts a balloon behind the
    // picture.
    SceneObject* figure = el.FindChild("Figure");
    ASSERT_NE(figure, nullptr);
    int figureAt = -1;
    for (int i = 0; i < el.childCount(); ++i)
        if (el.GetChild(i) == figure) figureAt = i;
    for (auto& b : E().balloons) {
        EXPECT_EQ(b->object().parent(), &el);
        int at = -1;
        for (int i = 0; i < el.childCount(); ++i)
            if (el.GetChild(i) == &b->object()) at = i;
        EXPECT_LT(at, figureAt) << b->object().name;
    }
    const float y = E().transform().position().y;
    const int clouds = M().cloudsSpawned(), balloons = M().balloonsSpawned();
    rt->RunSeconds(1);
    EXPECT_NEAR(E().transform().position().y - y, Blas::kClimb, 0.3f) << "climbs 5 units a second";
    rt->RunSeconds(2);
    EXPECT_EQ(E().speedLevel, 0) << "falling things slow to a stop, never below";
    // This makes 15 s since the win. A balloon loop still running would have spawned at least
    // twice, as two waits take at most 14 s, and so would break the limit of one more.
    rt->RunSeconds(12);
    // The cloud count must match exactly because that loop looks at the win after its wait and
    // before the next spawn, while the balloon loop waits between the two.
    EXPECT_EQ(M().cloudsSpawned(), clouds);
    EXPECT_LE(M().balloonsSpawned(), balloons + 1) << "at most the one already waited for";
    // a touch after the win: no held balloon is left to show, nothing breaks
    Catch();
    EXPECT_EQ(E().index(), 7);
    EXPECT_EQ(Count("puzzle_finished"), 1);
}

TEST_F(BalloonsTest, TheEightColoursEachComeOnceBeforeAnyRepeatsAlsoAcrossReloads) {
    Start();
    std::set<int> seen;
    auto take = [&] {
        SceneObject* o = M().poolBalloon->onPool();
        auto* b = o->GetComponent<BalloonToCollect>();
        const int c = b->colourNumber();
        EXPECT_EQ(b->myImage->color, b->myColors[size_t(c)]);
        // Switching the copy off frees it for the pool again, so a pool of three can serve all
        // nine draws.
        o->SetActive(false);
        return c;
    };
    // Five draws here and three after the reload make the eight. A repeated colour shows as a
    // failed insert, and the reload goes without ForgetColours, so the remaining three must have
    // survived it.
    for (int k = 0; k < 5; ++k) EXPECT_TRUE(seen.insert(take()).second);
    ASSERT_TRUE(rt->LoadSceneNow("Balloons"));
    rt->Step();
    for (int k = 0; k < 3; ++k) EXPECT_TRUE(seen.insert(take()).second) << "a colour came twice";
    EXPECT_EQ(seen.size(), 8u);
    EXPECT_TRUE(Blas::colorIndex.empty());
    // The ninth draw finds the list empty, refills it with eight and takes one, which leaves 7.
    const int ninth = take();
    EXPECT_GE(ninth, 0);
    EXPECT_EQ(Blas::colorIndex.size(), 7u) << "the ninth starts a fresh round";
}

}  // namespace
