// The recycling game as built for the game: bins and colours, pictures, the fall that a finger
// ends, the wrong bin, the drop into the right one and the win, driven by synthetic touches.
#include <gtest/gtest.h>

#include <cmath>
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
#include "games/puzzles/recycle/Bucket.h"
#include "games/puzzles/recycle/RecycleItem.h"
#include "games/puzzles/recycle/RecycleManager.h"
#include "games/puzzles/recycle/RecyclePlayer.h"
#include "play/grab/Grabber.h"
#include "play/particles/ActiveParticles.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::recycle;

namespace {

// The last piece starts falling at 0.5 + 8 x 0.15 s and lands 1.4 s later.
const double kAllActive = RecycleManager::kStartDelay + 8 * RecycleManager::kStagger;
// With the present constants this is 0.5 + 1.2 = 1.7 s until the pieces unlock, plus 1.4 s of
// falling, so 3.1 s.
const double kAllDown = kAllActive + RecycleItem::kFallTime;

// Builds the real scene and plays it by scripted touches. Positions are given in world space and
// turned into screen points by the main camera, so the same helpers work at every screen size.
struct RecycleTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
    }
    void TearDown() override {
        // The scene goes before the audio reset and the base teardown, the reverse of the order in
        // which they were set up.
        rt.reset();
        core::AudioManager::Reset();
        CoreTest::TearDown();
    }
    // The seed is set before the scene loads because the colours, pictures and tilts are drawn at
    // random; one seed therefore gives one deal. The closing step lets the first frame run, so
    // that the manager's piece list is filled when a test reads it.
    void Start(uint64_t seed = 3, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        ASSERT_TRUE(rt->LoadSceneNow("Recycle"));
        rt->Step();
    }
    // Runs 0.1 s past the last landing, so every piece is unlocked and at rest on the floor.
    void StartPlaying(uint64_t seed = 3) {
        Start(seed);
        rt->RunSeconds(kAllDown + 0.1);
        ASSERT_TRUE(Manager().playing());
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    RecycleManager& Manager() { return *rt->FindObjectsOfType<RecycleManager>().at(0); }
    RecycleItem& ItemAt(int i) { return *Manager().allItems().at(i); }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the finger down at the end, so a test can look at a held piece before it calls Lift.
    // The path is cut into equal parts, one per frame: with 10 steps the finger moves a tenth at a
    // time and the last move is exactly at `to`. A piece may drop into its bin before that, as
    // soon as it is within snap distance.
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
    // Uses the picture's parent, the same mouth point that binPosition returns for the right bin.
    Vec3 OtherBin(RecycleItem& item) {
        for (auto& img : Manager().bucketImage)
            if (&img->object() != item.target.Get()) return img->object().parent()->transform().position();
        return {};
    }
    // Sounds are recorded as paths, so a short name is matched against the end; each match adds
    // one.
    int Count(const std::string& sound) {
        int n = 0;
        for (auto& s : Manager().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
};

// Several seeds are tried because the deal is random and one lucky draw would prove little.
TEST_F(RecycleTest, TwoBinsOfDifferentColoursFourPiecesEachAndNoPictureTwice) {
    for (uint64_t seed : {1, 2, 3, 8, 40, 777}) {
        Start(seed);
        RecycleManager& m = Manager();
        ASSERT_NE(m.colorOf(0), m.colorOf(1)) << "seed " << seed;
        for (int b = 0; b < 2; ++b) {
            EXPECT_EQ(m.bucketImage[b]->spriteName(), "btn_recycle_" + m.colorOf(b));
            EXPECT_FALSE(m.bucketImage[b]->missing());
        }
        std::map<std::string, int> perColour;
        std::set<int> pictures;
        for (auto& item : m.allItems()) {
            const std::string& c = m.itemColor(item.Get());
            ++perColour[c];
            EXPECT_TRUE(pictures.insert(m.pictureOf(item.Get())).second) << "picture twice, seed " << seed;
            EXPECT_FALSE(item->myImage->missing());
            // Compares against the picture object, since `target` refers to the picture and not to
            // the bin's group.
            EXPECT_EQ(item->target.Get(), &m.bucketImage[c == m.colorOf(0) ? 0 : 1]->object())
                << "its colour's bin";
            EXPECT_NE(item->myImage->color, Color::White()) << "tinted by its colour's material";
        }
        EXPECT_EQ(perColour[m.colorOf(0)], 4);
        EXPECT_EQ(perColour[m.colorOf(1)], 4);
        // Eight pieces draw from twelve pictures, so the test checks the range and not which
        // numbers came up.
        for (int p : pictures) EXPECT_TRUE(p >= 0 && p < m.itemsCount) << p;
        // Pieces of one colour share a tint; the two colours differ.
        EXPECT_NE(ItemAt(0).myImage->color == ItemAt(1).myImage->color,
                  m.itemColor(&ItemAt(0)) != m.itemColor(&ItemAt(1)));
    }
}

TEST_F(RecycleTest, BinsRiseIntoPlaceThenThePiecesFallAndMayBeTakenFromTheLastOnesStart) {
    Start();
    RecycleManager& m = Manager();
    const Camera* cam = Camera::MainOf(*rt);
    for (auto* bucket : rt->FindObjectsOfType<Bucket>())
        EXPECT_LT(cam->WorldToScreenPoint(bucket->transform().position()).y, 0) << "waits below the screen";
    for (auto& item : m.allItems()) {
        EXPECT_GT(cam->WorldToScreenPoint(item->currentPosition()).y, 720) << "waits above the screen";
        float tilt = item->transform().eulerAngles().z;
        // Angles may read back as 0 to 360, so a tilt of -15 can appear as 345; subtracting 360
        // restores the sign.
        if (tilt >= 180) tilt -= 360;
        EXPECT_TRUE(tilt >= -20 && tilt < 20) << tilt;
    }
    // The second bin starts at 0.3 s and slides for 0.4 s, so both are in place by about 0.7 s.
    rt->RunSeconds(0.9);
    for (auto* bucket : rt->FindObjectsOfType<Bucket>()) {
        EXPECT_TRUE(bucket->arrived());
        EXPECT_NEAR(glm::distance(bucket->transform().position(), bucket->_finalPos), 0, 1e-4f);
    }
    EXPECT_EQ(Count("divide_items_fall"), 1);
    // Runs to about 1.65 s, just short of the unlock at 1.7 s. Subtracting the current time keeps
    // this a point on the game's clock whatever ran before.
    rt->RunSeconds(kAllActive - rt->time().time - 0.05);
    EXPECT_FALSE(m.playing());
    EXPECT_FALSE(ItemAt(0).isActive()) << "landed but not yet taken";
    // Now about 1.75 s: the last piece has been falling for roughly 0.05 s of its 1.4 s.
    rt->RunSeconds(0.1);
    EXPECT_TRUE(m.playing()) << "every piece may be taken once the last has started falling";
    EXPECT_TRUE(ItemAt(7).falling());
    rt->RunSeconds(kAllDown - rt->time().time + 0.05);
    for (auto& item : m.allItems())
        EXPECT_NEAR(glm::distance(item->currentPosition(), item->floorPosition()), 0, 1e-3f);
}

TEST_F(RecycleTest, APieceTakenWhileFallingIntoItsBinStaysThere) {
    Start();
    // About 1.8 s in, the pieces are unlocked but the last one has more than a second left to
    // fall.
    rt->RunSeconds(kAllActive + 0.1);
    RecycleItem& last = ItemAt(7);
    ASSERT_TRUE(last.falling());
    ASSERT_TRUE(last.isActive());
    Press(last.currentPosition(), last.binPosition(), 20);
    ASSERT_TRUE(last.inBin()) << "dropped into its bin while the finger is down";
    Lift(last.binPosition());
    const Vec3 there = last.currentPosition();
    // Longer than a whole fall, so a fall that was still running would have moved the piece by
    // now. The comparison below is exact for the same reason: the piece must not move at all.
    rt->RunSeconds(RecycleItem::kFallTime + 0.5);
    EXPECT_EQ(last.currentPosition(), there) << "the fall does not pull it back to the floor";
    EXPECT_FALSE(last.falling());
}

TEST_F(RecycleTest, AtTheWrongBinAPieceIsNotTakenAndGlidesBackToItsPlace) {
    StartPlaying();
    RecycleItem& item = ItemAt(2);
    const Vec3 wrong = OtherBin(item);
    Press(item.currentPosition(), wrong);
    // Holds the piece at the wrong mouth for many frames. OnFrame measures the distance to the
    // piece's own bin alone, so it stays in the hand.
    rt->RunSeconds(0.3);
    EXPECT_FALSE(item.inBin());
    EXPECT_TRUE(item.grabbed);
    Lift(wrong);
    // Gives the released piece time to glide home, which happens over many frames.
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(item.currentPosition(), item.floorPosition()), 0.01f);
    EXPECT_EQ(Count("puzzle_right"), 0);
}

TEST_F(RecycleTest, APieceInItsBinBouncesUnderTheBinsFrontWithABurstAndTheLastWinsAtOnce) {
    StartPlaying();
    RecycleManager& m = Manager();
    for (int i = 0; i < 8; ++i) {
        // Indexing stays correct through the loop because allItems() keeps pieces that are already
        // in a bin, unlike `items`.
        RecycleItem& item = ItemAt(i);
        Press(item.currentPosition(), item.binPosition());
        ASSERT_TRUE(item.inBin()) << i;
        // From the picture up: its parent is the mouth, then the bin's group, then the container
        // that holds both groups and the dropped pieces.
        SceneObject* group = item.target->parent()->parent();
        EXPECT_EQ(item.object().parent(), group->parent()) << "a child of the container";
        EXPECT_LT(item.object().GetSiblingIndex(), group->GetSiblingIndex()) << "under the bin's front";
        const Vec3 t = item.target->transform().position();
        EXPECT_LE(std::abs(item.currentPosition().x - t.x), RecycleItem::kBinSpread + 1e-4f);
        // An upright angle may read as 359.9999. Adding 1 before the remainder gives 0.9999 for it
        // and 1 for zero, so both sides of the wrap pass.
        EXPECT_NEAR(std::fmod(item.transform().eulerAngles().z + 1, 360.0f), 1, 1e-3f) << "upright";
        EXPECT_EQ(Count("puzzle_right"), i + 1);
        auto* fx = group->parent()->GetComponent<play::ActiveParticles>();
        EXPECT_TRUE(fx->particles->isPlaying());
        EXPECT_LT(fx->particles->time(), 0.2f) << "the burst starts again for every piece";
        // The bounce takes 0.2 s up and 0.2 s down, so the scale is near its 1.2 peak here. The
        // finger is still down, which shows that the win does not wait for it to lift.
        rt->RunSeconds(0.2);
        EXPECT_GT(item.transform().localScale().x, 1.1f) << "the landing bounce shows";
        EXPECT_EQ(m.won(), i == 7) << "the last piece wins at once";
        Lift(item.binPosition());
        // At least 0.5 s after the drop, the 0.4 s bounce is over.
        rt->RunSeconds(0.3);
        EXPECT_NEAR(item.transform().localScale().x, 1, 1e-3f);
    }
    EXPECT_EQ(Count("puzzle_right"), 8);
    EXPECT_EQ(Count("puzzle_finished"), 0) << "no sound of its own besides puzzle_right";
    EXPECT_TRUE(m.items.empty());
}

TEST_F(RecycleTest, ThePlayerWinsWithAChildsWrongBinsAndStraysLeaveItWinnable) {
    // A wide, a 4:3 and a very wide screen, since the shape decides where the touches fall.
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
        Start(13, screen);
        RecycleManager& m = Manager();
        RecyclePlayer player;
        int mistakes = 0, carries = 0;
        // Each stroke is a tap down, a jump to the midpoint and a lift elsewhere, three frames in
        // all. It may catch a piece or miss everything.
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
        rt->RunSeconds(1.5);
        Scribble(8);  // while the pieces fall
        // The limit stops a game that cannot be won from looping for ever. It counts passes, not
        // frames: one carry alone takes 22 frames, one down, 20 moves and one lift.
        for (int frame = 0; frame < 60 * 60 && !m.won(); ++frame) {
            if (auto move = player.Next(m)) {
                mistakes += move->mistake;
                ++carries;
                Press(move->from, move->to, 20);
                Lift(move->to);
                if (carries == 3) Scribble(3);
            } else {
                // Next returns nothing while a piece is falling or gliding home, so time has to
                // pass before asking again.
                rt->Step();
            }
        }
        EXPECT_TRUE(m.won()) << screen.x << "x" << screen.y;
        // The player errs on carries 1, 5, 9 and so on, so two mistakes need at least five
        // carries.
        EXPECT_GE(mistakes, 2);
    }
}

}  // namespace
