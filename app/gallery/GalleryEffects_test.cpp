// The Gallery's effects corner is built and working: the burst plays again and again, the card
// turns, the frog animates, the mask swaps shapes, the line grows and the colour pass switches.
#include "app/gallery/GalleryEffects.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/effects/Animator.h"
#include "engine/effects/ColorPass.h"
#include "engine/effects/LineRenderer.h"
#include "engine/effects/Mesh.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/effects/SpriteMask.h"

using namespace engine;

namespace {

TEST(GalleryEffects, EachPieceRunsOverTheFirstSeconds) {
    LogCapture quiet;
    Runtime rt;
    ASSERT_TRUE(rt.LoadSceneNow("Gallery"));
    auto* burst = rt.FindObjectOfType<ParticleSystem>();
    auto* frog = rt.FindObjectOfType<SpriteAnimator>();
    auto* line = rt.FindObjectOfType<LineRenderer>();
    auto* mask = rt.FindObjectOfType<SpriteMask>();
    auto* pass = rt.FindObjectOfType<ColorPass>();
    auto* card = rt.FindObjectOfType<MeshRenderer>();
    ASSERT_TRUE(burst && frog && line && mask && pass && card);
    EXPECT_EQ(frog->currentState(), "Idle");

    rt.RunSeconds(1.0);
    EXPECT_GT(burst->particleCount(), 10);
    EXPECT_EQ(pass->imageEffect.get()->GetFloat("_Value"), 0.0f);
    EXPECT_GT(frog->stateTime(), 0.9f);
    const auto firstShape = mask->sprite;
    ASSERT_TRUE(firstShape);
    const int points = line->positionCount();

    rt.RunSeconds(3.5);  // 4.5 s
    EXPECT_NE(mask->sprite, firstShape) << "the mask took another shape";
    EXPECT_NE(line->positionCount(), points);
    EXPECT_EQ(pass->imageEffect.get()->GetFloat("_Value"), 1.0f) << "the pass is on in the second half";
    EXPECT_NEAR(card->transform().localEulerAngles().y, std::fmod(4.5f * 60, 360.0f), 1.5f);
    rt.RunSeconds(1.3);  // the third burst went off at 5.5 s
    EXPECT_GT(burst->particleCount(), 10) << "played again";
}

}  // namespace
