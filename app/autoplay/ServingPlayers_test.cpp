// The serving games' players on the real scenes: each wins its game through the scripted pointer
// alone, from a few seeds, with a child's mistakes on the way, and the game agrees it was won.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/DeliveryPlayer.h"
#include "app/autoplay/Finger.h"
#include "app/autoplay/IceCreamPlayer.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "games/serving/delivery/DeliverManager.h"
#include "games/serving/icecream/CreamManager.h"

namespace app {
namespace {
using namespace engine;

// The decks are reached through static calls and so are not tied to one Runtime. They are
// forgotten before and after each test, but not between the seeds inside a test.
struct ServingPlayersTest : core::testing::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        games::icecream::CreamManager::ForgetDeck();
        games::delivery::DeliverManager::ForgetDeck();
    }
    void TearDown() override {
        core::AudioManager::Reset();
        games::icecream::CreamManager::ForgetDeck();
        games::delivery::DeliverManager::ForgetDeck();
        CoreTest::TearDown();
    }
    // Plays one whole game and hands everything back through the references, since gtest's ASSERT
    // macros need a function returning void. A failed ASSERT leaves only Play(), so the callers
    // still check what they find. They declare rt before owner and finger, so the runtime is
    // destroyed after the two that were built on it.
    template <class Player>
    void Play(const std::string& scene, uint64_t seed, std::unique_ptr<Runtime>& rt, Player*& out,
              std::unique_ptr<GamePlayer>& owner, std::unique_ptr<Finger>& finger) {
        // Seeded before the runtime exists, so that random draws made while the scene loads also
        // follow the seed.
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow(scene));
        finger = std::make_unique<Finger>(*rt);
        owner = GamePlayer::For(scene, *rt, *finger);
        // Null both when no player was made for the scene and when it is of another type; the next
        // check catches either.
        out = dynamic_cast<Player*>(owner.get());
        ASSERT_NE(out, nullptr);
        bool won = false;
        // At most 7200 frames, two minutes at 60 a second. The player looks after each frame's
        // work, and the loop ends on the first Won.
        for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
            rt->Step();
            won = owner->Step() == GamePlayer::Status::Won;
        }
        ASSERT_TRUE(won) << "stuck: " << owner->where();
        // Must hold for every seed, so a change in the order of random draws can fail it even
        // though the game is still won.
        EXPECT_GT(out->mistakes(), 0) << "a child's mistakes on the way";
    }
};

TEST_F(ServingPlayersTest, TheIceCreamPlayerServesAllThreeOrders) {
    for (uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        std::unique_ptr<Runtime> rt;
        std::unique_ptr<GamePlayer> owner;
        std::unique_ptr<Finger> finger;
        games::icecream::IceCreamPlayer* p = nullptr;
        Play("IceCream", seed, rt, p, owner, finger);
        auto* m = rt->FindObjectOfType<games::icecream::CreamManager>();
        ASSERT_NE(m, nullptr);
        // Read after the win, so this is the size the manager holds at the end.
        EXPECT_EQ(m->orderSize(), 4);
        EXPECT_EQ(m->customersServed().size(), 3u);
        EXPECT_TRUE(m->won());
    }
}

TEST_F(ServingPlayersTest, TheDeliveryPlayerFillsBothOrders) {
    for (uint64_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE(seed);
        std::unique_ptr<Runtime> rt;
        std::unique_ptr<GamePlayer> owner;
        std::unique_ptr<Finger> finger;
        games::delivery::DeliveryPlayer* p = nullptr;
        Play("DeliverFruits", seed, rt, p, owner, finger);
        auto* m = rt->FindObjectOfType<games::delivery::DeliverManager>();
        ASSERT_NE(m, nullptr);
        // Still 1 once both orders are filled: the turn does not move on to 2 after the last.
        EXPECT_EQ(m->turn(), 1);
        for (int k = 0; k < 3; ++k) EXPECT_EQ(m->countOf(k), 0);
        // A lower bound, 2 x 6 = 12, because an order may ask for more than six.
        EXPECT_GE(m->delivered(), 12) << "two orders of at least six";
        EXPECT_TRUE(m->won());
    }
}

}  // namespace
}  // namespace app
