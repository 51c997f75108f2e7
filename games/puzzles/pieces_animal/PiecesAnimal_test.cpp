// The animal pieces scene as built for the game: the deck, the scatter, taking and snapping
// (including a piece caught again on its way back), the sounds and the hand-off to the celebration.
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
#include "games/puzzles/pieces_animal/PieceAnimal.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"
#include "play/glide/Glide.h"
#include "play/grab/Grabber.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::pieces_animal;

namespace {

// Loads the real scene and drives it with scripted touches, stepping the runtime by hand. `all`
// and `sounds` are taken in Start and stay usable after the win, while `manager` is a raw pointer
// that must not be used once the win has destroyed its object.
struct PiecesAnimalTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;
    PiecesAnimalManager* manager = nullptr;
    std::vector<Ref<PieceAnimal>> all;
    std::shared_ptr<const std::vector<std::string>> sounds;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        // The deck is static, so without this the pictures drawn by one test would be missing in
        // the next.
        PiecesAnimalManager::ForgetDeck();
    }
    void TearDown() override {
        // The runtime goes first, so the scene is gone before the audio manager and the deck are
        // reset.
        rt.reset();
        core::AudioManager::Reset();
        PiecesAnimalManager::ForgetDeck();
        CoreTest::TearDown();
    }
    // The seed is set before loading because the load already draws the picture and the first step
    // draws the spots. That step also fills allPieces, so the copies below must come after it. A
    // failed ASSERT here leaves only this helper, not the calling test.
    void Start(uint64_t seed = 3) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow("PiecesAnimal"));
        rt->Step();
        manager = rt->FindObjectOfType<PiecesAnimalManager>();
        ASSERT_NE(manager, nullptr);
        all = manager->allPieces();
        sounds = manager->soundsPlayed();
    }
    void StartPlaying() {
        Start();
        // 1.5 s until the scatter, then 1.2 s for the pieces to reach their spots and become
        // takeable.
        rt->RunSeconds(PiecesAnimalManager::kStartDelay + 1.2);
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the finger down, so a test can look at the held piece before calling Lift. The touch
    // gets a step of its own before moving; then with 10 steps the finger advances a tenth of the
    // way per step and ends exactly on `to`.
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
    play::WinManager* Win() { return rt->FindObjectOfType<play::WinManager>(); }
    int Count(const std::string& sound) {
        int n = 0;
        // Matches the end of the path, so callers can leave out the folder; each match adds 1.
        for (auto& s : *sounds) n += s.ends_with(sound);
        return n;
    }
};

// One runtime loads all the scenes in turn, so the static deck is what carries over from game to
// game.
TEST_F(PiecesAnimalTest, ThirteenGamesShowEveryPictureOnceThenAFreshDeckStarts) {
    std::set<int> seen;
    Random::Seed(11);
    rt = std::make_unique<Runtime>();
    for (int game = 0; game < 13; ++game) {
        ASSERT_TRUE(rt->LoadSceneNow("PiecesAnimal"));
        rt->Step();
        auto* m = rt->FindObjectOfType<PiecesAnimalManager>();
        const int n = m->pictureNumber();
        EXPECT_TRUE(n >= 0 && n < 13) << n;
        EXPECT_TRUE(seen.insert(n).second) << "picture " << n << " came twice";
        // Each load takes one picture: 12 remain after the first game and 0 after the thirteenth.
        // If the first frame drew again after the scene's own PreparePicture, the first game would
        // leave 11.
        EXPECT_EQ(PiecesAnimalManager::piecesToUse.size(), size_t(12 - game));
        ASSERT_TRUE(m->backgroundPuzzle && m->backgroundPuzzle->sprite);
        EXPECT_EQ(m->backgroundPuzzle->sprite->name(), "back_" + std::to_string(n));
        EXPECT_EQ(m->allPieces().at(0)->picture()->name(), "puzzle_" + std::to_string(n));
    }
    ASSERT_TRUE(rt->LoadSceneNow("PiecesAnimal"));
    rt->Step();
    // Thirteen refilled, one drawn.
    EXPECT_EQ(PiecesAnimalManager::piecesToUse.size(), 12u) << "the 14th game draws from a refilled deck";
}

TEST_F(PiecesAnimalTest, EveryScreenShapeHasAFarSpotOnScreenForEveryPiece) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
        Random::Seed(5);
        PiecesAnimalManager::ForgetDeck();
        rt = std::make_unique<Runtime>();
        // The size must be set before loading, because the scene works out its spot columns from
        // the camera's aspect. At 1024 x 768 the half width is 6.67, so the columns move in to
        // 6.67 - 1.9 = 4.77; the two wider shapes keep 5.6.
        rt->Service<engine::Screen>().SetSize(int(size.x), int(size.y));
        ASSERT_TRUE(rt->LoadSceneNow("PiecesAnimal"));
        rt->Step();
        auto* m = rt->FindObjectOfType<PiecesAnimalManager>();
        auto pieces = m->allPieces();
        for (auto& p : pieces) EXPECT_EQ(p->currentPosition(), p->finalPosition) << "opens assembled";
        rt->RunSeconds(3.5);
        const Camera* cam = Camera::MainOf(*rt);
        for (auto& p : pieces) {
            const Vec3 s = cam->WorldToScreenPoint(p->currentPosition());
            EXPECT_TRUE(s.x > 0 && s.x < size.x && s.y > 0 && s.y < size.y) << "a scattered piece off screen";
            // The limit is 2 units. The tightest case is the 1024 x 768 screen, where a column at
            // x 4.77 faces homes at x 1.6, about 3.17 away.
            for (auto& q : pieces)  // well over the snap distance from every home
                EXPECT_GT(play::DistanceXY(p->mySpot, q->finalPosition), 2 * q->_distanceToSnap);
            // Two places in the same column are 3.5 apart in height, which clears the limit of 3.
            for (auto& q : pieces) {
                if (q != p) {
                    EXPECT_GT(play::DistanceXY(p->mySpot, q->mySpot), 3.0f) << "scatter places overlap";
                }
            }
        }
    }
}

TEST_F(PiecesAnimalTest, NoPieceCanBeTakenBeforeItReachesItsSpot) {
    Start();
    PieceAnimal& p = *all.at(0);
    const Vec3 home = p.finalPosition;
    Press(home, home + Vec3(1, 0, 0));
    EXPECT_EQ(p.currentPosition(), home) << "before the scatter";
    Lift(home + Vec3(1, 0, 0));
    // Runs to 0.1 s past the start delay, counted from the clock because the press and lift above
    // have already used up some frames.
    rt->RunSeconds(PiecesAnimalManager::kStartDelay - rt->time().time + 0.1);
    ASSERT_TRUE(manager->scattered());
    EXPECT_EQ(p.state, 1);
    const Vec3 onTheWay = p.currentPosition();
    // Only 3 steps, so that the piece is still on its way out while the finger is down.
    Press(onTheWay, onTheWay + Vec3(0, 1, 0), 3);
    EXPECT_FALSE(p.isGrabbed) << "gliding out, it cannot be taken";
    EXPECT_EQ(rt->FindObjectOfType<play::Grabber>()->heldObject(), nullptr);
    Lift(onTheWay);
    rt->RunSeconds(1.2);
    EXPECT_EQ(p.state, 2);
    EXPECT_TRUE(p.isActive());
    Press(p.currentPosition(), p.currentPosition() + Vec3(0.5f, 0.5f, 0));
    EXPECT_TRUE(p.isGrabbed);
    EXPECT_EQ(Count("puzzle_token_dragged"), 1) << "the pick-up sound plays once per hold";
    Lift(p.currentPosition());
    // The release cleared the piece's sound flag, which is what lets this second hold sound again.
    Press(p.currentPosition(), p.currentPosition() + Vec3(0.3f, 0, 0));
    EXPECT_EQ(Count("puzzle_token_dragged"), 2) << "and again for the next hold";
}

TEST_F(PiecesAnimalTest, APieceLetGoAndCaughtAgainOnItsWayBackStillSnapsHome) {
    StartPlaying();
    PieceAnimal& p = *all.at(1);
    const Vec3 home = p.finalPosition, spot = p.mySpot;
    // Dropped halfway: it heads back to its spot, still takeable.
    const Vec3 half = (home + spot) * 0.5f;
    Press(p.currentPosition(), half);
    Lift(half);
    // Kept short, so the piece is caught well before it arrives.
    rt->RunSeconds(0.05);
    EXPECT_EQ(p.state, 1);
    EXPECT_TRUE(p.isActive());
    // Guards the setup: within this distance the piece would switch to state 2, and the catch
    // below would no longer test the way back.
    ASSERT_GT(play::DistanceXY(p.currentPosition(), spot), PieceAnimal::kArriveDistance);
    // Caught on the way and carried home, it snaps while the finger is down.
    Press(p.currentPosition(), home + Vec3(0.3f, -0.2f, 0));
    // The target is about 0.36 from home, inside the snap distance of 1, so the piece settles
    // exactly home without the finger getting there.
    EXPECT_EQ(p.state, 3);
    EXPECT_LT(glm::distance(p.currentPosition(), home), 1e-4f);
    EXPECT_FALSE(p.isActive());
    EXPECT_EQ(Count("puzzle_right"), 1);
    in().Move(ScreenAt(home + Vec3(2, 2, 0)));
    rt->Step();
    EXPECT_LT(glm::distance(p.currentPosition(), home), 1e-4f) << "the finger no longer carries it";
    Lift(home + Vec3(2, 2, 0));
    EXPECT_FALSE(all.at(1)) << "a placed piece drops its component on release";
    rt->RunSeconds(0.5);
    // Four pieces less the one placed; its release must not change the list again.
    EXPECT_EQ(manager->pieces.size(), 3u);
}

TEST_F(PiecesAnimalTest, ADropAwayFromHomeGlidesBackAndEachPlacementSoundsRightTheLastAlsoFinishes) {
    StartPlaying();
    PieceAnimal& p = *all.at(2);
    // 1.2 from home against a snap distance of 1. Snapping is checked while the piece is carried,
    // so the path from its spot has to stay out of that range too.
    const Vec3 near = p.finalPosition + Vec3(p._distanceToSnap + 0.2f, 0, 0);
    Press(p.currentPosition(), near);
    Lift(near);
    EXPECT_NE(p.state, 3);
    rt->RunSeconds(2.0);
    EXPECT_LT(play::DistanceXY(p.currentPosition(), p.mySpot), 0.05f) << "back on its spot";

    auto* win = Win();
    for (int i = 0; i < 4; ++i) {
        PieceAnimal& q = *all.at(i);
        const Vec3 home = q.finalPosition;
        Press(q.currentPosition(), home);
        EXPECT_EQ(Count("puzzle_right"), i + 1) << "each placement, the last one too";
        EXPECT_EQ(Count("puzzle_finished"), i == 3 ? 1 : 0);
        // The win comes with the last snap, while the finger is still down, so it is checked
        // before Lift.
        EXPECT_EQ(win->won(), i == 3);
        Lift(home);
        rt->RunSeconds(0.1);
    }
    EXPECT_EQ(rt->FindObjectOfType<PiecesAnimalManager>(), nullptr) << "the manager's object goes at the win";
    // The stars are an object of their own, not a child of the manager, so they remain after it
    // goes.
    auto* stars = rt->Find("Stars");
    ASSERT_NE(stars, nullptr);
    EXPECT_TRUE(stars->activeSelf());
}

TEST_F(PiecesAnimalTest, StrayTapsAndDragsInEveryPhaseLeaveTheGameWinnable) {
    Start(21);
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
    // Still short of the 1.5 s delay, so the first strokes begin on the assembled animal; the next
    // batch begins after the scatter.
    rt->RunSeconds(1.3);
    Scribble(4);
    rt->RunSeconds(1.0);
    Scribble(5);
    // Four placements are enough to win; the extra rounds leave room for those in which no piece
    // can be taken.
    for (int round = 0; round < 12 && !Win()->won(); ++round) {
        for (auto& ref : all) {
            // The ref is empty once a placed piece has been released, and a piece that has not yet
            // reached its spot is not active.
            if (!ref || ref->state == 3 || !ref->isActive()) continue;
            Press(ref->currentPosition(), ref->finalPosition);
            // The piece has snapped but keeps its component until the finger lifts, so `ref` can
            // still be read here.
            Lift(ref->finalPosition);
            rt->RunSeconds(0.2);
            break;
        }
        Scribble(1);
    }
    EXPECT_TRUE(Win()->won());
}

}  // namespace
