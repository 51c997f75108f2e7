// The fruit stand as built for the game: kinds, orders, carrying and delivering, the ticks in the
// bubble, the two customers and the hand-off to the celebration, by synthetic touches.
#include <gtest/gtest.h>

#include <set>

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Shape2D.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "games/serving/delivery/DeliverManager.h"
#include "games/serving/delivery/DeliveryPlayer.h"
#include "games/serving/delivery/FruitContainer.h"
#include "games/serving/delivery/FruitGrabbed.h"
#include "play/autoplay/Finger.h"

using namespace engine;
using namespace games::delivery;

namespace {

// Each test starts with a fresh audio manager and a forgotten customer deck, since both outlive a
// single runtime. The helpers play through screen touches and read results back from the manager
// and the fruit, so the tests cover the path from input to count.
struct DeliveryTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        DeliverManager::ForgetDeck();
    }
    void TearDown() override {
        // The runtime goes first, so the scene is gone before the shared audio and deck state is
        // cleared.
        rt.reset();
        core::AudioManager::Reset();
        DeliverManager::ForgetDeck();
        CoreTest::TearDown();
    }
    // Seeding comes before the load, so whatever the scene draws at random while it is built
    // follows from the seed. A test may call this repeatedly; each call replaces the runtime but
    // leaves the customer deck as it was.
    void Start(uint64_t seed = 4, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("DeliverFruits"));
        rt->Step();
    }
    DeliverManager& M() { return *rt->FindObjectsOfType<DeliverManager>().at(0); }
    FruitGrabbed& Fruit() { return *rt->FindObjectsOfType<FruitGrabbed>(true).at(0); }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Vec2 ScreenOf(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    Vec3 CrateAt(int k) { return M().containers[k]->transform().position(); }
    Vec3 SpotAt() { return Fruit().target->transform().position(); }
    // Gives up after 900 frames. A failed assertion here leaves only this helper, not the test
    // that called it.
    void WaitOpen() {
        for (int i = 0; i < 900 && !M().cratesOpen(); ++i) rt->Step();
        ASSERT_TRUE(M().cratesOpen());
    }
    // Presses on the crate for one frame, then moves in equal parts, one per frame, and leaves the
    // finger down. The last part is the whole way, so the finger ends exactly on the goal. A
    // wanted fruit may already be delivered before this returns, as soon as it comes within reach
    // of the spot.
    void Carry(int kind, Vec3 to, int steps = 12) {
        const Vec3 from = CrateAt(kind);
        in().Down(ScreenOf(from));
        rt->Step();
        for (int i = 1; i <= steps; ++i) {
            in().Move(ScreenOf(from + (to - from) * (float(i) / steps)));
            rt->Step();
        }
    }
    void Lift(Vec3 at) {
        in().Up(ScreenOf(at));
        rt->Step();
    }
    void Deliver(int kind, int steps = 12) {
        Carry(kind, SpotAt(), steps);
        Lift(SpotAt());
    }
    // Empties the kinds one after another, so the order is completed by the last fruit of kind 2.
    // The inner loop ends only because each delivery lowers the count.
    void DeliverOrder() {
        for (int k = 0; k < 3; ++k)
            while (M().countOf(k) > 0) Deliver(k);
    }
    int Count(std::string_view sound) {
        int n = 0;
        for (auto& s : M().soundsPlayed()) n += s == sound;
        return n;
    }
    // A picture counts as ticked once it is more than half faded, so callers let the fade run
    // before asking.
    int Ticked(int kind) {
        int n = 0;
        for (auto& p : M().fruitsType[kind]) n += p->object().activeSelf() && p->alpha() < 0.5f;
        return n;
    }
};

// Six seeds give a spread of orders. Amounts lie between 1 and 4 and differ, so an order holds at
// least 1 + 2 + 3 = 6 fruits, a minimum other tests here rely on. The texts, pictures and counts
// are compared while the crates are open, before a delivery changes them.
TEST_F(DeliveryTest, ThreeDistinctKindsAndThreeDifferentAmountsForBothCustomers) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
        Start(seed);
        const std::vector<std::string> kinds = M().kinds();
        ASSERT_EQ(kinds.size(), 3u);
        EXPECT_EQ(std::set<std::string>(kinds.begin(), kinds.end()).size(), 3u);
        for (int turn = 0; turn < 2; ++turn) {
            WaitOpen();
            std::set<int> amounts;
            for (int k = 0; k < 3; ++k) {
                amounts.insert(M().countOf(k));
                EXPECT_GE(M().countOf(k), 1);
                EXPECT_LE(M().countOf(k), 4);
                EXPECT_EQ(M().fruitText[k]->text, std::to_string(M().countOf(k)));
                int shown = 0;
                for (auto& p : M().fruitsType[k]) shown += p->object().activeSelf();
                EXPECT_EQ(shown, M().countOf(k)) << "one picture per fruit wanted";
                EXPECT_EQ(M().fruitsType[k][0]->spriteName(), kinds[k]);
            }
            EXPECT_EQ(amounts.size(), 3u) << "three different amounts";
            EXPECT_EQ(M().kinds(), kinds) << "the same kinds for both customers";
            DeliverOrder();
        }
    }
}

TEST_F(DeliveryTest, CratesDoNothingBeforeTheOrderHasAppeared) {
    Start();
    rt->RunSeconds(1.5);
    ASSERT_FALSE(M().cratesOpen());
    // The shut state is checked at the colliders and then by a real press, which must not wake the
    // fruit.
    for (auto& c : M().containers) EXPECT_FALSE(c->GetComponent<BoxShape2D>()->enabled());
    in().Down(ScreenOf(CrateAt(0)));
    rt->Step();
    EXPECT_FALSE(Fruit().object().activeSelf());
}

// The count is read after the carry but before the lift, which proves that reaching the spot is
// enough. The later lift must not deliver again: exactly one picture ends up greyed.
TEST_F(DeliveryTest, AWantedFruitIsDeliveredOnTouchingTheSpotWithoutLifting) {
    Start();
    WaitOpen();
    const int before = M().countOf(1);
    Carry(1, SpotAt());
    EXPECT_EQ(M().countOf(1), before - 1);
    EXPECT_FALSE(Fruit().object().activeSelf());
    EXPECT_EQ(Count(audiopaths::PuzzleRight), 1);
    EXPECT_EQ(M().fruitText[1]->text, std::to_string(before - 1));
    Lift(SpotAt());
    rt->RunSeconds(0.6);
    EXPECT_EQ(Ticked(1), 1) << "one picture greyed out";
}

TEST_F(DeliveryTest, AFruitDroppedElsewhereOrOfAFinishedKindFliesBackAndVanishes) {
    Start();
    WaitOpen();
    // dropped beside the spot
    const Vec3 away = CrateAt(0) + Vec3{-1.5f, 2.5f, 0};
    Carry(0, away);
    Lift(away);
    EXPECT_TRUE(Fruit().object().activeSelf()) << "flying back";
    rt->RunSeconds(1);
    EXPECT_FALSE(Fruit().object().activeSelf());
    // a finished kind: carried over the spot, never delivered
    while (M().countOf(2) > 0) Deliver(2);
    const int delivered = M().delivered();
    Carry(2, SpotAt());
    EXPECT_TRUE(Fruit().carried()) << "the child may still carry it";
    Lift(SpotAt());
    rt->RunSeconds(1);
    EXPECT_FALSE(Fruit().object().activeSelf());
    EXPECT_EQ(M().delivered(), delivered);
    EXPECT_EQ(M().countOf(2), 0);
}

TEST_F(DeliveryTest, TwoQuickDeliveriesOfOneKindTickOffTwoPicturesFromTheLastBackwards) {
    // an order with at least three of kind 0
    uint64_t seed = 1;
    // Tries seeds in turn until an order is large enough to leave a picture untouched after two
    // ticks.
    for (;; ++seed) {
        Start(seed);
        WaitOpen();
        if (M().countOf(0) >= 3) break;
    }
    const int n = M().countOf(0);
    Deliver(0, 3);  // 5 frames each: the first tick is still turning (0.2 s) when the second comes
    Deliver(0, 3);
    rt->RunSeconds(0.6);
    auto& pics = M().fruitsType[0];
    // With n = 3, picture 2 goes first and picture 1 second, leaving picture 0 at full alpha. Had
    // both deliveries chosen the same picture, the second check would fail.
    EXPECT_LT(pics[n - 1]->alpha(), 0.25f) << "the last shown first";
    EXPECT_LT(pics[n - 2]->alpha(), 0.25f) << "then the one before";
    for (int i = 0; i < n - 2; ++i) EXPECT_FLOAT_EQ(pics[i]->alpha(), 1) << "still wanted: " << i;
    // the rest of the kind ticks the rest, and no picture twice
    while (M().countOf(0) > 0) Deliver(0);
    rt->RunSeconds(0.6);
    // All n pictures must be faded: ticking one of them twice would leave another bright.
    EXPECT_EQ(Ticked(0), n);
}

TEST_F(DeliveryTest, DeliveredFruitsStayInTheBasketEachAtItsOwnPlaceAndTilt) {
    Start();
    WaitOpen();
    DeliverOrder();
    SceneObject& bucket = *Fruit().bucketSpot;
    // Six is the smallest possible order, 1 + 2 + 3.
    ASSERT_GE(bucket.childCount(), 6);
    std::set<std::pair<int, int>> places;
    std::set<int> tilts;
    for (int i = 0; i < bucket.childCount(); ++i) {
        const Vec3 p = bucket.GetChild(i)->transform().localPosition();
        // Positions are cut to whole units, so close neighbours may share a place. The test
        // therefore asks for more than half as many places as fruits: at least 4 for 6 fruits.
        places.insert({int(p.x), int(p.y)});
        tilts.insert(int(bucket.GetChild(i)->transform().localEulerAngles().z));
        EXPECT_TRUE(bucket.GetChild(i)->activeSelf());
    }
    EXPECT_GT(places.size(), size_t(bucket.childCount() / 2))
        << "scattered over the basket, not in one corner";
    EXPECT_GT(tilts.size(), 1u);
}

TEST_F(DeliveryTest, TwoCustomersThenBothCelebrateAndTheGameIsWon) {
    Start();
    WaitOpen();
    EXPECT_EQ(M().turn(), 0);
    DeliverOrder();
    // The crates shut with the last fruit, so the next wait really waits for the second customer.
    EXPECT_FALSE(M().cratesOpen());
    WaitOpen();
    EXPECT_EQ(M().turn(), 1);
    ASSERT_EQ(M().customers().size(), 2u);
    EXPECT_NE(M().customers()[0], M().customers()[1]);
    DeliverOrder();
    // The last delivery alone does not win; the win comes after the celebration delay, and the
    // extra 0.05 s steps past its edge.
    EXPECT_FALSE(M().won());
    rt->RunSeconds(DeliverManager::kCelebrateDelay + 0.05);
    EXPECT_TRUE(M().won());
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(M().character[i]->GetComponent<ui::Image>()->spriteName(), M().customers()[i] + "_happy");
    EXPECT_EQ(Count(audiopaths::DeliverCharacterIn), 2);
    // One departure for two arrivals: the second customer stays to celebrate.
    EXPECT_EQ(Count(audiopaths::DeliverCharacterOut), 1);
    EXPECT_EQ(Count(audiopaths::IceCreamCelebrate), 1);
}

// Looks at the moment 0.1 s after the first order is done: the pictures stand at their resting
// scale of 0.6 while the numbers are still below 0.5.
TEST_F(DeliveryTest, TheSecondOrdersPicturesAndNumbersPopInAgain) {
    Start();
    WaitOpen();
    const float rest = 0.6f;
    DeliverOrder();
    rt->RunSeconds(0.1);
    for (int k = 0; k < 3; ++k) {
        for (auto& p : M().fruitsType[k]) EXPECT_NEAR(p->transform().localScale().x, rest, 1e-4f);
        EXPECT_LT(M().fruitText[k]->transform().localScale().x, 0.5f);
    }
}

// Five loads with two customers each must give ten different names, which holds only if the deck
// survives the scene. Customers are read once the second order is open, when both have been drawn.
TEST_F(DeliveryTest, TheCustomerDeckCarriesAcrossReloads) {
    Start();
    std::vector<std::string> seen;
    for (int load = 0; load < 5; ++load) {
        WaitOpen();
        DeliverOrder();
        WaitOpen();
        for (auto& c : M().customers()) seen.push_back(c);
        rt->LoadScene("DeliverFruits");
        rt->Step();
        rt->Step();
    }
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size())
        << "ten customers, ten names";
}

}  // namespace

namespace {

// The loop is capped at 7200 frames, and the player's own status text tells where it got stuck.
// Two orders of at least 6 fruits make the 12 deliveries; that many tries also pass attempt 2,
// which falls short, so at least one mistake is certain.
TEST_F(DeliveryTest, ThePlayerWinsByTouchesWithAChildsMistakes) {
    for (uint64_t seed : {1u, 5u}) {
        DeliverManager::ForgetDeck();
        Start(seed);
        // The finger and player live for one round only, so they are gone before the next start
        // replaces their runtime.
        play::Finger finger(*rt);
        DeliveryPlayer player(*rt, finger);
        bool won = false;
        for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
            rt->Step();
            won = player.Step() == play::GamePlayer::Status::Won;
        }
        ASSERT_TRUE(won) << "stuck: " << player.where();
        EXPECT_GT(player.mistakes(), 0);
        EXPECT_EQ(M().turn(), 1);
        EXPECT_GE(M().delivered(), 12);
    }
}

}  // namespace
