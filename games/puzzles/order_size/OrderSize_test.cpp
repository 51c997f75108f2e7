// The order-by-size scene as built for the game: the deck, the first second, snapping at a card's
// own place only (and never for a finger resting on a card still at home), the doubled sound, the
// win on the fourth card and the cards falling into one row.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "games/puzzles/order_size/OrdenablePiece.h"
#include "games/puzzles/order_size/OrderSizeManager.h"
#include "play/glide/Glide.h"
#include "play/grab/Grabber.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::order_size;

namespace {

// Loads the real scene and plays it with scripted touches. Start stops inside the opening second,
// StartPlaying runs on until the cards can be carried, and Press followed by Lift makes one whole
// drag. The deck is static and outlives a Runtime, so it is emptied both before and after each
// test.
struct OrderSizeTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;
    OrderSizeManager* manager = nullptr;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        OrderSizeManager::ForgetDeck();
    }
    void TearDown() override {
        // The runtime goes first, so no scene is still alive while the audio manager and the deck
        // are reset.
        rt.reset();
        core::AudioManager::Reset();
        OrderSizeManager::ForgetDeck();
        CoreTest::TearDown();
    }
    void Start(uint64_t seed = 3) {
        // Seeded before the load because the manager draws the picture and the spots on its first
        // frame, which the single Step below runs; the same seed then gives the same deal.
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow("OrderSize"));
        rt->Step();
        manager = rt->FindObjectOfType<OrderSizeManager>();
        ASSERT_NE(manager, nullptr);
    }
    void StartPlaying() {
        Start();
        // The start delay has to pass before the cards are in play; the extra 1.5 s lets them
        // glide to their spots.
        rt->RunSeconds(OrderSizeManager::kStartDelay + 1.5);
    }
    OrdenablePiece& Card(int i) { return *manager->piecesToUse.at(i); }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the finger down at `to`, so a test can check the card while it is held, which is when
    // it snaps. The first Step lets the card be grabbed at `from`; with 10 steps the finger then
    // advances a tenth of the way per frame and ends exactly on `to`.
    void Press(Vec3 from, Vec3 to, int steps = 10) {
        in().Down(ScreenAt(from));
        rt->Step();
        for (int i = 1; i <= steps; ++i) {
            in().Move(ScreenAt(from + (to - from) * (float(i) / steps)));
            rt->Step();
        }
    }
    void Lift(Vec3 at) {
        in().Up(ScreenAt(at));
        rt->Step();
    }
    int Count(const std::string& sound) {
        int n = 0;
        // Matches by ending, so the folder part of a sound's path does not matter; each match adds
        // 1.
        for (auto& s : manager->soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
};

TEST_F(OrderSizeTest, ThirteenGamesShowEveryPictureOnceThenAFreshDeckStarts) {
    std::set<int> seen;
    Random::Seed(13);
    // One Runtime serves all the games and ForgetDeck is not called between them, so the deck
    // carries over from load to load.
    rt = std::make_unique<Runtime>();
    for (int game = 0; game < 13; ++game) {
        ASSERT_TRUE(rt->LoadSceneNow("OrderSize"));
        rt->Step();
        auto* m = rt->FindObjectOfType<OrderSizeManager>();
        const int n = m->pictureNumber();
        EXPECT_TRUE(seen.insert(n).second) << "picture " << n << " came twice";
        // The draw has already happened: game 0 leaves 12 pictures and game 12 leaves none, which
        // makes the next load refill the deck to 13 and draw one.
        EXPECT_EQ(OrderSizeManager::arrayInts.size(), size_t(12 - game));
        for (auto& card : m->piecesToUse) {
            EXPECT_EQ(card->characterImage->sprite->name(), "puzzle_" + std::to_string(n));
            EXPECT_EQ(card->backgroundImage->sprite->name(), "back_" + std::to_string(n));
        }
    }
    EXPECT_EQ(seen.size(), 13u);
    ASSERT_TRUE(rt->LoadSceneNow("OrderSize"));
    rt->Step();
    EXPECT_EQ(OrderSizeManager::arrayInts.size(), 12u) << "the 14th game draws from a refilled deck";
}

TEST_F(OrderSizeTest, ScatterPlacesAreOnScreenFarFromEveryPlaceAndWiderApartThanTheLargestCard) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
        Random::Seed(5);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(size.x), int(size.y));
        ASSERT_TRUE(rt->LoadSceneNow("OrderSize"));
        rt->Step();
        manager = rt->FindObjectOfType<OrderSizeManager>();
        rt->RunSeconds(3.0);
        const Camera* cam = Camera::MainOf(*rt);
        for (int i = 0; i < 4; ++i) {
            OrdenablePiece& c = Card(i);
            // Uses the largest card's edge of 3 for every card, so at scale 1 the half is 1.5
            // whichever card landed on the spot. Two opposite corners are enough for an upright
            // square.
            const float half = c.transform().lossyScale().x * 0.5f * 3.0f;
            for (Vec3 corner :
                 {c.currentPosition() + Vec3(half, half, 0), c.currentPosition() - Vec3(half, half, 0)}) {
                const Vec3 s = cam->WorldToScreenPoint(corner);
                EXPECT_TRUE(s.x >= 0 && s.x <= size.x && s.y >= 0 && s.y <= size.y)
                    << "card " << i << " off screen";
            }
            for (int j = 0; j < 4; ++j) {
                // Checked against all four places, not just the card's own. The smallest card's
                // centre is at height 0.6 + 0.75 = 1.35 and the spots are at -2.7, so even the
                // nearest place is at least 4.05 away, against a limit of 3.
                EXPECT_GT(play::DistanceXY(c.currentPosition(), Card(j).originalPos),
                          2 * OrdenablePiece::kSnapDistance);
                if (j != i) {
                    EXPECT_GT(play::DistanceXY(c.currentPosition(), Card(j).currentPosition()), 3.0f);
                }
            }
        }
    }
}

TEST_F(OrderSizeTest, AFingerRestingOnACardFromTheStartDoesNotPlaceIt) {
    Start();
    OrdenablePiece& c = Card(1);
    const Vec3 home = c.originalPos;
    in().Down(ScreenAt(home));
    for (int i = 0; i < 30; ++i) rt->Step();
    EXPECT_FALSE(c.isActive()) << "not during the first second";
    EXPECT_EQ(rt->FindObjectOfType<play::Grabber>()->heldObject(), nullptr);
    // Runs to 1.3 s on the game clock however long the 30 steps took, just past the start, with
    // the finger still down.
    rt->RunSeconds(OrderSizeManager::kStartDelay - rt->time().time + 0.3);
    ASSERT_TRUE(manager->started());
    EXPECT_TRUE(c.grabbed) << "the resting finger takes the card once it is in play";
    EXPECT_FALSE(c.placed()) << "a card is placed only once it has been away";
    EXPECT_EQ(Count("puzzle_right"), 0);
    Lift(home);
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(c.currentPosition(), c.spot->transform().position()), 0.05f) << "off to its spot";
}

TEST_F(OrderSizeTest, ACardSnapsOnlyAtItsOwnPlaceAndACardCaughtMidGlideStillCounts) {
    StartPlaying();
    OrdenablePiece& small = Card(0);
    OrdenablePiece& big = Card(3);
    // Carried onto another card's place and let go: it glides back to its spot.
    Press(small.currentPosition(), big.originalPos);
    // Checked before the finger lifts, since a card can snap only while held.
    EXPECT_FALSE(small.placed());
    Lift(big.originalPos);
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(small.currentPosition(), small.spot->transform().position()), 0.05f);
    // Just outside its own place: no snap either.
    const Vec3 near = small.originalPos + Vec3(0, -(OrdenablePiece::kSnapDistance + 0.1f), 0);
    Press(small.currentPosition(), near);
    EXPECT_FALSE(small.placed());
    Lift(near);
    rt->RunSeconds(0.1);
    // Caught on its way back and carried home.
    Press(small.currentPosition(), small.originalPos + Vec3(0.4f, 0.4f, 0));
    // The finger stops about 0.57 units from home, well inside the range, yet the card must end
    // exactly at home and not under the finger.
    EXPECT_TRUE(small.placed());
    EXPECT_LT(glm::distance(small.currentPosition(), small.originalPos), 1e-4f);
    EXPECT_FALSE(small.isActive());
    EXPECT_LT(glm::distance(small.myParticles->transform().position(), small.originalPos), 1e-4f);
    EXPECT_TRUE(small.myParticles->isPlaying());
    EXPECT_EQ(Count("puzzle_right"), 2) << "the card and the manager both sound it on one frame";
    Lift(small.originalPos + Vec3(0.4f, 0.4f, 0));
}

TEST_F(OrderSizeTest, TheFourthPlacementWinsAndTheCardsFallIntoOneRow) {
    StartPlaying();
    auto* win = manager->party.Get();
    for (int i = 0; i < 4; ++i) {
        OrdenablePiece& c = Card(i);
        Press(c.currentPosition(), c.originalPos);
        ASSERT_TRUE(c.placed()) << "card " << i;
        EXPECT_EQ(win->won(), i == 3);
        Lift(c.originalPos);
        rt->RunSeconds(0.2);
    }
    // Each card sounds it once itself, and the manager repeats it while cards remain: 3 * 2 + 1 =
    // 7.
    EXPECT_EQ(Count("puzzle_right"), 7) << "twice for each of the first three, once for the last";
    EXPECT_EQ(Count("puzzle_finished"), 1);
    EXPECT_EQ(manager->countToWin, 0);
    for (int i = 0; i < 4; ++i) {
        EXPECT_FALSE(Card(i).backgroundImage->object().activeSelf()) << "frames off";
        EXPECT_FALSE(Card(i).place->activeSelf()) << "places off";
    }
    // Waits out the 0.5 s delay and the 1 s fall, with 0.1 s to spare.
    rt->RunSeconds(OrdenablePiece::kWinDelay + OrdenablePiece::kWinFall + 0.1);
    for (int i = 0; i < 4; ++i) {
        // Local to the row object: the centres began at half of each card's edge, 0.75 to 1.5
        // above its line, and all end on it. Only y is animated, so x must not change.
        EXPECT_NEAR(Card(i).transform().localPosition().y, 0, 1e-4f);
        EXPECT_NEAR(Card(i).currentPosition().x, Card(i).originalPos.x, 1e-4f);
    }
}

TEST_F(OrderSizeTest, StrayTapsAndDragsInEveryPhaseLeaveTheGameWinnable) {
    Start(21);
    // One stroke takes three frames: down at a, through the midpoint, up at b. The points come
    // from the seeded generator, so a run can be repeated.
    auto Scribble = [&](int strokes) {
        for (int s = 0; s < strokes; ++s) {
            const Vec2 a{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            const Vec2 b{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            in().Down(a);
            rt->Step();
            in().Move((a + b) * 0.5f);
            rt->Step();
            in().Up(b);
            rt->Step();
        }
    };
    // These strokes start right after the first frame, before the cards are in play; the next
    // batch comes once they are.
    Scribble(4);
    rt->RunSeconds(1.0);
    Scribble(5);
    // Each round carries one card home and then adds a stray stroke. Four good carries are enough,
    // so 12 rounds leave room for strokes that disturb a card.
    for (int round = 0; round < 12 && !manager->party->won(); ++round) {
        for (auto& ref : manager->piecesToUse) {
            // State is read afresh each round, because a stray stroke may itself have placed a
            // card.
            if (ref->placed() || !ref->isActive()) continue;
            Press(ref->currentPosition(), ref->originalPos);
            Lift(ref->originalPos);
            rt->RunSeconds(0.2);
            break;
        }
        Scribble(1);
    }
    EXPECT_TRUE(manager->party->won());
}

}  // namespace
