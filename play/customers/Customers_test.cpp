// The customers' shared parts: the run-long deck, the bob, the carried object under the finger.
#include "play/customers/Customers.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/tween/Tween.h"
#include "play/testing/PlayTestScene.h"

using namespace engine;
using namespace play::customers;

namespace {

TEST(CustomerDeck, BringsEveryCustomerOnceBeforeAnyComesAgain) {
    // A fixed seed makes the draws repeat from run to run.
    Random::Seed(5);
    const std::vector<std::string> all = AllNames();
    CustomerDeck deck;
    for (int round = 0; round < 3; ++round) {
        std::set<std::string> seen;
        for (size_t i = 0; i < all.size(); ++i) {
            const std::string name = deck.Draw(all);
            // Inserting into a set reports false for a name already there, which is how a repeat
            // within a round shows up.
            EXPECT_TRUE(seen.insert(name).second) << name << " came twice in round " << round;
        }
        EXPECT_EQ(seen, std::set<std::string>(all.begin(), all.end()));
        // The deck is refilled at the start of the next Draw, not after the last one, so it is
        // empty between rounds.
        EXPECT_TRUE(deck.remaining().empty());
    }
}

TEST(CustomerDeck, AnEmptyCastGivesNoName) {
    CustomerDeck deck;
    EXPECT_EQ(deck.Draw({}), "");
}

TEST(CustomerDeck, EveryNameHasItsTwoPicturesInTheFolder) {
    EXPECT_EQ(ChoosingSprite(kFolder, "Vaved"), "Art/Zuza/IceCream/Vaved_chousing");
    EXPECT_EQ(HappySprite(kFolder, "Vaved"), "Art/Zuza/IceCream/Vaved_happy");
    const std::vector<std::string> all = AllNames();
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()).size(), all.size()) << "names are distinct";
    EXPECT_GE(all.size(), 3u) << "a game brings up to three customers";
}

// Loads a small scene with a camera and one figure. The runtime owns the figure; the fixture only
// keeps a pointer to it.
struct CustomerScene : ::testing::Test {
    Runtime rt;
    SceneObject* figure = nullptr;
    ScriptedInput& in() { return rt.Service<InputSystem>().Scripted(); }
    void SetUp() override {
        Random::Seed(2);
        // The builder captures the fixture and sets figure when the scene is loaded, so the
        // pointer is null until LoadSceneNow has run.
        SceneRegistry::Register("CustomersTest", [this](Runtime& r) {
            play::testing::AddCamera(r);
            figure = r.CreateObject("Customer");
            // The bob test counts from this local y of 2: the lowest point is 2 - 20 = -18.
            figure->transform().SetLocalPosition({1, 2, 0});
        });
        ASSERT_TRUE(rt.LoadSceneNow("CustomersTest"));
        rt.Step();
    }
};

TEST_F(CustomerScene, TheBobDipsTwentyUnitsAndKeepsGoingAfterItsFiftyPasses) {
    Bob(*figure);
    float lowest = 2;
    // 0.3 s of delay at most, then 50 passes of 0.5 s: 25.3 s for the first round
    const int frames = int((kBobMaxDelay + kBobLoops * kBobTime) * 60) + 2;
    // About 1520 frames: 25.3 s at 60 a second, plus two to get past the end of the longest
    // possible first round.
    for (int i = 0; i < frames; ++i) {
        rt.Step();
        lowest = std::min(lowest, figure->transform().localPosition().y);
    }
    // The tolerance allows for no frame falling exactly on the turning point.
    EXPECT_NEAR(lowest, 2 - kBobDepth, 0.05f);
    EXPECT_TRUE(tween::IsTweening(figure->transform())) << "a second round started by itself";
    rt.RunSeconds(1);
    // Had the second round started from the bottom, it would head for -38 and break this bound.
    EXPECT_GE(figure->transform().localPosition().y, 2 - kBobDepth - 1e-3f) << "from the same place";
    EXPECT_LE(figure->transform().localPosition().y, 2 + 1e-3f);
    tween::Kill(figure->transform());
    EXPECT_FALSE(tween::IsTweening(figure->transform())) << "killing the tweens stops it";
}

TEST_F(CustomerScene, ACarriedObjectSitsRightUnderTheFingerAtDepthZero) {
    // Starting at depth 3 shows that FollowFinger overwrites z instead of keeping it.
    figure->transform().SetPosition({0, 0, 3});
    in().Down(play::testing::WorldToScreen({2.5f, -1}));
    // The scripted press reaches the input when the frame runs, so the step must come before
    // FollowFinger.
    rt.Step();
    ASSERT_TRUE(FollowFinger(figure->transform()));
    EXPECT_NEAR(figure->transform().position().x, 2.5f, 1e-3f);
    EXPECT_NEAR(figure->transform().position().y, -1, 1e-3f);
    EXPECT_EQ(figure->transform().position().z, 0);
    // The sides 3 and 4 give 5; the depth difference of 9 is left out.
    EXPECT_FLOAT_EQ(FlatDistance({0, 0, 0}, {3, 4, 9}), 5);
}

}  // namespace
