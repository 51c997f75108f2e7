// Cleaning as built for the game: the deck of ten animals, the opening fall, scrubbing that
// erases and counts only while the finger moves on a stroke that began on the animal, the
// eraser's pixel mapping at any scale and its edges, the flies, and the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "games/serving/clean/CleanManager.h"
#include "games/serving/clean/Drawable.h"
#include "games/serving/clean/Fly.h"
#include "play/testing/GameSceneTest.h"
#include "play/win/WinManager.h"

using namespace engine;
using namespace games::clean;

namespace {

struct CleanTest : play::testing::GameSceneTest {
    void Start(uint64_t seed = 3) { ASSERT_TRUE(GameSceneTest::Start("Clean", seed)); }
    CleanManager& M() { return Manager<CleanManager>(); }
    Drawable* Eraser() { return Drawable::drawable.Get(); }
    Vec2 Screen(Vec2 world) { return ScreenOf(Vec3{world.x, world.y, 0}); }
    Vec2 AnimalAt(Vec2 offset = {0, 0}) {
        const Vec3 p = M()._characterObject->transform().position();
        return Screen(Vec2{p.x, p.y} + offset);
    }
    // Landed: every fall is over.
    void Land() { Run(CleanManager::kPailDelay + CleanManager::kFallTime + 0.3); }
    // A zigzag over the animal's belly for `frames` frames, the finger held throughout.
    void Zigzag(int frames) {
        for (int k = 0; k < frames; ++k) {
            const float t = float(k % 40) / 40;
            const float x = (t < 0.5f ? t : 1 - t) * 4 - 1;  // -1 .. 1 .. -1 world units
            in().Move(AnimalAt({x, 0.6f * std::sin(k * 0.3f)}));
            rt->Step();
        }
    }
    int Count(std::string_view clip) { return M().SoundCount(clip); }
};

TEST_F(CleanTest, TenAnimalsComeOnceEachBeforeAnyComesAgain) {
    std::set<int> seen;
    for (int k = 0; k < CleanManager::kAnimals; ++k) {
        Start(uint64_t(40 + k));
        seen.insert(M().animal());
        rt.reset();
    }
    EXPECT_EQ(seen.size(), size_t(CleanManager::kAnimals));
    // the eleventh empties the record first: any animal, and the record holds it alone
    Start(99);
    ASSERT_EQ(CleanManager::intsContainer, std::vector<int>{M().animal()});
}

TEST_F(CleanTest, TheAnimalAndThePailFallFromAboveAndTheBucketFromItsDropHeight) {
    Start();
    Transform& animal = M()._characterObject->transform();
    Transform& pail = M().baldeObj->transform();
    Transform& bucket = M().bucketObj->transform();
    EXPECT_GT(animal.position().y, 8);
    EXPECT_GT(pail.position().y, 6);
    EXPECT_NEAR(bucket.position().y, M().initialPos->transform().position().y, 1e-4);
    Land();
    EXPECT_NEAR(animal.position().y, -0.5f, 1e-3);
    EXPECT_LT(pail.position().y, -2);
    EXPECT_LT(bucket.position().y, -2);
    EXPECT_FLOAT_EQ(M().shadowBucket->color.a, 1);
    for (auto clip :
         {audiopaths::CleanAnimalFall, audiopaths::CleanBucketFall, audiopaths::CleanMetalBucketFall})
        EXPECT_EQ(Count(clip), 1) << clip;
}

TEST_F(CleanTest, ScrubbingErasesAndCountsOnlyWhileTheFingerMoves) {
    Start();
    Land();
    const int erasedBefore = Eraser()->ErasedCount();
    in().Down(AnimalAt());
    rt->Step();
    Zigzag(60);
    EXPECT_TRUE(M().isCleaning);
    EXPECT_GT(Eraser()->ErasedCount(), erasedBefore + 500) << "the strokes rubbed dirt off";
    EXPECT_NEAR(M().scrubSeconds(), 60.0 / 60, 0.05);
    EXPECT_TRUE(M().cursor->activeSelf()) << "the sponge shows while scrubbing";
    ASSERT_FALSE(M().brushesPlayed().empty()) << "a brush sound plays while scrubbing";
    EXPECT_EQ(M().brushesPlayed()[0].rfind(std::string(audiopaths::CleanBrushes.prefix), 0), 0u);

    // a finger held still counts nothing
    const float counted = M().scrubSeconds();
    Run(1.0);
    EXPECT_FLOAT_EQ(M().scrubSeconds(), counted);
    in().Up(AnimalAt());
    rt->Step();
    rt->Step();  // the sponge follows the eraser's word a frame later
    EXPECT_FALSE(M().isCleaning);
    EXPECT_FALSE(M().cursor->activeSelf());
}

TEST_F(CleanTest, APressBesideTheAnimalThatSlidesOntoItErasesNothingUntilANewPress) {
    Start();
    Land();
    const int erasedBefore = Eraser()->ErasedCount();
    in().Down(AnimalAt({-5, 3}));  // on the grass, off the dirt
    rt->Step();
    in().Move(AnimalAt({-2, 1}));
    rt->Step();
    Zigzag(60);
    EXPECT_EQ(Eraser()->ErasedCount(), erasedBefore);
    EXPECT_FLOAT_EQ(M().scrubSeconds(), 0);
    EXPECT_FALSE(M().isCleaning);
    in().Up(AnimalAt());
    rt->Step();
    in().Down(AnimalAt());
    rt->Step();
    Zigzag(30);
    EXPECT_GT(Eraser()->ErasedCount(), erasedBefore);
    EXPECT_GT(M().scrubSeconds(), 0.4f);
}

TEST_F(CleanTest, AStrokeThatLeavesTheAnimalKeepsCounting) {
    Start();
    Land();
    in().Down(AnimalAt());
    rt->Step();
    Zigzag(20);
    const float onAnimal = M().scrubSeconds();
    for (int k = 0; k < 30; ++k) {  // out over the grass and back and forth there
        in().Move(AnimalAt({-5.0f - (k % 2), -3.5f}));
        rt->Step();
    }
    EXPECT_TRUE(M().isCleaning);
    EXPECT_NEAR(M().scrubSeconds(), onAnimal + 30.0f / 60, 0.03);
}

TEST_F(CleanTest, TenSecondsOfScrubbingWinsTheFliesEscapeAndTheEraserStops) {
    Start();
    Land();
    std::vector<float> flyY;
    for (auto& f : M().flies) flyY.push_back(f->transform().position().y);
    in().Down(AnimalAt());
    rt->Step();
    Zigzag(60 * 10 + 10);
    EXPECT_TRUE(M().win);
    EXPECT_FALSE(M().cursor) << "the sponge is gone";
    EXPECT_TRUE(M().stars->object().activeSelf());
    EXPECT_EQ(Count(audiopaths::CleanFinished), 1);
    EXPECT_FALSE(M().winMan->won()) << "the celebration waits for the stars";
    Run(CleanManager::kStarsToWin + 0.1);
    EXPECT_TRUE(M().winMan->won());
    EXPECT_FALSE(Drawable::drawable) << "nothing more is erased";
    for (size_t k = 0; k < flyY.size(); ++k) EXPECT_GT(M().flies[k]->transform().position().y, flyY[k] + 5);
    Run(CleanManager::kDirtFade);
    EXPECT_FLOAT_EQ(M().dirtyMask->color.a, 0);
    in().Up(AnimalAt());
    rt->Step();
}

TEST_F(CleanTest, FliesWanderInsideTheirBoxesAroundTheAnimal) {
    Start();
    for (int k = 0; k < 600; ++k) {
        rt->Step();
        for (auto& f : M().flies) {
            const Vec3 p = f->transform().position();
            const float x0 = std::min(0.0f, -f->xMult), x1 = std::max(0.0f, -f->xMult);
            const float y0 = std::min(0.0f, f->yMult), y1 = std::max(0.0f, f->yMult);
            ASSERT_TRUE(p.x >= x0 - 1e-4 && p.x <= x1 + 1e-4 && p.y >= y0 - 1e-4 && p.y <= y1 + 1e-4)
                << p.x << ", " << p.y;
        }
    }
}

// The mapping from a world point to the dirt's pixels holds at any scale, and dabs at an edge
// never wrap onto the neighbouring row.
TEST_F(CleanTest, ThePixelUnderAWorldPointHoldsAtAnyScaleAndEdgesDoNotWrap) {
    Start();
    Land();
    Drawable& e = *Eraser();
    const auto& tex = *e.drawable_texture;
    Transform& animal = M()._characterObject->transform();
    for (float scale : {1.0f, 0.5f, 1.5f}) {
        SCOPED_TRACE(scale);
        animal.SetLocalScale({scale, scale, 1});
        const Vec3 c = e.transform().position();
        const float halfW = 4.6f / 2 * scale;
        const Vec2 right = e.WorldToPixelCoordinates({c.x + halfW * 0.5f, c.y});
        EXPECT_NEAR(right.x, tex.width() * 0.75f, 1.0f);
        EXPECT_NEAR(right.y, tex.height() * 0.5f, 1.0f);
    }
    const int w = tex.width(), h = tex.height();
    const struct { int x, y; } outside[] = {{-1, 10}, {w, 10}, {5, -1}, {5, h}};
    for (auto p : outside) {
        const auto before = e.pixels();
        e.MarkPixelToChange(p.x, p.y, {1, 2, 3, 0});
        EXPECT_EQ(e.pixels(), before) << p.x << ", " << p.y;
    }
}

}  // namespace
