// Meshes turning in 3D: which side of a card shows, mirroring, a loop passing in front of and
// behind a figure, and pictures under a perspective camera.
#include "engine/effects/Mesh.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"

using namespace engine;
using namespace engine::testing;

namespace {

std::shared_ptr<Material> WithTexture(std::shared_ptr<Sprite> s) {
    auto m = std::make_shared<Material>();
    m->SetTexture(std::move(s));
    return m;
}

struct MeshTest : DrawFixture {
    MeshRenderer* Card() {
        SceneObject* o = rt.CreateObject("card");
        auto* r = o->AddComponent<MeshRenderer>();
        r->mesh = Mesh::Card({4, 4});
        r->cullBackFaces = true;
        r->SetMaterial(0, WithTexture(Halves(0xffff0000, 0xffffffff)));  // face: red | white
        r->SetMaterial(1, WithTexture(Halves(0xff00ff00, 0xff0000ff)));  // back: green | blue
        return r;
    }
};

TEST_F(MeshTest, CardShowsItsFaceOrItsBackByWhichSideFacesTheCamera) {
    MeshRenderer* card = Card();
    struct Case {
        Vec3 euler;
        bool face;
    };
    const Case cases[] = {
        {{0, 0, 0}, true},    {{0, 60, 0}, true},   {{0, 300, 0}, true},  {{0, 120, 0}, false},
        {{0, 180, 0}, false}, {{0, 240, 0}, false}, {{180, 0, 0}, false}, {{0, 0, 90}, true},
        {{100, 0, 0}, false}, {{70, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "euler " << c.euler.x << " " << c.euler.y << " " << c.euler.z);
        card->transform().SetEulerAngles(c.euler);
        SurfacePtr pic = Draw();
        // Read on the side that stays on screen whichever way the card turns.
        const Rgb left = At(pic.get(), Vec2(-0.4f, 0.1f)), right = At(pic.get(), Vec2(0.4f, -0.1f));
        const bool zTurn = c.euler.z != 0;
        if (c.face) {
            EXPECT_EQ(zTurn ? right : left, kRed) << "the face's left half";
        } else {
            EXPECT_TRUE(left == kGreen || left == kBlue) << left;
            EXPECT_NE(left, kRed);
            EXPECT_NE(right, kWhite);
        }
        ASSERT_FALSE(card->lastDrawn().empty());
        for (auto [group, tri] : card->lastDrawn()) EXPECT_EQ(group, c.face ? 0 : 1) << "one side only";
    }
}

TEST_F(MeshTest, TheBackReadsUprightOnceTheCardHasTurnedAboutY) {
    MeshRenderer* card = Card();
    card->transform().SetEulerAngles({0, 180, 0});
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), Vec2(-1, 0)), kGreen) << "the back's left half on the left";
    EXPECT_EQ(At(pic.get(), Vec2(1, 0)), kBlue);
}

TEST_F(MeshTest, APictureTurnedHalfATurnAboutYIsMirrored) {
    SceneObject* o = rt.CreateObject("picture");
    auto* r = o->AddComponent<SpriteRenderer>();
    r->SetSprite(Halves(0xffff0000, 0xffffffff));
    r->size = {4, 4};
    SceneObject* q = rt.CreateObject("quad");
    q->transform().SetPosition({0, 3.5f, 0});
    auto* m = q->AddComponent<MeshRenderer>();
    m->mesh = Mesh::Quad({2, 2});
    m->SetMaterial(0, WithTexture(Halves(0xffff0000, 0xffffffff)));
    for (float turn : {0.0f, 180.0f}) {
        SCOPED_TRACE(turn);
        o->transform().SetEulerAngles({0, turn, 0});
        q->transform().SetEulerAngles({0, turn, 0});
        SurfacePtr pic = Draw();
        const bool mirrored = turn == 180;
        EXPECT_EQ(At(pic.get(), Vec2(-1, 0)), mirrored ? kWhite : kRed) << "sprite, left";
        EXPECT_EQ(At(pic.get(), Vec2(1, 0)), mirrored ? kRed : kWhite) << "sprite, right";
        EXPECT_EQ(At(pic.get(), Vec2(-0.5f, 3.5f)), mirrored ? kWhite : kRed) << "mesh drawn two-sided";
    }
}

TEST_F(MeshTest, ARopeTurningAboutXPassesInFrontOfAndBehindTheFigure) {
    SpriteRenderer* figure = Square("figure", {0, 0, 0}, 0xffffffff, 1.2f);
    SceneObject* rope = rt.CreateObject("rope");
    // The lower arc of a loop around the figure, cut in parts that sort by their own distance.
    auto parts = MakeBandLoop(rt, rope, {2.5f, 2.5f}, 3.0f, 4, 4, {1, 0, 0, 1}, -40, 40);
    ASSERT_EQ(parts.size(), 4u);
    struct Case {
        float turn;
        Rgb atFigure;
    };
    // At 90 degrees the bottom of the rope swings up towards the camera; at 270 it passes behind.
    const Case cases[] = {{90, kRed}, {270, kWhite}, {450, kRed}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.turn);
        rope->transform().SetEulerAngles({c.turn, 0, 0});
        SurfacePtr pic = Draw();
        EXPECT_EQ(At(pic.get(), Vec2(0, 0)), c.atFigure);
        EXPECT_EQ(At(pic.get(), Vec2(1.2f, 0)), kRed) << "the rope beside the figure is drawn either way";
    }
    EXPECT_TRUE(figure->enabled());
}

TEST_F(MeshTest, PerspectiveCameraDrawsFartherThingsSmallerThroughItsVerticalFieldOfView) {
    cam->orthographic = false;
    cam->fieldOfView = 90;
    // With 90 degrees, the view's half height at distance d is d.
    const Vec3 top = cam->WorldToViewportPoint({0, 10, 0});
    EXPECT_NEAR(top.y, 1.0f, 1e-5f);
    EXPECT_NEAR(top.z, 10.0f, 1e-5f);
    const float aspect = static_cast<float>(kW) / kH;
    EXPECT_NEAR(cam->WorldToViewportPoint({10 * aspect, 0, 0}).x, 1.0f, 1e-5f);
    EXPECT_NEAR(cam->WorldToViewportPoint({0, 5, 10}).y, 0.625f, 1e-5f) << "twice as far: half as high";

    Square("near", {-4, 0, 0}, 0xffff0000, 2);
    Square("far", {4, 0, 10}, 0xff0000ff, 2);  // 20 units away
    SurfacePtr pic = Draw();
    auto widthOf = [&](Rgb colour) {
        int n = 0;
        for (int x = 0; x < kW; ++x) n += PixelAt(pic.get(), x, kH / 2) == colour;
        return n;
    };
    // 2 units at distance 10 with a half height of 10 units over 90 pixels: 18 pixels.
    EXPECT_NEAR(widthOf(kRed), 18, 1);
    EXPECT_NEAR(widthOf(kBlue), 9, 1);
}

}  // namespace
