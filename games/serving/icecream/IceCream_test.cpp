// The ice-cream stand as built for the game: tubs, orders, carrying and snapping scoops, the three
// customers, the line at the end and the hand-off to the celebration, by synthetic touches.
#include <gtest/gtest.h>

#include <set>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/Screen.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/Flavor.h"
#include "games/serving/icecream/FlavorSpot.h"
#include "games/serving/icecream/IceCreamPlayer.h"
#include "games/serving/icecream/IceSpot.h"
#include "play/autoplay/Finger.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::icecream;

namespace {

// From the first frame until the first order's scoops are all in the balloon and the tubs answer:
// the customer's 0.5 s pause and 0.7 s rise, the 0.7 s wait, then 0.2 s per scoop.
double OrderShown(int scoops) {
    // With the figures above, two scoops give 0.5 + 0.7 + 0.7 + 2 * 0.2 + 0.1 = 2.4 s; the last
    // 0.1 is slack.
    return CreamManager::kArrivePause + CreamManager::kArriveTime + CreamManager::kOrderWait +
           CreamManager::kScoopWait * scoops + 0.1;
}

// Start builds a seeded stand; Carry and Lift then drive it through scripted touches, and ServeOne
// and ServeOrder are built from those two. The customer deck is static and outlives a runtime, so
// it is cleared around each test.
struct IceCreamTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        CreamManager::ForgetDeck();
    }
    void TearDown() override {
        // The runtime goes first, so the scene's objects are destroyed before the audio and the
        // base fixture they ran on are reset.
        rt.reset();
        core::AudioManager::Reset();
        CreamManager::ForgetDeck();
        CoreTest::TearDown();
    }
    // May be called repeatedly in one test: each call replaces the runtime but leaves the deck as
    // it was. The seed and screen size are set before the load, so the scene is built with both.
    void Start(uint64_t seed = 4, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("IceCream"));
        rt->Step();
    }
    // Keeps the same runtime, unlike Start, and only swaps the scene.
    void Reload() {
        rt->LoadScene("IceCream");
        rt->Step();
        rt->Step();
    }
    // Looked up afresh on each call, so it stays right after Reload or another Start; a reference
    // kept across either would dangle.
    CreamManager& M() { return *rt->FindObjectsOfType<CreamManager>().at(0); }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Vec2 ScreenOf(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec3 At(SceneObject& o) { return o.transform().position(); }
    // Matches the exact colour, which is enough because the three tubs differ. Null means that no
    // tub has it, and most callers dereference the result at once.
    FlavorSpot* TubOf(Color c) {
        for (auto& t : M().flavorSpot)
            if (t && t->flavor() == c) return t.Get();
        return nullptr;
    }
    FlavorSpot* TubNotOf(Color c) {
        for (auto& t : M().flavorSpot)
            if (t && t->flavor() != c) return t.Get();
        return nullptr;
    }
    // Presses on a tub and slides to `to` over `steps` frames, the finger left down.
    void Carry(FlavorSpot& tub, Vec3 to, int steps = 12) {
        const Vec3 from = At(tub.object());
        in().Down(ScreenOf(from));
        rt->Step();
        // Counting up to `steps` itself puts the last move exactly on `to`. A matching scoop may
        // snap earlier: from the leftmost tub to the lowest place is about 5.05 world units, so
        // after move 10 of 12 only 0.84 is left, under kSnapDistance.
        for (int i = 1; i <= steps; ++i) {
            in().Move(ScreenOf(from + (to - from) * (float(i) / steps)));
            rt->Step();
        }
    }
    void Lift(Vec3 at) {
        in().Up(ScreenOf(at));
        rt->Step();
    }
    // Fills the current place with the right flavour.
    void ServeOne() {
        // Taken before the carry, because the snap fills this place while the finger is still
        // moving; the lift must still happen over the place just served.
        IceSpot* place = M().currentPlace();
        ASSERT_NE(place, nullptr);
        FlavorSpot* tub = TubOf(place->color());
        // A failed ASSERT returns from this helper only; the calling test carries on.
        ASSERT_NE(tub, nullptr);
        Carry(*tub, At(place->object()));
        Lift(At(place->object()));
    }
    void ServeOrder() {
        // Read once, so the number of scoops served cannot change when the last one completes the
        // order.
        const int n = M().orderSize();
        for (int i = 0; i < n; ++i) ServeOne();
    }
    // From a served order to the next one open.
    void NextOrder() { rt->RunSeconds(0.4 + 0.5 + 0.8 + 0.5 + 0.5 + 0.5 + OrderShown(M().orderSize() + 1)); }
    // Gives up after 600 frames, so an order that fails to open becomes a failed assertion and not
    // an endless loop.
    void WaitServing() {
        for (int i = 0; i < 600 && !M().serving(); ++i) rt->Step();
        ASSERT_TRUE(M().serving());
    }
    int Count(std::string_view sound) {
        int n = 0;
        for (auto& s : M().soundsPlayed()) n += s == sound;
        return n;
    }
    ui::Image* ImageOf(const Ref<SceneObject>& o) { return o->GetComponent<ui::Image>(); }
};

TEST_F(IceCreamTest, TheThreeTubsAlwaysShowThreeDifferentFlavoursOfTheList) {
    // Gathered over all twelve seeds: one stand shows three of the five toppings, so no single
    // start could show them all.
    std::set<std::string> seenTops;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        Start(seed);
        const std::vector<Color> tubs = M().tubColors();
        ASSERT_EQ(tubs.size(), 3u);
        EXPECT_NE(tubs[0], tubs[1]);
        EXPECT_NE(tubs[1], tubs[2]);
        EXPECT_NE(tubs[0], tubs[2]);
        for (auto& t : M().flavorSpot) {
            ui::Image* img = t->object().GetComponent<ui::Image>();
            EXPECT_EQ(img->color, t->flavor()) << "the tub shows its flavour";
            ui::Image* top = t->object().GetChild(0)->GetComponent<ui::Image>();
            ASSERT_TRUE(top->hasSprite()) << "and its topping";
            seenTops.insert(top->spriteName());
        }
    }
    EXPECT_EQ(seenTops.size(), 5u) << "every flavour has its own topping";
}

TEST_F(IceCreamTest, OrdersOfTwoThreeAndFourScoopsUseOnlyTheTubsFlavours) {
    Start();
    for (int size : {2, 3, 4}) {
        WaitServing();
        EXPECT_EQ(M().orderSize(), size);
        const std::vector<Color> want = M().orderColors();
        ASSERT_EQ(want.size(), size_t(size));
        const std::vector<Color> tubs = M().tubColors();
        for (int i = 0; i < size; ++i) {
            EXPECT_NE(std::find(tubs.begin(), tubs.end(), want[i]), tubs.end());
            ui::Image* shown = M().order[i].Get();
            EXPECT_TRUE(shown->enabled());
            EXPECT_EQ(shown->color, want[i]) << "the balloon shows what the places want";
        }
        // The balloon has four scoop pictures; for an order of two, numbers 2 and 3 must be off,
        // also after a longer order has used them.
        for (size_t i = size; i < M().order.size(); ++i) EXPECT_FALSE(M().order[i]->enabled());
        ServeOrder();
        // The order of four is the last, so there is no next one to wait for.
        if (size < 4) NextOrder();
    }
}

TEST_F(IceCreamTest, NeighbouringScoopsMayShareAFlavourButOnlyAfterARedraw) {
    int same = 0, orders = 0;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Start(seed);
        WaitServing();
        const std::vector<Color> want = M().orderColors();
        ++orders;
        // The first order has just two scoops, so this is its only pair of neighbours.
        same += want[0] == want[1];
    }
    EXPECT_GT(same, 0) << "the one redraw may repeat the colour";
    // With 20 orders the limit is 10 and the comparison strict, so 1 to 9 repeats pass. The seeds
    // are fixed, which keeps the count the same from run to run.
    EXPECT_LT(same, orders / 2) << "but the redraw makes it rarer than one in three";
}

TEST_F(IceCreamTest, AMatchingScoopSnapsWithoutLiftingAndAHigherPlaceIgnoresIt) {
    // a first order whose two scoops differ
    uint64_t seed = 1;
    // The colours must differ because the places are 88 UI units apart, 88 / 108 = 0.81 world
    // units, which is within kSnapDistance: a scoop of a shared flavour held over the second place
    // would snap into the first.
    for (;; ++seed) {
        Start(seed);
        WaitServing();
        if (M().orderColors()[0] != M().orderColors()[1]) break;
    }
    IceSpot* p0 = M().myIceCream[0].Get();
    IceSpot* p1 = M().myIceCream[1].Get();
    // the second place's flavour over the second place: not its turn, nothing happens
    Carry(*TubOf(p1->color()), At(p1->object()));
    EXPECT_FALSE(p1->shown());
    EXPECT_TRUE(M().flavorObject->held());
    Lift(At(p1->object()));
    EXPECT_FALSE(M().flavorObject->held()) << "gone when the finger lifts";
    EXPECT_EQ(Count(audiopaths::PuzzleRight), 0);
    // the first place's flavour snaps in while the finger is still down
    Carry(*TubOf(p0->color()), At(p0->object()));
    EXPECT_TRUE(p0->shown());
    EXPECT_TRUE(p0->object().GetChild(0)->activeSelf()) << "with its topping";
    EXPECT_FALSE(M().flavorObject->held());
    EXPECT_EQ(Count(audiopaths::PuzzleRight), 1);
    EXPECT_EQ(M().flavorCount, 1);
    // The scoop is already hidden, so this release must neither snap nor sound again.
    Lift(At(p0->object()));
    EXPECT_EQ(Count(audiopaths::PuzzleRight), 1) << "one snap, one sound";
}

TEST_F(IceCreamTest, AWrongFlavourOrADropElsewhereVanishesWithoutASound) {
    Start();
    WaitServing();
    IceSpot* p0 = M().myIceCream[0].Get();
    struct Case {
        const char* what;
        bool rightFlavour;
        Vec3 offset;
    };
    // The offset of (-1.5, 1.2) ends 1.9 world units away. The way there matters too, since a
    // scoop can snap in passing: the tubs all lie further left than that end point, so the whole
    // slide stays at least 1.5 units left of the place.
    const Case cases[] = {{"wrong flavour on the place", false, {0, 0, 0}},
                          {"right flavour beside the place", true, {-1.5f, 1.2f, 0}}};
    for (const Case& c : cases) {
        FlavorSpot* tub = c.rightFlavour ? TubOf(p0->color()) : TubNotOf(p0->color());
        Carry(*tub, At(p0->object()) + c.offset);
        EXPECT_TRUE(M().flavorObject->held()) << c.what;
        Lift(At(p0->object()) + c.offset);
        EXPECT_FALSE(M().flavorObject->held()) << c.what;
        EXPECT_FALSE(M().flavorObject->object().GetComponent<ui::Image>()->enabled()) << c.what;
        EXPECT_FALSE(p0->shown()) << c.what;
    }
    EXPECT_EQ(Count(audiopaths::PuzzleRight), 0);
    EXPECT_EQ(M().flavorCount, 0);
}

TEST_F(IceCreamTest, TheCarriedScoopSitsUnderTheFingerInItsTubsFlavour) {
    Start();
    WaitServing();
    for (auto& tub : M().flavorSpot) {
        // This point is about 4.2 world units from the lowest place, and even the slide from the
        // nearest tub passes that place at about 1.3, so the matching flavour stays in hand as
        // well.
        Carry(*tub, {0, 1.5f, 0}, 6);
        Flavor& f = *M().flavorObject;
        EXPECT_NEAR(f.transform().position().x, 0, 1e-3f);
        EXPECT_NEAR(f.transform().position().y, 1.5f, 1e-3f);
        EXPECT_EQ(f.color(), tub->flavor());
        EXPECT_EQ(f.object().GetChild(0)->GetComponent<ui::Image>()->spriteName(),
                  tub->object().GetChild(0)->GetComponent<ui::Image>()->spriteName())
            << "with the tub's topping";
        Lift({0, 1.5f, 0});
    }
}

TEST_F(IceCreamTest, TubsDoNothingWhileNoOrderIsOpen) {
    Start();
    rt->RunSeconds(0.5);
    // Guards the premise: half a second in, the first order is still far from open, and without
    // this check the rest could pass or fail for another reason.
    ASSERT_FALSE(M().serving());
    FlavorSpot* tub = M().flavorSpot[0].Get();
    in().Down(ScreenOf(At(tub->object())));
    rt->Step();
    EXPECT_FALSE(M().flavorObject->held());
    EXPECT_FALSE(M().flavorObject->object().activeInHierarchy());
}

TEST_F(IceCreamTest, EveryOrdersPlacesPopInFromTheSmallScale) {
    Start();
    WaitServing();
    const float rest = M().myIceCream[0]->restingScale();
    // The scene builds the places at 0.6; the limits of rest + 0.2 below only tell a fresh pop
    // from a finished one if this is well under 1.
    ASSERT_LT(rest, 0.9f);
    ServeOrder();
    // Place 1 is the last one filled in an order of two. Only the frames left in the carry and the
    // lift have passed since its snap, so it must still be below 0.8.
    EXPECT_LT(M().myIceCream[1]->transform().localScale().x, rest + 0.2f) << "the pop has just begun";
    // Just longer than kPopTime, so the tween has ended.
    rt->RunSeconds(0.6);
    EXPECT_NEAR(M().myIceCream[1]->transform().localScale().x, 1, 1e-3f);
    NextOrder();
    ASSERT_TRUE(M().serving());
    // Covers all four places, also the two that the first order left unused.
    for (auto& spot : M().myIceCream) {
        EXPECT_FALSE(spot->shown());
        EXPECT_NEAR(spot->transform().localScale().x, rest, 1e-4f) << "back at the small scale";
    }
    ServeOne();
    EXPECT_LT(M().myIceCream[0]->transform().localScale().x, rest + 0.2f);
    rt->RunSeconds(0.6);
    EXPECT_NEAR(M().myIceCream[0]->transform().localScale().x, 1, 1e-3f) << "and pops again";
}

TEST_F(IceCreamTest, ThreeCustomersEndInALineOfThreeAndTheWinComesHalfASecondAfterTheConeDrops) {
    Start();
    std::vector<std::string> customers;
    for (int size : {2, 3, 4}) {
        WaitServing();
        customers.push_back(M().currentCustomer());
        // the line behind the counter stays hidden until the end
        for (auto& back : M().charactersBack) {
            auto* r = back->GetComponent<ui::RectTransform>();
            // The top edge in canvas units. With a centred pivot it is -430 + 162.5 * 1.15 = -243,
            // below the counter's top at -210.
            const float top =
                back->transform().localPosition().y + r->rect().yMax() * back->transform().localScale().y;
            EXPECT_LT(top, -210) << "wholly behind the counter during order " << size;
        }
        ServeOrder();
        if (size < 4) NextOrder();
    }
    EXPECT_EQ(std::set<std::string>(customers.begin(), customers.end()).size(), 3u);
    // the last cone drops over 0.5 s, then 0.5 s of real time
    rt->RunSeconds(0.9);
    EXPECT_FALSE(M().won());
    rt->RunSeconds(0.2);
    EXPECT_TRUE(M().won());
    rt->RunSeconds(0.5);
    ASSERT_EQ(M().charactersBack.size(), 2u) << "two places: the third customer stands in front only";
    for (int k = 0; k < 2; ++k) {
        SceneObject& back = *M().charactersBack[k];
        EXPECT_EQ(ImageOf(M().charactersBack[k])->spriteName(), customers[k] + "_happy");
        // The tolerance leaves room for the bobbing, so the check holds at any moment of it.
        EXPECT_NEAR(back.transform().localPosition().y, M().characterFinalPos.y, 21) << "risen, bobbing";
    }
    EXPECT_EQ(ImageOf(M().character)->spriteName(), customers[2] + "_happy");
    EXPECT_EQ(Count(audiopaths::IceCreamCelebrate), 3);
    EXPECT_EQ(Count(audiopaths::CleanFinished), 2) << "the first two sink away";
}

TEST_F(IceCreamTest, TheCustomerDeckCarriesAcrossReloads) {
    Start();
    std::vector<std::string> seen;
    const size_t cast = M().characterArray.size();
    for (int load = 0; load < 4; ++load) {
        seen.push_back(M().currentCustomer());
        Reload();
    }
    // Goes on until there are as many names as the cast has members; a repeated customer then
    // shows up as a set smaller than the cast.
    while (seen.size() < cast) {
        seen.push_back(M().currentCustomer());
        Reload();
    }
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), cast) << "nobody twice before all came";
}

TEST_F(IceCreamTest, TheStandFitsEveryScreenShape) {
    for (Vec2 screen : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{2532, 1170}}) {
        Start(4, screen);
        // Measured with an order open, when the customer and the balloon have taken their places.
        WaitServing();
        std::vector<SceneObject*> targets;
        for (auto& t : M().flavorSpot) targets.push_back(&t->object());
        for (auto& p : M().myIceCream) targets.push_back(&p->object());
        targets.push_back(M().character.Get());
        targets.push_back(M().orderBalloon.Get());
        for (SceneObject* o : targets) {
            auto* g = o->GetComponent<ui::Image>();
            Vec3 c[4];
            g->WorldCorners(c);
            // Corners 0 and 2 are opposite, lower left and upper right, so these two points bound
            // the whole picture. At 4:3 the canvas reaches x = -720 and the leftmost tub -600 - 85
            // = -685, which leaves 35 UI units.
            const Vec2 lo = ScreenOf(c[0]), hi = ScreenOf(c[2]);
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= screen.x && hi.y <= screen.y)
                << o->name << " at " << screen.x << "x" << screen.y << ": " << lo.x << "," << lo.y << " .. "
                << hi.x << "," << hi.y;
        }
        for (auto& t : M().flavorSpot) {
            const float uiWide = t->object().GetComponent<ui::RectTransform>()->rect().width;
            EXPECT_GE(uiWide, 90) << "a tub is a finger's target";
        }
    }
}

}  // namespace

namespace {

TEST_F(IceCreamTest, ThePlayerWinsByTouchesWithAChildsMistakes) {
    for (uint64_t seed : {1u, 5u}) {
        // Start does not clear the deck, so without this the second seed would continue with the
        // cards the first one left.
        CreamManager::ForgetDeck();
        Start(seed);
        // Made anew for each seed: the player keeps a reference to this runtime, which the next
        // Start destroys.
        play::Finger finger(*rt);
        IceCreamPlayer player(*rt, finger);
        bool won = false;
        // A limit of 7200 frames turns a stuck player into a failure that reports where() it
        // stopped.
        for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
            rt->Step();
            won = player.Step() == play::GamePlayer::Status::Won;
        }
        ASSERT_TRUE(won) << "stuck: " << player.where();
        // Winning takes 2 + 3 + 4 = 9 good scoops. If each proper drag lands, that is tries 0 to
        // 11, with mistakes at 3, 5 and 8.
        EXPECT_GT(player.mistakes(), 0);
        EXPECT_EQ(M().orderSize(), 4);
        EXPECT_EQ(M().customersServed().size(), 3u);
    }
}

}  // namespace
