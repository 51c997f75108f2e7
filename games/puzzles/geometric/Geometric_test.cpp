// The shape sorter as built for the game: the holes and the kinds handed out, the drop-in that no
// finger can interrupt, the wrong hole, the placements and the win, driven by synthetic touches.
#include "games/puzzles/geometric/Geometric.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <map>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"
#include "games/puzzles/geometric/GeometricManager.h"
#include "games/puzzles/geometric/GeometricPlayer.h"
#include "play/grab/Grabber.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::geometric;

namespace {

// Nine shapes have eight gaps between their starts: 0.5 + 8 * 0.15 + 1.0. The tests time
// themselves from this, so a change to kDropIn moves them along.
const double kPlayFrom = GeometricManager::kDropIn.delay + 8 * GeometricManager::kDropIn.stagger +
                         GeometricManager::kDropIn.duration;  // 2.7 s

// Loads the real scene into a Runtime of its own and plays it through scripted touches. A test
// calls Start or StartPlaying first, as the other helpers read the running scene.
struct GeometricTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
    }
    void TearDown() override {
        // The scene goes first, while the audio and core state it was started with still stand.
        rt.reset();
        core::AudioManager::Reset();
        CoreTest::TearDown();
    }
    // The seed fixes the deal, so a failure can be repeated. The single step at the end runs the
    // manager's first frame, after which the holes are named and the shapes wait above the board.
    // Calling it again replaces the runtime, which lets one test loop over seeds or screens.
    void Start(uint64_t seed = 3, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("GeometricShapes"));
        rt->Step();
    }
    // The extra 0.1 s carries the clock past the frame in which the last fall ends.
    void StartPlaying(uint64_t seed = 3) {
        Start(seed);
        rt->RunSeconds(kPlayFrom + 0.1);
        ASSERT_TRUE(Manager().playing());
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    GeometricManager& Manager() { return *rt->FindObjectsOfType<GeometricManager>().at(0); }
    Geometric& ShapeAt(int i) { return *Manager().allShapes().at(i); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Takes one frame for the touch and one for each move, the last move landing exactly on the
    // target. The finger stays down, so a test can look at the held shape; Lift must follow to end
    // the touch.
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
    // Matches the end of the path, so callers give the bare sound name without its folder.
    int Count(const std::string& sound) {
        int n = 0;
        for (auto& s : Manager().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
    // A loose shape a finger reaches: the one drawn over the others at its place.
    Geometric& Loose() {
        // At least one shape must still be loose, or there is nothing to return; the caller checks
        // finished() first. The sibling index decides because a picked-up shape moves to the
        // front, and a touch aimed at a covered one would take its neighbour.
        Geometric* top = nullptr;
        for (auto& g : Manager().allShapes())
            if (!g->placed() && (!top || g->object().GetSiblingIndex() > top->object().GetSiblingIndex()))
                top = g.Get();
        return *top;
    }
};

// Goes through several seeds because the deal is random, and follows each type to its hole, its
// picture and its count.
TEST_F(GeometricTest, ThreeDifferentHolesAndEachKindGivenToExactlyThreeShapes) {
    for (uint64_t seed : {1, 2, 3, 17, 99, 1234}) {
        Start(seed);
        GeometricManager& m = Manager();
        const auto& names = m.holeNames();
        ASSERT_EQ(names.size(), 3u);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 3u) << "seed " << seed;
        std::map<std::string, int> kinds;
        for (auto& g : m.allShapes()) {
            ++kinds[g->type];
            ASSERT_TRUE(g->mySpot) << g->type;
            // The names and the holes share their order, so the position of a name is also the
            // position of its hole.
            const auto& hole = m.spots[std::find(names.begin(), names.end(), g->type) - names.begin()];
            EXPECT_EQ(hole->spriteName(), "hole_" + g->type);
            EXPECT_FALSE(hole->missing());
            EXPECT_EQ(g->mySpot.Get(), &hole->object()) << "its own kind's hole";
            EXPECT_EQ(g->myImage->spriteName(), g->type);
            EXPECT_FALSE(g->myImage->missing());
        }
        ASSERT_EQ(kinds.size(), 3u) << "seed " << seed;
        for (auto& [name, n] : kinds) EXPECT_EQ(n, 3) << name << ", seed " << seed;
    }
}

TEST_F(GeometricTest, ShapesDropInFromAboveAndCannotBeTakenUntilTheLastHasLanded) {
    Start();
    GeometricManager& m = Manager();
    const Camera* cam = Camera::MainOf(*rt);
    for (auto& g : m.allShapes())
        EXPECT_GT(cam->WorldToScreenPoint(g->currentPosition()).y, 720) << "waits above the screen";
    // 2.0 s: the last has started falling; the first has landed.
    rt->RunSeconds(2.0 - rt->time().time);
    // The first shape lands at 0.5 + 1.0 = 1.5 s, while the last falls from 1.7 s to 2.7 s. That
    // leaves a landed shape to press while play is still closed.
    Geometric& first = ShapeAt(0);
    EXPECT_NEAR(glm::distance(first.currentPosition(), first.finalPos()), 0, 1e-3f);
    const Vec3 at = first.currentPosition();
    Press(at, at + Vec3(1, 1, 0), 5);
    EXPECT_FALSE(first.grabbed);
    EXPECT_EQ(first.currentPosition(), at);
    Lift(at + Vec3(1, 1, 0));
    EXPECT_FALSE(m.playing());
    // Subtracting the clock allows for the frames Press and Lift have used: this stops at about
    // 2.65 s, just before the last landing, and the next run passes it.
    rt->RunSeconds(kPlayFrom - rt->time().time - 0.05);
    EXPECT_FALSE(m.playing()) << "not before the last fall ends";
    EXPECT_TRUE(ShapeAt(8).falling());
    rt->RunSeconds(0.1);
    EXPECT_TRUE(m.playing());
    for (auto& g : m.allShapes()) {
        EXPECT_TRUE(g->isActive());
        EXPECT_NEAR(glm::distance(g->currentPosition(), g->finalPos()), 0, 1e-3f);
        EXPECT_TRUE(cam->WorldToScreenPoint(g->currentPosition()).y > 0);
    }
    EXPECT_EQ(Count("divide_items_fall"), 1);
}

// Holds a shape over a foreign hole long enough to be taken, then lets go and expects scale,
// shadow, picture and place all back at rest.
TEST_F(GeometricTest, AShapeOverAnotherKindsHoleIsNotTakenAndGlidesBack) {
    StartPlaying();
    Geometric& g = ShapeAt(4);
    GeometricManager& m = Manager();
    Vec3 wrong{};
    // No break is needed: any hole but its own will do, and the last such one is kept.
    for (auto& hole : m.spots)
        if (&hole->object() != g.mySpot.Get()) wrong = hole->transform().position();
    Press(g.currentPosition(), wrong);
    EXPECT_TRUE(g.grabbed);
    // Longer than the 0.2 s lift, so the scale has reached its full held value.
    rt->RunSeconds(0.3);
    EXPECT_FALSE(g.placed()) << "the match is by its own hole only";
    EXPECT_NEAR(g.transform().localScale().x, Geometric::kHeldScale, 1e-3f) << "lifted while held";
    EXPECT_FLOAT_EQ(g.shadowY, Geometric::kHeldShadow);
    Lift(wrong);
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(g.currentPosition(), g.finalPos()), 0.01f);
    EXPECT_NEAR(g.transform().localScale().x, 1, 1e-3f);
    EXPECT_FLOAT_EQ(g.shadowY, Geometric::kRestShadow);
    EXPECT_NEAR(g.picture->transform().localPosition().y, g.pictureRestY(), 1e-3f);
    EXPECT_EQ(Count("puzzle_right"), 0);
}

// Places the nine shapes in list order and checks each one before the finger is lifted, since the
// hole takes a shape while it is still held.
TEST_F(GeometricTest, EveryPlacementSparklesAndSoundsRightAndTheLastWinsOnTheSameFrame) {
    StartPlaying();
    GeometricManager& m = Manager();
    auto* win = m.party.Get();
    for (int i = 0; i < 9; ++i) {
        Geometric& g = ShapeAt(i);
        // Stars live 0.6 to 1 s, so some of the last burst may remain; the count is compared with
        // this value rather than with zero.
        const int before = m.stars->particleCount();
        Press(g.currentPosition(), g.spotPosition());
        ASSERT_TRUE(g.placed()) << i;
        EXPECT_FALSE(g.isActive());
        EXPECT_EQ(g.currentPosition(), g.spotPosition());
        EXPECT_GT(m.stars->particleCount(), before) << "each placement sparkles anew";
        EXPECT_EQ(int(m.geometricShapes.size()), 8 - i);
        // With i = 0 one right sound has been heard, with i = 7 eight; the ninth placement adds
        // none and plays the finished sound.
        if (i < 8) {
            EXPECT_EQ(Count("puzzle_right"), i + 1);
            EXPECT_FALSE(win->won());
        } else {
            EXPECT_EQ(Count("puzzle_right"), 8) << "the last placement does not sound right";
            EXPECT_EQ(Count("puzzle_finished"), 1);
            EXPECT_TRUE(win->won()) << "the celebration starts at once";
        }
        // The finger leaves one unit off the hole, so a shape that still followed it would be seen
        // to move.
        Lift(g.spotPosition() + Vec3(1, 0, 0));
        // Outlasts the 0.7 s swallow, so the scale has come down to zero.
        rt->RunSeconds(0.8);
        EXPECT_EQ(g.currentPosition(), g.spotPosition()) << "swallowed where the hole is";
        EXPECT_NEAR(g.transform().localScale().x, 0, 1e-4f);
    }
}

// Random strokes before, during and between proper carries must neither block a shape for good nor
// stop the win, on a wide, a 4:3 and a very long screen.
TEST_F(GeometricTest, StrayTapsAndDragsInEveryPhaseLeaveTheGameWinnable) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
        Start(21, screen);
        GeometricManager& m = Manager();
        // Each stroke takes three frames: down at one point, a move halfway, up at the other. The
        // points come from the generator Start has seeded, so the strokes repeat from run to run.
        auto Scribble = [&](int strokes) {
            for (int s = 0; s < strokes; ++s) {
                const Vec2 a{Random::Range(0.0f, screen.x), Random::Range(0.0f, screen.y)};
                const Vec2 b{Random::Range(0.0f, screen.x), Random::Range(0.0f, screen.y)};
                in().Down(a);
                rt->Step();
                in().Move((a + b) * 0.5f);
                rt->Step();
                in().Up(b);
                rt->Step();
            }
        };
        rt->RunSeconds(1.0);
        Scribble(6);  // during the drop-in
        rt->RunSeconds(kPlayFrom + 0.1 - rt->time().time);
        Scribble(6);
        // Gives shapes the strokes have dragged off time to glide back before the carries begin.
        rt->RunSeconds(1.5);
        // Nine shapes need nine good carries; the limit of 20 leaves room for some that fail and
        // still ends the loop.
        for (int i = 0; i < 20 && !m.finished(); ++i) {
            Geometric& g = Loose();
            Press(g.currentPosition(), g.spotPosition());
            Lift(g.spotPosition());
            Scribble(1);
            rt->RunSeconds(0.8);
        }
        EXPECT_TRUE(m.finished()) << screen.x << "x" << screen.y;
        EXPECT_TRUE(m.party->won());
    }
}

}  // namespace

namespace {

// Lets GeometricPlayer choose the carries and performs them as touches alone, so its reading of
// the manager is tested along with the game.
TEST_F(GeometricTest, ThePlayerWinsWithAChildsWrongHolesByTouchesOnly) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}}) {
        Start(8, screen);
        GeometricManager& m = Manager();
        GeometricPlayer player;
        int mistakes = 0, carries = 0;
        // The limit counts turns, not frames: a carry takes 22 frames within one turn, while a
        // turn without a move steps just one.
        for (int frame = 0; frame < 60 * 60 && !m.party->won(); ++frame) {
            if (auto move = player.Next(m)) {
                mistakes += move->mistake;
                ++carries;
                Press(move->from, move->to, 20);
                Lift(move->to);
            } else {
                // Next gives nothing during the drop-in or a glide home, so time has to pass here
                // or it would never answer.
                rt->Step();
            }
        }
        EXPECT_TRUE(m.party->won()) << screen.x << "x" << screen.y;
        EXPECT_GE(mistakes, 2) << "a child tries a wrong hole now and then";
        // Carries 1, 5 and 9 go to a wrong hole, so nine placements take 12 carries with 3
        // mistakes.
        EXPECT_EQ(carries, 9 + mistakes) << "each wrong hole costs one more carry";
    }
}

}  // namespace
