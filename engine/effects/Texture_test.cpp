// Texture pixels: the index rule, skipped writes, and the upload that changes the drawn picture.
#include "engine/effects/Texture.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"

using namespace engine;
using namespace engine::testing;

namespace {

TEST(TexturePixels, IndexIsRowTimesWidthPlusColumnFromTheBottomRowAndStraysAreSkipped) {
    auto t = Texture::Create(4, 3, {10, 20, 30, 255});
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPixels32().size(), 12u);
    t->SetPixel32(1, 2, {255, 0, 0, 255});
    EXPECT_EQ(t->GetPixels32()[2 * 4 + 1], (Color32{255, 0, 0, 255}));
    struct Stray {
        int x, y;
    };
    for (Stray s : {Stray{-1, 0}, Stray{4, 0}, Stray{0, 3}, Stray{0, -1}})
        t->SetPixel32(s.x, s.y, {1, 1, 1, 1});
    t->SetPixel32At(12, {1, 1, 1, 1});
    t->SetPixel32At(-1, {1, 1, 1, 1});
    int changed = 0;
    for (auto& p : t->GetPixels32()) changed += p == Color32{1, 1, 1, 1};
    EXPECT_EQ(changed, 0) << "no write outside the picture lands anywhere";
    EXPECT_EQ(t->GetPixel32(9, 9), Color32{}) << "reads outside are clear";

    std::vector<Color32> data(20, {0, 0, 255, 255});  // longer than the picture
    t->SetPixels32(data);
    for (auto& p : t->GetPixels32()) EXPECT_EQ(p, (Color32{0, 0, 255, 255}));
    const Color c = t->GetPixel(3, 2);
    EXPECT_FLOAT_EQ(c.b, 1.0f);
    EXPECT_FLOAT_EQ(c.r, 0.0f);
    EXPECT_EQ(t->GetPixels().size(), 12u);
}

TEST(TexturePixels, SpritesAreReadBottomRowFirst) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<Uint32*>(s->pixels);
    px[0] = 0xffff0000;                  // top-left red
    px[s->pitch / 4 + 1] = 0xff0000ffu;  // bottom-right blue
    auto sprite = Sprite::FromSurface(std::move(s), "two");
    auto t = Texture::FromSprite(*sprite);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->GetPixel32(0, 1), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(t->GetPixel32(1, 0), (Color32{0, 0, 255, 255}));
}

struct TextureDraw : DrawFixture {};

TEST_F(TextureDraw, WrittenPixelsReachTheDrawnPictureOnlyOnceApplied) {
    // 10 x 10 pixels drawn over 5 x 5 world units: each pixel is half a unit.
    auto tex = Texture::Create(10, 10, {255, 0, 0, 255});
    tex->pixelsPerUnit = 2;
    tex->Apply();
    SceneObject* o = rt.CreateObject("dirt");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(tex->sprite());
    // Probes at pixel centres away from the picture's edge (the software renderer's linear
    // filter blends the outermost texels with their neighbours).
    const Vec2 erasedPixel{-1.25f, -1.75f}, paintedPixel{1.25f, 1.25f};
    SurfacePtr before = Draw();
    EXPECT_EQ(At(before.get(), erasedPixel), kRed);

    // Erase the bottom three rows to clear, paint a 3 x 3 block green (x, y in 6..8).
    std::vector<Color32> px = tex->GetPixels32();
    for (int i = 0; i < 30; ++i) px[static_cast<size_t>(i)] = {255, 255, 255, 0};
    for (int y = 6; y <= 8; ++y)
        for (int x = 6; x <= 8; ++x) px[static_cast<size_t>(y * 10 + x)] = {0, 255, 0, 255};
    tex->SetPixels32(px);
    SurfacePtr unapplied = Draw();
    EXPECT_EQ(At(unapplied.get(), erasedPixel), kRed) << "not uploaded yet";

    const std::shared_ptr<Sprite> same = tex->sprite();
    tex->Apply();
    EXPECT_EQ(tex->sprite(), same) << "the renderer keeps drawing the same sprite";
    SurfacePtr after = Draw();
    EXPECT_EQ(At(after.get(), erasedPixel), kBlack) << "cleared pixels show the background";
    EXPECT_EQ(At(after.get(), paintedPixel), kGreen);
    EXPECT_EQ(At(after.get(), Vec2(0, 0)), kRed);
}

}  // namespace
