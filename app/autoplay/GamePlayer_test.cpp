// The game players on the real scenes: each wins its game through the scripted pointer alone,
// from a few seeds, and the game's own state agrees that it was won.
#include "app/autoplay/GamePlayer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/autoplay/CatchingPlayer.h"
#include "app/autoplay/Finger.h"
#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "games/puzzles/jigsaw/Piece.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"
#include "games/puzzles/order_size/OrdenablePiece.h"
#include "games/puzzles/order_size/OrderSizeManager.h"
#include "games/puzzles/pieces_animal/PieceAnimal.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"
#include "games/serving/balloons/Blas.h"
#include "games/serving/fruitbasket/FruitsManager.h"
#include "games/tap/memotest/Card.h"
#include "games/tap/memotest/CardsManager.h"
#include "play/win/WinManager.h"

namespace app {
namespace {
using namespace engine;

// The values cleared here are reached through statics and outlive a Runtime, so without this one
// test's leftovers could change how the next one plays.
struct GamePlayerTest : core::testing::CoreTest {
    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        games::jigsaw::PuzzleManager::ForgetDeck();
        games::memotest::CardsManager::indexNum = 0;
        games::balloons::Blas::ForgetColours();
    }
    void TearDown() override {
        core::AudioManager::Reset();
        games::jigsaw::PuzzleManager::ForgetDeck();
        games::memotest::CardsManager::indexNum = 0;
        CoreTest::TearDown();
    }
};

// Everything the game says about being over, read after the player reported its win.
bool GameSaysWon(Runtime& rt, const std::string& scene) {
    auto* win = rt.FindObjectOfType<play::WinManager>();
    // Required for every scene: without a WinManager that reports a win, the checks below are not
    // tried.
    if (!win || !win->won()) return false;
    if (scene == "Puzzle") {
        for (const auto& p : rt.FindObjectOfType<games::jigsaw::PuzzleManager>()->allPieces())
            if (!p || !p->placed()) return false;
    } else if (scene == "OrderSize") {
        for (auto* c : rt.FindObjectsOfType<games::order_size::OrdenablePiece>())
            if (!c->placed()) return false;
    } else if (scene == "PiecesAnimal") {
        // The manager goes with its object at the win; every piece left is placed.
        if (rt.FindObjectOfType<games::pieces_animal::PiecesAnimalManager>()) return false;
        for (auto* p : rt.FindObjectsOfType<games::pieces_animal::PieceAnimal>())
            if (p->state != 3) return false;
    } else if (scene == "Balloons") {
        auto* e = games::balloons::Blas::Elephant;
        if (!e || !e->win || e->index() != 7) return false;
    } else if (scene == "FruitBasket") {
        // The match is exact, so collecting too many fails as well as too few.
        auto* m = games::fruitbasket::FruitsManager::manager;
        if (!m || m->collected != m->maxToInstantiate()) return false;
    } else {
        // Memotest is the scene that reaches this branch. A scene added to the test's list needs a
        // branch of its own above, since this one looks for cards.
        for (auto* c : rt.FindObjectOfType<games::memotest::CardsManager>()->usedCards())
            if (c->state() != games::memotest::Card::State::Matched) return false;
    }
    return true;
}

// Six scenes by three seeds make 18 runs. A failed ASSERT ends the whole test, so later runs are
// skipped, while a failed EXPECT lets them go on; the trace names the scene and seed.
TEST_F(GamePlayerTest, EachGameIsWonByTouchesAloneFromSeveralSeeds) {
    for (const std::string scene :
         {"Puzzle", "Memotest", "FruitBasket", "Balloons", "PiecesAnimal", "OrderSize"})
        for (uint64_t seed : {1u, 5u, 9u}) {
            SCOPED_TRACE(scene + " seed " + std::to_string(seed));
            // SetUp runs once for all 18 runs, so the decks and the card index are cleared again
            // here, or a run could depend on the ones before it.
            games::jigsaw::PuzzleManager::ForgetDeck();
            games::pieces_animal::PiecesAnimalManager::ForgetDeck();
            games::order_size::OrderSizeManager::ForgetDeck();
            games::memotest::CardsManager::indexNum = 0;
            // Seeded before the scene loads, so random draws made during loading follow the seed
            // too.
            Random::Seed(seed);
            // Declared before the finger and the player, which are built on it, so it is destroyed
            // after them.
            auto rt = std::make_unique<Runtime>();
            ASSERT_TRUE(rt->LoadSceneNow(scene));
            Finger finger(*rt);
            auto player = GamePlayer::For(scene, *rt, finger);
            ASSERT_TRUE(player);
            bool won = false;
            // At most 7200 steps, two minutes at 60 a second. The runtime steps first, so the
            // player looks at the frame just played, and the loop ends on the first win.
            for (int frame = 0; frame < 60 * 120 && !won; ++frame) {
                rt->Step();
                won = player->Step() == GamePlayer::Status::Won;
            }
            ASSERT_TRUE(won) << "stuck: " << player->where();
            EXPECT_TRUE(GameSaysWon(*rt, scene));
            // A CatchingPlayer queues its own press on the scripted input and holds it, so one
            // press can win the game, and its own counter is checked instead of the finger's
            // gestures. The other players must make at least two gestures.
            if (auto* catching = dynamic_cast<CatchingPlayer*>(player.get()))
                EXPECT_GE(catching->presses(), 1) << "steered with a held finger";
            else
                EXPECT_GT(finger.gestures(), 1);
        }
}

// No scene is loaded here, so the answer has to come from the name alone, and making a player must
// not need the scene's objects.
TEST_F(GamePlayerTest, OnlyTheTaughtGamesHaveAPlayer) {
    Runtime rt;
    Finger finger(rt);
    EXPECT_TRUE(GamePlayer::For("Puzzle", rt, finger));
    EXPECT_TRUE(GamePlayer::For("Memotest", rt, finger));
    EXPECT_TRUE(GamePlayer::For("FruitBasket", rt, finger));
    EXPECT_TRUE(GamePlayer::For("PiecesAnimal", rt, finger));
    EXPECT_TRUE(GamePlayer::For("OrderSize", rt, finger));
    EXPECT_TRUE(GamePlayer::For("Balloons", rt, finger));
    EXPECT_FALSE(GamePlayer::For("Piano", rt, finger));
    EXPECT_FALSE(GamePlayer::For("Menu", rt, finger));
}

}  // namespace
}  // namespace app
