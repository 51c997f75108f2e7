// Sprite masks: what a masked renderer draws is limited to the masks' shapes, and follows them.
#include "engine/effects/SpriteMask.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"

using namespace engine;
using namespace engine::testing;

namespace {

// The masked sprite's list stays empty, so it follows every enabled mask in the scene. The picture
// reaches 3 units from the centre and the mask 2, which leaves a band where black means cut away
// and not past the picture's end.
struct MaskTest : DrawFixture {
    SpriteRenderer* dirt = nullptr;
    SpriteMask* mask = nullptr;
    void SetUp() override {
        DrawFixture::SetUp();
        dirt = Square("dirt", {0, 0, 0}, 0xffff0000, 6);  // 6 x 6 red
        dirt->object().AddComponent<MaskedSprite>();
        SceneObject* m = rt.CreateObject("mask");
        mask = m->AddComponent<SpriteMask>();
        mask->SetSprite(Sprite::FromSvg(kCircleSvg, "circle"));  // 1 unit across
        m->transform().SetLocalScale({4, 4, 1});                 // radius 2
    }
};

TEST_F(MaskTest, OnlyThePartInsideTheMaskIsDrawn) {
    SurfacePtr pic = Draw();
    struct Case {
        Vec2 at;
        Rgb colour;
        const char* what;
    };
    // (1.3, 1.3) is 1.84 from the centre and (1.7, 1.7) is 2.40, on either side of the radius 2.
    // The second still lies in the mask's 4 x 4 quad, so only the alpha can exclude it.
    const Case cases[] = {
        {{0, 0}, kRed, "the centre"},
        {{1.3f, 1.3f}, kRed, "inside the circle, off the axes"},
        {{1.7f, 1.7f}, kBlack, "inside the square, outside the circle"},
        {{2.6f, 0}, kBlack, "beyond the circle's edge"},
        {{-1.8f, 0}, kRed, "near the left edge, inside"},
    };
    for (const Case& c : cases) EXPECT_EQ(At(pic.get(), c.at), c.colour) << c.what;
}

TEST_F(MaskTest, TheMasksSpriteAndPlaceCanChangeAtRunTime) {
    Draw();
    auto* masked = dirt->object().GetComponent<MaskedSprite>();
    // Taken after a first draw, so the initial composition is already counted.
    const int made = masked->compositions();
    Draw();
    EXPECT_EQ(masked->compositions(), made) << "nothing changed: no new composition";

    mask->SetSprite(Solid(4, 4, 0xffffffff));  // a 0.04-unit square, scaled 4: 0.16 units
    mask->size = {1, 1};                       // a unit square, scaled: 4 x 4
    SurfacePtr square = Draw();
    EXPECT_EQ(At(square.get(), Vec2(1.7f, 1.7f)), kRed) << "the square mask reaches the corner region";
    EXPECT_EQ(At(square.get(), Vec2(2.5f, 0)), kBlack);

    // The 4 x 4 square now covers x from 0 to 4: -1 falls out and 2.5, black before, comes in.
    mask->transform().SetPosition({2, 0, 0});
    SurfacePtr moved = Draw();
    EXPECT_EQ(At(moved.get(), Vec2(-1, 0)), kBlack) << "left of the moved mask";
    EXPECT_EQ(At(moved.get(), Vec2(2.5f, 0)), kRed);
    EXPECT_GT(masked->compositions(), made);
}

TEST_F(MaskTest, ANewPictureIsMaskedTooAndTurningTheMaskingOffRestoresIt) {
    // 8 pixels at 8/6 pixels per unit keep the picture 6 units wide, so the same probes apply.
    dirt->SetSprite(Solid(8, 8, 0xff0000ff, 8 / 6.0f));  // the game swaps the picture: blue
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), Vec2(0, 0)), kBlue);
    EXPECT_EQ(At(pic.get(), Vec2(2.6f, 0)), kBlack);
    // Disabling puts back the source, by now the blue picture and not the red one from SetUp.
    dirt->object().GetComponent<MaskedSprite>()->SetEnabled(false);
    SurfacePtr unmasked = Draw();
    EXPECT_EQ(At(unmasked.get(), Vec2(2.6f, 0)), kBlue) << "the whole picture again";
}

TEST_F(MaskTest, WithNoMaskNothingOfAMaskedPictureShows) {
    // The empty list finds no enabled mask, and no mask means nothing shows, not that masking is
    // off.
    mask->SetEnabled(false);
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), Vec2(0, 0)), kBlack);
}

}  // namespace

namespace {
TEST_F(MaskTest, ACopiedMaskedPictureComposesItsOwnPicture) {
    Draw();
    // The copied renderer starts out showing the original's composition; the source check below
    // fails if that is taken for a new picture.
    SceneObject* copy = rt.Instantiate(dirt->object());
    copy->transform().SetPosition({-2, 0, 0});
    SurfacePtr pic = Draw();
    auto* copied = copy->GetComponent<SpriteRenderer>();
    EXPECT_NE(copied->sprite, dirt->sprite) << "a composition of its own";
    EXPECT_EQ(copy->GetComponent<MaskedSprite>()->source(),
              dirt->object().GetComponent<MaskedSprite>()->source());
    // The copy spans x from -5 to 1, so -2.6 lies on it but outside the circle, while 1.8 is
    // covered by the original alone.
    EXPECT_EQ(At(pic.get(), Vec2(-2.6f, 0)), kBlack) << "the copy, moved left, is still cut by the circle";
    EXPECT_EQ(At(pic.get(), Vec2(1.8f, 0)), kRed) << "the original keeps its own cut";
}
}  // namespace
