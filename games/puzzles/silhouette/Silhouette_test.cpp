// The sticker album as built for the game: 4, 5, then 6 stickers over a run, the deck of pages,
// a sticker that fits only its own silhouette, the lift that always comes back to rest, the
// placed sticker over its silhouette, and the dance into the celebration.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <set>

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudTestFixture.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/window/Screen.h"
#include "games/puzzles/silhouette/Animal.h"
#include "games/puzzles/silhouette/ShapesManager.h"
#include "games/puzzles/silhouette/SilhouettePlayer.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::silhouette;

namespace {

// Runs the real scene in its own runtime and plays it with scripted touches. The page deck and the
// sticker count are static and outlive a runtime, so they are reset both before and after each
// test; otherwise the result would depend on the order of the tests.
struct SilhouetteTest : core::testing::CoreTest {
    std::unique_ptr<Runtime> rt;

    void SetUp() override {
        CoreTest::SetUp();
        core::AudioManager::Reset();
        ShapesManager::ResetRun();
    }
    void TearDown() override {
        rt.reset();
        core::AudioManager::Reset();
        ShapesManager::ResetRun();
        CoreTest::TearDown();
    }
    // The fixed seed makes the page, the characters, the start spots and the tilts repeatable. The
    // screen size must be set before the scene loads, since the manager reads its places from the
    // page laid out on the first frame.
    void Start(uint64_t seed = 3, Vec2 screen = {1280, 720}) {
        Random::Seed(seed);
        rt = std::make_unique<Runtime>();
        rt->Service<engine::Screen>().SetSize(int(screen.x), int(screen.y));
        Load();
    }
    // Also called alone to go on to the next game of a run: the runtime stays and the static deck
    // and count carry over.
    void Load() {
        ASSERT_TRUE(rt->LoadSceneNow("Silhouette"));
        rt->Step();
        // Longer than kLiftTime (0.2 s), so the opening tilt has finished before a test measures
        // or grabs anything.
        rt->RunSeconds(0.3);  // the stickers tilt into place
    }
    ScriptedInput& in() { return rt->Service<InputSystem>().Scripted(); }
    ShapesManager& Manager() { return *rt->FindObjectsOfType<ShapesManager>().at(0); }
    Animal& StickerAt(int i) { return *Manager().animals.at(i).animal; }
    Vec2 ScreenAt(const Vec3& world) {
        const Vec3 s = Camera::MainOf(*rt)->WorldToScreenPoint(world);
        return {s.x, s.y};
    }
    // Leaves the finger down, so a test can look at the held sticker; Lift ends the touch. The way
    // is cut into equal moves with one frame each, and the last lands exactly on the target (10 of
    // 10 steps), giving OnFrame a frame there to test the distance.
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
    // Matches the end of the recorded path, so tests need not know the folder. Each match adds 1.
    int Count(const std::string& sound) {
        int n = 0;
        for (auto& s : Manager().soundsPlayed()) n += s.ends_with(sound);
        return n;
    }
    // Places every sticker of the game, one after another.
    void PlaceAll() {
        for (int i = 0; i < Manager().stickers(); ++i) {
            Animal& s = StickerAt(i);
            // The sticker settles during the press, while the finger is still down; the lift only
            // frees the finger for the next one.
            Press(s.currentPosition(), s.shapePosition());
            Lift(s.shapePosition());
            rt->RunSeconds(0.1);
        }
    }
    // Turns an angle into a signed tilt: 340 becomes -20, while 30 stays 30.
    static float Tilt(const Animal& a) {
        float z = a.transform().eulerAngles().z;
        return z >= 180 ? z - 360 : z;
    }
};

// Plays five whole games in one runtime. Each has to be won before the next is loaded, because the
// count goes up only when the dance starts.
TEST_F(SilhouetteTest, ARunHas4Then5Then6StickersDifferentCharactersAndEveryPageOnceADeck) {
    Start(5);
    const int expected[] = {4, 5, 6, 6, 6};
    std::set<int> pages;
    for (int game = 0; game < 5; ++game) {
        if (game) Load();
        ShapesManager& m = Manager();
        EXPECT_EQ(m.stickers(), expected[game]) << "game " << game;
        // A set drops duplicates, so its size equals the sticker count only if no character was
        // dealt twice.
        const auto& names = m.namesShown();
        EXPECT_EQ(int(std::set<std::string>(names.begin(), names.end()).size()), m.stickers())
            << "N different names";
        for (int i = 0; i < int(m.animals.size()); ++i) {
            const AnimalData& a = m.animals[i];
            // The scene builds six pairs whatever the count; those beyond it must stay hidden.
            EXPECT_EQ(a.animal->object().activeSelf(), i < m.stickers());
            if (i >= m.stickers()) continue;
            EXPECT_EQ(a.animal->myImage->spriteName(), names[i] + "_Shape_borde");
            EXPECT_EQ(a.siluet->spriteName(), names[i] + "_Shape");
            EXPECT_FALSE(a.animal->myImage->missing());
            EXPECT_FALSE(a.siluet->missing());
            EXPECT_GE(std::abs(Tilt(*a.animal)), 15 - 0.01f);
            EXPECT_LE(std::abs(Tilt(*a.animal)), 35 + 0.01f);
            // Checks against each visible silhouette, not just the sticker's own. A start within
            // the snap distance of its own would place it as soon as it was grabbed.
            for (const AnimalData& b : m.animals)
                if (b.siluet->object().activeSelf())
                    EXPECT_GT(glm::distance(a.animal->startPosition(), b.siluet->transform().position()),
                              Animal::kSnapDistance)
                        << "no sticker starts on a silhouette";
        }
        // Four games use up the four pages, so insert must succeed each time. The fifth refills
        // the deck and draws one, which leaves 3.
        if (game < 4) {
            EXPECT_TRUE(pages.insert(m.page()).second) << "page " << m.page() << " twice in a deck";
        } else {
            EXPECT_EQ(ShapesManager::numberOfBacks.size(), 3u) << "the fifth game draws from a fresh deck";
        }
        EXPECT_FALSE(m.album->missing());
        PlaceAll();
        // Waits past the scheduled dance, which is what starts the celebration that won() reports.
        rt->RunSeconds(ShapesManager::kDanceDelay + 0.1);
        ASSERT_TRUE(m.won()) << "game " << game;
    }
}

TEST_F(SilhouetteTest, AStickerFitsOnlyItsOwnSilhouetteAndLetGoGlidesBackAndTiltsAgain) {
    Start();
    Animal& s = StickerAt(0);
    // The silhouette of another sticker in play, so the carry ends at a real place that belongs to
    // someone else.
    const Vec3 other = StickerAt(1).shapePosition();
    const float tilt = s.tilt();
    Press(s.currentPosition(), other);
    // Holds still for longer than the 0.2 s lift, so the values below are the final ones.
    rt->RunSeconds(0.3);
    EXPECT_FALSE(s.placed());
    EXPECT_NEAR(Tilt(s), 0, 0.01f) << "upright while held";
    EXPECT_FLOAT_EQ(s.shadowY, Animal::kHeldShadow);
    // The lift is added to the rest height: 21 + 50 = 71.
    EXPECT_NEAR(s.picture->transform().localPosition().y, Animal::kRestY + Animal::kLift, 1e-3f);
    EXPECT_EQ(Count("silhouette_agarrar_sticker"), 1);
    Lift(other);
    rt->RunSeconds(2.0);
    EXPECT_LT(glm::distance(s.currentPosition(), s.startPosition()), 0.01f);
    EXPECT_NEAR(Tilt(s), tilt, 0.01f);
    EXPECT_FLOAT_EQ(s.shadowY, 0);
    // The drop sound is requested only when a placement is counted, so zero shows that the wrong
    // silhouette counted for nothing.
    EXPECT_EQ(Count("silhouette_soltar_sticker"), 0);
}

// Guards the rest height against drift. Each press and each pause lasts 0.1 s, half of kLiftTime,
// so every move of the picture is cut short by the next one. If a half-risen height were taken for
// the rest, the picture would end above 21.
TEST_F(SilhouetteTest, QuickRegrabsLeaveThePictureAtItsRestHeight) {
    Start();
    Animal& s = StickerAt(2);
    const Vec2 at = ScreenAt(s.currentPosition());
    for (int k = 0; k < 4; ++k) {
        in().Down(at);
        rt->RunSeconds(0.1);
        in().Up(at);
        rt->RunSeconds(0.1);
    }
    rt->RunSeconds(2.0);
    EXPECT_NEAR(s.picture->transform().localPosition().y, Animal::kRestY, 1e-3f);
    EXPECT_NEAR(s.picture->transform().localScale().x, 1, 1e-4f);
}

TEST_F(SilhouetteTest, APlacedStickerLiesOverItsSilhouetteBeneathTheLooseOnesAndSparkles) {
    Start();
    ShapesManager& m = Manager();
    Animal& s = StickerAt(1);
    // No lift before the checks below: the sticker must settle while the finger still holds it.
    Press(s.currentPosition(), s.shapePosition());
    ASSERT_TRUE(s.placed());
    // Exact equality holds because Place sets the position to the target itself instead of easing
    // towards it.
    EXPECT_EQ(s.currentPosition(), s.shapePosition());
    EXPECT_EQ(s.object().GetSiblingIndex(), 0) << "first among the stickers";
    EXPECT_TRUE(m.stars->isPlaying());
    EXPECT_EQ(Count("silhouette_soltar_sticker"), 1);
    Lift(s.shapePosition());
    // Longer than kSettleTime (0.35 s), so the picture is back at its rest height and normal size
    // before its corners are compared.
    rt->RunSeconds(0.5);
    std::vector<ui::Graphic*> drawn;
    m.album->canvas()->CollectGraphics(drawn);
    // Position in the collected drawing order; a higher number is drawn later and so lies on top.
    auto index = [&](const ui::Graphic* g) {
        return std::find(drawn.begin(), drawn.end(), g) - drawn.begin();
    };
    EXPECT_GT(index(s.myImage.Get()), index(m.animals[1].siluet.Get())) << "drawn over its own silhouette";
    EXPECT_NEAR(s.picture->transform().localPosition().y, Animal::kRestY, 1e-3f);
    // Its picture covers the silhouette: same size, same place.
    Vec3 a[4], b[4];
    // The silhouette's pivot is shifted by the picture's rest height over the sticker's height, 21
    // / 256. Changing either the pivot or kRestY alone pulls these corners apart.
    s.myImage->WorldCorners(a);
    m.animals[1].siluet->WorldCorners(b);
    for (int k = 0; k < 4; ++k) EXPECT_LT(glm::distance(a[k], b[k]), 0.01f) << k;
    // The next placement sparkles anew.
    Animal& t = StickerAt(2);
    Press(t.currentPosition(), t.shapePosition());
    ASSERT_TRUE(t.placed());
    // The burst runs for 0.2 s and the first one began over half a second ago, so a smaller time
    // means the stars were started again.
    EXPECT_LT(m.stars->time(), 0.2f);
}

TEST_F(SilhouetteTest, TheLastPlacementFinishesAndASecondLaterThePageDimsAndTheSilhouettesDance) {
    Start();
    ShapesManager& m = Manager();
    // Three of the four, which leaves shapesToWin at 1 and the dance not yet scheduled.
    for (int i = 0; i < 3; ++i) {
        Animal& s = StickerAt(i);
        Press(s.currentPosition(), s.shapePosition());
        Lift(s.shapePosition());
    }
    EXPECT_EQ(Count("silhouette_soltar_sticker"), 3);
    Animal& last = StickerAt(3);
    Press(last.currentPosition(), last.shapePosition());
    ASSERT_TRUE(last.placed());
    EXPECT_EQ(Count("puzzle_finished"), 1);
    // Still 3: the last placement plays the finishing sound in place of the drop sound.
    EXPECT_EQ(Count("silhouette_soltar_sticker"), 3);
    Lift(last.shapePosition());
    // Brackets the delay of 1 s: at about 0.9 s nothing has begun, and 0.15 s later the dance has.
    rt->RunSeconds(ShapesManager::kDanceDelay - 0.1);
    EXPECT_FALSE(m.danced());
    EXPECT_FALSE(m.won());
    rt->RunSeconds(0.15);
    EXPECT_TRUE(m.danced());
    EXPECT_TRUE(m.won());
    EXPECT_EQ(ShapesManager::originalShapesToWin, 5);
    // The move and growth take 1.2 s and the dimming 0.5 s, so all of them have ended here.
    rt->RunSeconds(ShapesManager::kDanceTime + 0.1);
    EXPECT_FLOAT_EQ(m.background->color.a, ShapesManager::kDim);
    for (int i = 0; i < 4; ++i) {
        const AnimalData& a = m.animals[i];
        // The stickers are hidden, as the lit silhouettes take their place in the dance.
        EXPECT_FALSE(a.animal->object().activeSelf());
        EXPECT_EQ(a.siluet->color, Color::White());
        EXPECT_LT(glm::distance(a.siluet->transform().position(), m.winSpots[i]->transform().position()),
                  1e-3f);
        EXPECT_NEAR(a.siluet->transform().localScale().x, ShapesManager::kDanceScale, 1e-3f);
    }
}

// Plays the fullest game, six stickers, on a wide, a 4:3 and a still wider screen, with random
// strokes mixed in. Touches that miss, or drag a sticker nowhere useful, must not leave the game
// stuck.
TEST_F(SilhouetteTest, ThePlayerWinsWithAChildsWrongSilhouettesAndStraysLeaveItWinnable) {
    for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{2340, 1080}}) {
        ShapesManager::ResetRun();
        // Set after the reset, which would put it back to 4, and before Start, whose first frame
        // reads it.
        ShapesManager::originalShapesToWin = 6;
        Start(31, screen);
        ShapesManager& m = Manager();
        SilhouettePlayer player;
        int mistakes = 0;
        // Each stroke goes down at one random point, through the middle, and up at another, in
        // three frames. It may catch a sticker or touch nothing.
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
        Scribble(5);
        // The limit counts turns of the loop, not frames: a turn with a move runs 22 frames or
        // more, one without runs a single frame. It keeps a game that cannot be won from looping
        // forever.
        for (int frame = 0; frame < 60 * 60 && !m.won(); ++frame) {
            if (auto move = player.Next(m)) {
                mistakes += move->mistake;
                Press(move->from, move->to, 20);
                Lift(move->to);
                if (frame % 3 == 0) Scribble(1);
            } else {
                // The player gives no move while a loose sticker is still away from its start, so
                // time has to pass for it to glide home.
                rt->Step();
            }
        }
        EXPECT_TRUE(m.won()) << screen.x << "x" << screen.y;
        // The first carry is a mistake whenever a second sticker is loose, so a win with none
        // would mean the wrong tries had stopped happening.
        EXPECT_GE(mistakes, 1);
    }
}

}  // namespace
