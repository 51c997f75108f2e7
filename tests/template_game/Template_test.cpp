// The template game's own rules, written with the game-scene fixture as the checklist says; the
// contract suite checks the rest.
#include <gtest/gtest.h>

#include <set>

#include "core/audio/AudioPaths.h"
#include "play/registry/GameRegistry.h"
#include "play/testing/GameSceneTest.h"
#include "tests/template_game/TemplateManager.h"

namespace tests::template_game {
namespace {
using namespace engine;

struct TemplateTest : play::testing::GameSceneTest {};

TEST_F(TemplateTest, EachPopSoundsOnceAndTheLastPopWins) {
    ASSERT_TRUE(Start("TemplateGame"));
    auto& m = Manager<TemplateManager>();
    // The third bubble is due at 3 * 0.3 = 0.9, well within the limit of 5.
    ASSERT_TRUE(RunUntil([&] { return m.shown() == 3; }, 5));
    for (int k = 0; k < 3; ++k) {
        // Checked before each pop, so a win after only one or two pops fails here.
        EXPECT_FALSE(m.winManager->won());
        Tap(ScreenOf(m.bubbles[static_cast<size_t>(k)]->object()));
        // The second tap must add no sound: after k = 0 there were two taps but the count is 1.
        Tap(ScreenOf(m.bubbles[static_cast<size_t>(k)]->object()));  // a popped bubble is gone
        EXPECT_EQ(m.SoundCount(audiopaths::ButtonClick), k + 1);
    }
    EXPECT_TRUE(m.winManager->won());
}

TEST_F(TemplateTest, ItsLooksComeFromARunDeckThatTheRegistryForgets) {
    std::set<int> seen;
    // Each start draws one look from the same static deck, so four starts must give four different
    // ones.
    for (int game = 0; game < TemplateManager::kLooks; ++game) {
        ASSERT_TRUE(Start("TemplateGame", 10 + game));
        EXPECT_TRUE(seen.insert(Manager<TemplateManager>().look()).second) << "a look came twice in a run";
    }
    EXPECT_TRUE(TemplateManager::looks.empty());
    // The deck is empty, so this draw has to refill it: 4 looks less the one drawn leaves 3.
    ASSERT_TRUE(Start("TemplateGame", 20));
    EXPECT_EQ(TemplateManager::looks.size(), size_t(TemplateManager::kLooks - 1)) << "a fresh deck after all";
    // Three looks remain at this point, so an empty deck afterwards proves that the game's
    // forgetRun was called.
    play::GameRegistry::ForgetRuns();
    EXPECT_TRUE(TemplateManager::looks.empty());
}

}  // namespace
}  // namespace tests::template_game
