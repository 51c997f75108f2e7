// The jigsaw scene as built for the game: the deck, the scatter, the drag and snap rules, the
// sounds and the hand-off to the celebration, driven by synthetic touches.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "games/puzzles/jigsaw/Piece.h"
#include "games/puzzles/jigsaw/PuzzleManager.h"
#include "play/grab/Grabber.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::jigsaw;

namespace {

constexpr double kFrame = 1.0 / 60;

// Resets the audio manager and the picture deck on both sides of each test; the deck is static, so
// draws from one test would otherwise shorten the next one's. The runtime is made by Start or by
// the test itself, and the helpers below need it loaded.
struct PuzzleTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        PuzzleManager::ForgetDeck();
    }
    void TearDown() override {
        // The runtime goes first, so nothing in the scene runs on after the resets.
        rt.reset();
        core::AudioManager::Reset();
        PuzzleManager::ForgetDeck();
        CoreTest::TearDown();
    }
    void Start(uint64_t seed = 3) {
        // Seeded before the load, because the picture is already drawn while the scene is built.
        // The single step after the load runs the first frame, which records the homes and starts
        // the scatter timer.
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        ASSERT_TRUE(rt->LoadSceneNow("Puzzle"));
        rt->Step();
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    PuzzleManager& Manager() { return *rt->FindObjectsOfType<PuzzleManager>().at(0); }
    Piece& PieceAt(int i) { return *Manager().allPieces().at(i); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // After the scatter and the flight, when every piece may be taken.
    void StartPlaying() {
        Start();
        // 1.5 s of waiting, 0.5 s of flight and 0.1 s to spare, 2.1 s in all.
        rt->RunSeconds(PuzzleManager::kScatterDelay + Piece::kFlightTime + 0.1);
    }
    // Presses on `from` and slides to `to` over `steps` frames, leaving the finger down.
    void Press(Vec3 from, Vec3 to, int steps = 10) {
        // The touch gets a frame of its own, so the piece is taken where it lies before the finger
        // moves. With 10 steps each frame then covers a tenth of the way, and the last one lands
        // exactly on the target.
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
    // Takes a piece from where it lies now to its home.
    void PlacePiece(Piece& p) {
        // Read before the press, since the piece's position changes as soon as it is carried.
        const Vec3 from = p.currentPosition();
        Press(from, p.homePosition());
        Lift(p.homePosition());
        rt->RunSeconds(0.1);
    }
    // The loose piece drawn over the others (the last among its siblings).
    Piece& Topmost() {
        // Grabbing a piece makes it the last sibling, so the answer can change with each touch. At
        // least one piece must still be loose, or there is nothing to return.
        Piece* top = nullptr;
        for (auto& p : Manager().allPieces())
            if (!p->placed() && (!top || p->object().GetSiblingIndex() > top->object().GetSiblingIndex()))
                top = p.Get();
        return *top;
    }
    int Count(const std::string& sound) {
        int n = 0;
        // Matching the end of the name leaves out any folder in front; each match adds one.
        for (auto& s : Manager().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
};

// One runtime loads the scene again and again without forgetting the deck, which shows that the
// draws carry over from scene to scene.
TEST_F(PuzzleTest, TwentySixGamesShowEveryPictureOnceThenAFreshDeckStarts) {
    std::set<int> seen;
    Random::Seed(11);
    rt = std::make_unique<Runtime>();
    for (int game = 0; game < 26; ++game) {
        ASSERT_TRUE(rt->LoadSceneNow("Puzzle"));
        rt->Step();
        const int n = Manager().pictureNumber();
        EXPECT_TRUE(n >= 0 && n < 26) << n;
        EXPECT_TRUE(seen.insert(n).second) << "picture " << n << " came twice";
        // The first game leaves 25 numbers and the 26th leaves none.
        EXPECT_EQ(PuzzleManager::puzzleIndex.size(), size_t(25 - game));
        EXPECT_EQ(Manager().spriteToLoad, PieceAt(0).picture()) << "every piece shows the game's picture";
    }
    ASSERT_TRUE(rt->LoadSceneNow("Puzzle"));
    rt->Step();
    // Refilled to 26, with one drawn at once.
    EXPECT_EQ(PuzzleManager::puzzleIndex.size(), 25u) << "the 27th game draws from a refilled deck";
}

// With two places, four of the six pieces stay home and two are carried in by hand; with none, the
// scatter itself ends the game without a touch.
TEST_F(PuzzleTest, WithFewerScatterPlacesThanPiecesTheRestStayHomePlacedAndTheGameCanBeWon) {
    for (size_t places : {size_t(2), size_t(0)}) {
        SCOPED_TRACE(places);
        PuzzleManager::ForgetDeck();
        Start();
        PuzzleManager& m = Manager();
        const size_t pieces = m.myPieces.size();
        ASSERT_GT(pieces, places);
        // Must come after the first step and before the scatter at 1.5 s, which is when the places
        // are read.
        m.spots.resize(places);
        LogCapture log;
        rt->RunSeconds(PuzzleManager::kScatterDelay + Piece::kFlightTime + 0.1);
        EXPECT_EQ(log.Count("scatter places"), 1);
        EXPECT_EQ(m.myPieces.size(), places);
        size_t home = 0;
        for (auto& p : m.allPieces()) home += p->placed();
        EXPECT_EQ(home, pieces - places);
        while (!m.myPieces.empty()) PlacePiece(*m.myPieces.front());
        // The end picture waits 1 s and fades for 1.5 s, and only then is the win given.
        rt->RunSeconds(PuzzleManager::kEndDelay + 1.5);
        EXPECT_TRUE(m.winMan->won());
    }
}

// The sizes reach both layouts. At 1280 x 720 half the view is 8.89 units wide and the board takes
// 3.25, leaving 5.64, enough for two columns; at 1024 x 768 only 3.42 is left, so there is one
// column a side.
TEST_F(PuzzleTest, TheSceneHasAScatterPlaceForEveryPieceAndOpensAssembled) {
    for (Vec2 size : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2400, 1080}}) {
        Random::Seed(5);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(size.x), int(size.y));
        ASSERT_TRUE(rt->LoadSceneNow("Puzzle"));
        rt->Step();
        PuzzleManager& m = Manager();
        EXPECT_GE(m.spots.size(), m.myPieces.size()) << size.x << "x" << size.y;
        for (auto& p : m.allPieces()) EXPECT_EQ(p->currentPosition(), p->homePosition());
        // Past the 2.0 s at which the flight ends.
        rt->RunSeconds(2.5);
        const Camera* cam = Camera::MainOf(*rt);
        for (auto& p : m.allPieces()) {
            const Vec3 s = cam->WorldToScreenPoint(p->currentPosition());
            EXPECT_TRUE(s.x > 0 && s.x < size.x && s.y > 0 && s.y < size.y) << "a scattered piece off screen";
            // A place closer to home than this would let a piece snap as soon as it was picked up.
            EXPECT_GT(glm::distance(p->currentPosition(), p->homePosition()), Piece::kSnapDistance);
        }
    }
}

TEST_F(PuzzleTest, NoPieceCanBeTakenBeforeTheScatterNorWhileItFlies) {
    Start();
    Piece& p = PieceAt(0);
    const Vec3 home = p.homePosition();
    Press(home, home + Vec3(1, 0, 0));  // at 0.2 s: still assembled
    EXPECT_EQ(p.currentPosition(), home);
    EXPECT_FALSE(p.grabbed);
    Lift(home + Vec3(1, 0, 0));

    // Runs to 1.65 s, which is 0.15 s into the flight. The short press that follows takes four
    // frames, so it is over before the landing at 2.0 s.
    rt->RunSeconds(PuzzleManager::kScatterDelay - rt->time().time + 0.15);  // mid-flight
    ASSERT_TRUE(Manager().scattered());
    const Vec3 midFlight = p.currentPosition();
    Press(midFlight, midFlight + Vec3(0, 1, 0), 3);
    EXPECT_FALSE(p.grabbed);
    // The grabber must agree with the piece's own flag, or it would go on carrying a piece that
    // thinks itself free.
    EXPECT_EQ(rt->FindObjectsOfType<play::Grabber>().at(0)->heldObject(), nullptr);
    Lift(midFlight);
    rt->RunSeconds(0.5);
    EXPECT_NEAR(glm::distance(p.currentPosition(), p.mySpot), 0, 0.01f)
        << "the flight ends on its scatter place";
    EXPECT_TRUE(p.isActive());

    Press(p.currentPosition(), p.currentPosition() + Vec3(0.5f, 0.5f, 0));
    EXPECT_TRUE(p.grabbed) << "after the flight it may be taken";
}

TEST_F(PuzzleTest, APieceDroppedAwayFromHomeGlidesBackAndSnapsOnlyWhileCarriedNearHome) {
    StartPlaying();
    Piece& p = PieceAt(2);
    const Vec3 spot = p.mySpot, home = p.homePosition();
    // Just outside the snap distance: carried there and let go, it goes back to its place.
    const Vec3 near = home + Vec3(0.6f, 0, 0);
    Press(p.currentPosition(), near);
    EXPECT_NEAR(glm::distance(p.currentPosition(), near), 0, 0.02f) << "it follows the finger";
    // With the ten frames of the drag this makes about 0.27 s, longer than the 0.2 s lift.
    rt->RunSeconds(0.1);
    EXPECT_NEAR(p.transform().localScale().x, p.initialScale + Piece::kLift, 1e-3f) << "lifted while held";
    Lift(near);
    EXPECT_FALSE(p.placed());
    rt->RunSeconds(0.1);
    const float d1 = glm::distance(p.currentPosition(), spot);
    EXPECT_LT(d1, glm::distance(near, spot)) << "it heads back at once";
    // At 5/60 of the way per frame, 120 frames leave about 0.00003 of the distance.
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(p.currentPosition(), spot), 0.01f);
    EXPECT_NEAR(p.transform().localScale().x, p.initialScale, 1e-3f);

    // Carried within the distance, it snaps while the finger is still down.
    Press(p.currentPosition(), home + Vec3(0.3f, 0.2f, 0));
    EXPECT_TRUE(p.placed());
    EXPECT_EQ(p.currentPosition(), home);
    EXPECT_FALSE(p.isActive());
    in().Move(ScreenAt(home + Vec3(2, 2, 0)));
    rt->Step();
    EXPECT_EQ(p.currentPosition(), home) << "the finger no longer carries it";
    Lift(home + Vec3(2, 2, 0));
    // Long enough for a drift to show if the piece were still active, and for the shadow's 0.2 s
    // return to end.
    rt->RunSeconds(1.0);
    EXPECT_EQ(p.currentPosition(), home) << "placed for good: no drift";
    EXPECT_NEAR(p.shadow->transform().localPosition().y, p.shadowInitialPos, 1e-3f);
}

TEST_F(PuzzleTest, PlacementsSoundRightUntilTheLastWhichFinishesAndTheCelebrationFollowsAfter2_5s) {
    StartPlaying();
    PuzzleManager& m = Manager();
    auto* win = m.winMan.Get();
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(Count("puzzle_disassemble"), 1);
    const int pieces = int(m.allPieces().size());
    // Leaves out the last piece, whose placement takes the other branch and is checked on its own
    // below.
    for (int i = 0; i < pieces - 1; ++i) {
        PlacePiece(PieceAt(i));
        EXPECT_EQ(Count("puzzle_right"), i + 1);
    }
    EXPECT_EQ(Count("puzzle_finished"), 0);
    EXPECT_FALSE(m.finished());

    Piece& last = PieceAt(pieces - 1);
    // Only pressed, not lifted: the snap and the whole ending start while the finger is still
    // down.
    Press(last.currentPosition(), last.homePosition());
    ASSERT_TRUE(last.placed());
    const double placedAt = rt->time().time;
    EXPECT_EQ(Count("puzzle_right"), pieces - 1) << "the last placement does not sound right";
    EXPECT_EQ(Count("puzzle_finished"), 1);
    EXPECT_TRUE(m.particles->isPlaying());
    EXPECT_EQ(m.back->sprite, m.spriteToLoad);
    EXPECT_EQ(m._backTransform->GetSiblingIndex(), m._backTransform->parent()->childCount() - 1);
    Lift(last.homePosition());

    // Stops two frames short of 2.5 s, with the picture almost opaque but no win yet; the four
    // frames after it end two past the mark.
    rt->RunSeconds(placedAt + 2.5 - rt->time().time - 2 * kFrame);
    EXPECT_FALSE(win->won());
    EXPECT_GT(m.back->color.a, 0.9f);
    rt->RunSeconds(4 * kFrame);
    EXPECT_TRUE(win->won());
    EXPECT_FLOAT_EQ(m.back->color.a, 1.0f);
}

// Random strokes may grab, drop or even place pieces, so the steps below do not count on which are
// still loose, only on the game reaching its end.
TEST_F(PuzzleTest, StrayTapsAndDragsInEveryPhaseLeaveTheGameWinnable) {
    Start(21);
    PuzzleManager& m = Manager();
    auto Scribble = [&](int strokes) {
        for (int s = 0; s < strokes; ++s) {
            const Vec2 a{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            const Vec2 b{Random::Range(0.0f, 1280.0f), Random::Range(0.0f, 720.0f)};
            in().Down(a);
            rt->Step();
            // The finger passes through the midpoint and lifts at the far end, so each stroke
            // lasts three frames.
            in().Move((a + b) * 0.5f);
            rt->Step();
            in().Up(b);
            rt->Step();
        }
    };
    // Three strokes take nine frames, or 0.15 s, and so cross the scatter at 1.5 s; the 0.6 s
    // after them outlasts the flight.
    rt->RunSeconds(1.4);
    Scribble(3);  // across the start of the scatter and the flight
    rt->RunSeconds(0.6);
    Scribble(5);  // while playing
    // A snap with scribbles after it; the piece on top of the others is the one a finger takes.
    Piece& first = Topmost();
    Press(first.currentPosition(), first.homePosition());
    EXPECT_TRUE(first.placed());
    Scribble(2);
    // Topmost is asked again each time, as every grab reorders the pieces, and only while the game
    // is unfinished, so a loose one exists. At most five remain; the limit of 12 leaves room for
    // repeats and keeps a stuck piece from looping forever.
    for (int i = 0; i < 12 && !m.finished(); ++i) PlacePiece(Topmost());
    EXPECT_TRUE(m.finished());
    Scribble(6);  // during the end picture and the celebration
    rt->RunSeconds(3.0);
    EXPECT_TRUE(m.winMan->won());
    // Touches after the end must not have moved a placed piece.
    for (auto& p : m.allPieces()) EXPECT_EQ(p->currentPosition(), p->homePosition());
}

}  // namespace
