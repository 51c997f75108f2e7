// UI masks and materials on UI images.
#include "engine/effects/UiMask.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"
#include "engine/effects/SpriteMaterial.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::testing;

namespace {

// Puts a circular mask, 400 units across, over a wider flat red image on a black background, so a
// probe's colour tells whether that point was cut. Each Draw renders the world again and reads the
// pixels back.
struct UiMaskTest : ::testing::Test {
    ui::testing::UiWorld world{320, 180};
    ui::Image* frame = nullptr;
    ui::Image* picture = nullptr;
    UiMask* mask = nullptr;
    void SetUp() override {
        ASSERT_TRUE(OpenOffscreen(world.rt, 320, 180));
        world.cam->background = {0, 0, 0, 1};
        frame = world.MakeImage("frame", {0, 0}, {400, 400});
        frame->SetSprite(Sprite::FromSvg(kCircleSvg, "circle"));
        frame->color = {0, 0, 1, 1};  // the mask's own picture shows, blue
        mask = frame->object().AddComponent<UiMask>();
        // Made as a child of the frame, since a mask acts only on its descendants.
        picture = world.MakeImage("picture", {0, 0}, {1000, 600}, &frame->object());
        picture->color = {1, 0, 0, 1};  // a flat red image, wider than the mask
    }
    SurfacePtr Draw() { return DrawAndRead(world.rt); }
    // The pixel at a point given in UI units from the canvas centre.
    Rgb At(SDL_Surface* s, Vec2 ui) const {
        return PixelAt(s, *world.cam, world.canvas->transform().TransformPoint({ui, 0}));
    }
};

TEST_F(UiMaskTest, ImagesUnderAMaskShowOnlyInsideItsShape) {
    // A circle filling the 400-unit square has radius 200. (120, 120) is about 170 from the
    // centre, so inside; (170, 170) is about 240 away, so outside, yet still within the square's
    // half side of 200.
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), {0, 0}), kRed);
    EXPECT_EQ(At(pic.get(), {120, 120}), kRed) << "inside the circle";
    EXPECT_EQ(At(pic.get(), {170, 170}), kBlack) << "inside the mask's square, outside the circle";
    EXPECT_EQ(At(pic.get(), {350, 0}), kBlack) << "the picture beyond the mask";

    // The mask's picture changes at run time: a square shape now.
    frame->SetSprite(Solid(4, 4, 0xffffffff));
    SurfacePtr square = Draw();
    EXPECT_EQ(At(square.get(), {170, 170}), kRed);
    EXPECT_EQ(At(square.get(), {350, 0}), kBlack);

    // x = 350 is beyond the mask but within the picture's half width of 500, so it turns red once
    // the cut is undone.
    mask->SetEnabled(false);
    SurfacePtr off = Draw();
    EXPECT_EQ(At(off.get(), {350, 0}), kRed) << "unmasked again";
    EXPECT_FALSE(picture->sprite) << "the flat image got its own (no) picture back";
}

TEST_F(UiMaskTest, ATintMaterialOnAUiImageColoursIt) {
    // With the mask off, the probe at x = 350 sees the picture itself.
    mask->SetEnabled(false);
    picture->color = {1, 1, 1, 1};
    auto* sm = picture->object().AddComponent<SpriteMaterial>();
    auto tint = std::make_shared<Material>();
    tint->SetColor({0, 1, 0, 1});
    sm->SetMaterial(tint);
    EXPECT_EQ(At(Draw().get(), {350, 0}), kGreen);
    // The instance is this component's own copy, so these settings must reach the image without
    // changing the shared tint.
    sm->instance()->SetFloat("_Efecto", 1);
    sm->instance()->SetEffectColor({0, 0, 0, 1});
    EXPECT_EQ(At(Draw().get(), {350, 0}), kBlack) << "the effect at full strength";
    EXPECT_EQ(tint->GetFloat("_Efecto"), 0.0f) << "the shared material untouched";
}

}  // namespace
