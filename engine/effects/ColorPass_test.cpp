// The full-screen colour pass: the frame remapped through a gradient, mixed in by "_Value".
#include "engine/effects/ColorPass.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct ColorPassTest : DrawFixture {
    ColorPass* pass = nullptr;
    Material* material = nullptr;
    void SetUp() override {
        DrawFixture::SetUp();
        Square("white", {-3, 0, 0}, 0xffffffff, 2);
        Square("red", {3, 0, 0}, 0xffff0000, 2);
        auto m = std::make_shared<Material>();
        m->gradient = {{0, 0, 1, 1}, {1, 1, 0, 1}};  // dark to blue, light to yellow
        pass = cam->object().AddComponent<ColorPass>();
        pass->imageEffect.Set(m);
        material = pass->imageEffect.get();
    }
};

TEST_F(ColorPassTest, ValueMixesTheRemapInAndAChangeShowsInTheNextFrame) {
    struct Case {
        float value;
        Rgb background, white;
    };
    const Case cases[] = {
        {0, kBlack, kWhite},
        {1, kBlue, {255, 255, 0}},
        {0.5f, {0, 0, 128}, {255, 255, 128}},
        {7, kBlue, {255, 255, 0}},  // clamped
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        material->SetFloat("_Value", c.value);
        SurfacePtr pic = Draw();
        EXPECT_TRUE(Near(At(pic.get(), Vec2(0, 3)), c.background, 2)) << At(pic.get(), Vec2(0, 3));
        EXPECT_TRUE(Near(At(pic.get(), Vec2(-3, 0)), c.white, 2)) << At(pic.get(), Vec2(-3, 0));
    }
    // Red's brightness is 0.3: a third of the way from blue to yellow.
    const Rgb red = At(Draw().get(), Vec2(3, 0));
    EXPECT_NEAR(red.r, 76, 3);
    EXPECT_NEAR(red.b, 179, 3);
}

TEST_F(ColorPassTest, ADisabledPassOrOneOffTheMainCameraLeavesTheFrameAlone) {
    material->SetFloat("_Value", 1);
    pass->SetEnabled(false);
    EXPECT_EQ(At(Draw().get(), Vec2(-3, 0)), kWhite);
    pass->SetEnabled(true);
    EXPECT_NE(At(Draw().get(), Vec2(-3, 0)), kWhite);
    // Another camera becomes the main one: its view is drawn without the pass.
    SceneObject* other = rt.CreateObject("other");
    other->tag = "MainCamera";
    other->transform().SetPosition({0, 0, -10});
    other->AddComponent<Camera>()->background = {0, 0, 0, 1};
    EXPECT_EQ(At(Draw().get(), Vec2(-3, 0)), kWhite);
    EXPECT_GE(rt.Service<ColorPassSystem>().runs, 1);
}

}  // namespace
