/*
 * Tests drawing from scene to pixels: most tests place tinted squares, draw offscreen and compare
 * the colours found at chosen world points with the ones expected there. Others check sprite
 * loading and raster sizes without a scene, or hand triangles straight to the software backend.
 * The sample points are picked so that a wrong order, turn, scale or flip changes the colour read
 * there.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Pixels.h"
#include "engine/testing/TestScene.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A plain white picture, so the tint given to a renderer is the colour that lands on screen.
const char* kWhiteSquare =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><rect width="100" height="100" fill="#ffffff"/></svg>)";

struct RenderTest : OffscreenDrawTest {
    // One sprite shared by the quads; its 100 pixels make 1 x 1 world units, so a quad at x = 3
    // covers 2.5 to 3.5.
    std::shared_ptr<Sprite> square = Sprite::FromSvg(kWhiteSquare, "square");

    void SetUp() override {
        OffscreenDrawTest::SetUp();
        // A fatal failure in SetUp keeps GoogleTest from running the test body with a null sprite.
        ASSERT_TRUE(square);
    }
    // Adds an object with the white square at `at`, tinted `c`. The runtime is where the object
    // lives; the returned pointer is for further changes and must not be used once the object is
    // destroyed.
    SpriteRenderer* Quad(const std::string& name, Vec3 at, Color c, int order = 0,
                         SceneObject* parent = nullptr) {
        SceneObject* o = rt.CreateObject(name, parent);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(square);
        r->color = c;
        r->sortingOrder = order;
        return r;
    }
};

TEST_F(RenderTest, HeadlessScreenshotIsWrittenAtTheScreenSizeWithAPicture) {
    SceneObject* star = rt.CreateObject("star");
    star->AddComponent<SpriteRenderer>()->SetSprite("Art/Gallery/star");
    Quad("red", {-4, 2, 0}, {1, 0, 0, 1});
    engine::testing::TempDir dir;
    // The folder "sub" does not exist yet, so saving also has to create it.
    const auto file = dir.path() / "sub" / "shot.png";
    rt.Step();
    ASSERT_TRUE(rt.Service<RenderSystem>().SaveScreenshot(file));
    SurfacePtr pic(IMG_Load(file.string().c_str()));
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic->w, kW);
    EXPECT_EQ(pic->h, kH);
    // The loader chooses the pixel format of a PNG, so the picture is converted to a known one
    // before pixels are read.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(pic.get(), SDL_PIXELFORMAT_ARGB8888, 0));
    std::set<std::tuple<int, int, int>> colours;
    // Every third pixel in both directions is enough to meet the star's shades and keeps the loop
    // short.
    for (int y = 0; y < kH; y += 3)
        for (int x = 0; x < kW; x += 3) {
            const Rgb c = PixelAt(argb.get(), x, y);
            colours.insert({c.r, c.g, c.b});
        }
    EXPECT_GT(colours.size(), 10u) << "background, red square and a shaded star";
    EXPECT_TRUE(Near(At(argb.get(), {0, 0}), {255, 216, 77}, 3)) << "the star's yellow at its centre";
    EXPECT_EQ(At(argb.get(), {-4, 2}), kRed);
    // A point away from both objects shows the cleared background.
    EXPECT_EQ(At(argb.get(), {6, -4}), kBlack);
}

TEST_F(RenderTest, NothingIsDrawnWithoutABackend) {
    // The null backend is swapped for one whose draws() is false, so DrawFrame fails before it
    // touches the scene.
    rt.Service<RenderSystem>().SetBackend(nullptr, false);
    Quad("q", {0, 0, 0}, {1, 0, 0, 1});
    rt.Step();
    LogCapture log;
    EXPECT_FALSE(rt.Service<RenderSystem>().DrawFrame());
    EXPECT_FALSE(rt.Service<RenderSystem>().SaveScreenshot("/tmp/never.png"));
    // DrawFrame fails silently and SaveScreenshot logs once. It returns before writing, so the
    // path is not used.
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Red covers x from -0.5 to 0.5 and blue from 0 to 1, so they overlap between 0 and 0.5. The point
// at 0.25 shows which one is on top, while -0.3 and 0.8 lie on one square only and prove that both
// were drawn.
TEST_F(RenderTest, DrawOrderIsSortingOrderThenHierarchy) {
    struct Case {
        const char* name;
        int redOrder, blueOrder;
        bool blueIsChildOfRed;
        Rgb top;
    };
    const Case cases[] = {
        {"equal orders: the later object covers", 0, 0, false, kBlue},
        {"a higher order covers a later object", 3, 0, false, kRed},
        {"negative orders go behind", 0, -1, false, kRed},
        {"a child covers its parent at equal order", 0, 0, true, kBlue},
        {"a parent with a higher order covers its child", 1, 0, true, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SpriteRenderer* red = Quad("red", {0, 0, 0}, {1, 0, 0, 1}, c.redOrder);
        SpriteRenderer* blue = Quad("blue", {0.5f, 0, 0}, {0, 0, 1, 1}, c.blueOrder,
                                    c.blueIsChildOfRed ? &red->object() : nullptr);
        SurfacePtr pic = Draw();
        EXPECT_EQ(At(pic.get(), {0.25f, 0}), c.top);
        EXPECT_EQ(At(pic.get(), {-0.3f, 0}), kRed);
        EXPECT_EQ(At(pic.get(), {0.8f, 0}), kBlue);
        rt.Destroy(&red->object());
        // A child goes with its parent, so blue is destroyed separately only when it stands alone.
        // Squares left over from one case would cover those of the next.
        if (!c.blueIsChildOfRed) rt.Destroy(&blue->object());
        rt.Step();
    }
}

TEST_F(RenderTest, SpritesTurnScaleAndFade) {
    SpriteRenderer* bar = Quad("bar", {-3, 0, 0}, {1, 0, 0, 1});
    // Lying flat, the bar would cover x from -5 to -1; turned by 90 degrees it covers -3.25 to
    // -2.75 and y from -2 to 2. So (-3, 1.7) is only reached when turned, and (-1.6, 0) only when
    // not.
    bar->size = {4, 0.5f};
    bar->transform().SetEulerAngles({0, 0, 90});  // now tall and thin
    SpriteRenderer* big = Quad("big", {3, 0, 0}, {0, 0, 1, 1});
    // Three units wide around x = 3, the square reaches 4.5 to the right and 1.5 up, just past the
    // point (4.3, 1.3); unscaled it would end at 3.5.
    big->transform().SetLocalScale({3, 3, 1});
    SpriteRenderer* faded = Quad("faded", {0, 3, 0}, {1, 1, 1, 0.5f});
    SpriteRenderer* hidden = Quad("hidden", {0, -3, 0}, {1, 1, 1, 1});
    hidden->SetEnabled(false);
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), {-3, 1.7f}), kRed) << "turned: reaches up";
    EXPECT_EQ(At(pic.get(), {-1.6f, 0}), kBlack) << "turned: no longer reaches sideways";
    EXPECT_EQ(At(pic.get(), {4.3f, 1.3f}), kBlue) << "scaled three times";
    const Rgb half = At(pic.get(), {0, 3});
    // White at half opacity over black gives 0.5 * 255, about 128; the tolerance leaves room for
    // rounding.
    EXPECT_TRUE(Near(half, {128, 128, 128}, 4)) << half;
    EXPECT_EQ(At(pic.get(), {0, -3}), kBlack) << "a disabled renderer draws nothing";
    // Fading changes the colour only, not the bounds.
    EXPECT_EQ(faded->bounds().size.x, 1.0f);
}

TEST_F(RenderTest, MissingPictureLogsOnceAndDrawsASoftGreyBox) {
    LogCapture log;
    SpriteRenderer* a = Quad("a", {-2, 0, 0}, Color::White());
    a->SetSprite("Art/Gallery/there_is_no_such_picture");
    SpriteRenderer* b = Quad("b", {2, 0, 0}, Color::White());
    // The second request for the same missing path must not add another log line.
    b->SetSprite("Art/Gallery/there_is_no_such_picture");
    EXPECT_EQ(log.Count("there_is_no_such_picture"), 1);
    EXPECT_TRUE(a->missing());
    SurfacePtr pic = Draw();
    // A further frame would reveal a renderer that retries the load, and logs, each time it draws.
    Draw();
    EXPECT_EQ(log.Count("there_is_no_such_picture"), 1) << "drawing does not log again";
    for (Vec2 at : {Vec2(-2, 0), Vec2(2, 0)}) {
        const Rgb c = At(pic.get(), at);
        EXPECT_GT(c.r, 150);
        EXPECT_NEAR(c.r, c.g, 8) << "grey";
        EXPECT_NEAR(c.r, c.b, 8) << "grey";
        EXPECT_LT(c.r, 240) << "soft, not white";
    }
    // The boxes stand around x = -2 and x = 2, so the background must still show between them.
    EXPECT_EQ(At(pic.get(), {0, 0}), kBlack);
}

// A size of 2 x 1 scaled by 2 is 4 x 2, and a quarter turn makes it 2 wide and 4 tall. Around (1,
// 2) that spans x 0 to 2 and y 0 to 4, so (1.9, 3.9) is just inside and (2.1, 2) just outside.
TEST_F(RenderTest, BoundsFollowTheTurnedAndScaledQuad) {
    SpriteRenderer* r = Quad("r", {1, 2, 0}, Color::White());
    r->size = {2, 1};
    r->transform().SetLocalScale({2, 2, 1});
    r->transform().SetEulerAngles({0, 0, 90});
    const Bounds b = r->bounds();
    EXPECT_NEAR(b.center.x, 1, 1e-4f);
    EXPECT_NEAR(b.center.y, 2, 1e-4f);
    EXPECT_NEAR(b.size.x, 2, 1e-4f);
    EXPECT_NEAR(b.size.y, 4, 1e-4f);
    EXPECT_TRUE(b.Contains({1.9f, 3.9f, 0}));
    EXPECT_FALSE(b.Contains({2.1f, 2, 0}));
}

TEST(SpriteRaster, DrawingsAreRasterisedAtLeastAsLargeAsDrawnOnAFewSteps) {
    auto s = Sprite::FromSvg(kWhiteSquare, "square");
    ASSERT_TRUE(s);
    EXPECT_TRUE(s->vector());
    EXPECT_EQ(s->width(), 100);
    EXPECT_EQ(s->size(), Vec2(1, 1));
    std::set<int> heights;
    for (float h = 40; h <= 400; h += 1) {
        const SDL_Point p = s->RasterSize(h);
        // One pixel of slack on both limits allows for rounding to whole pixels. The factor 1.19
        // is one step, the fourth root of 2: a height of 100 may give at most 120.
        EXPECT_GE(p.y, h - 1) << "never blurrier than drawn";
        EXPECT_LE(p.y, h * 1.19f + 1) << "and not much larger";
        heights.insert(p.y);
    }
    // Four steps per doubling: 40 to 400 pixels is a little over 13 steps.
    EXPECT_LE(heights.size(), 15u) << "a growing sprite reuses a few textures";
    // However large the sprite is drawn, the raster height stops at 2048.
    EXPECT_EQ(s->RasterSize(100000).y, 2048);
    SurfacePtr pic = s->Rasterize(s->RasterSize(57));
    ASSERT_TRUE(pic);
    // The picture must have exactly the promised height, since textures are cached under the
    // requested size.
    EXPECT_EQ(pic->h, s->RasterSize(57).y);
}

TEST(SpriteFiles, UnreadablePicturesGiveOneLogLineEachAndNoSprite) {
    engine::testing::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Art");
    std::ofstream(dir.path() / "Art" / "junk.svg") << "this is not a drawing";
    std::ofstream(dir.path() / "Art" / "broken.png") << "\x89PNG but not really";
    // The resource root is shared by the whole process, so it is saved here and put back before
    // the test ends. The loads in between use EXPECT, which does not return early and skip that.
    const auto oldRoot = Resources::Root();
    Resources::SetRoot(dir.path());
    LogCapture log;
    EXPECT_FALSE(Resources::Load<Sprite>("Art/junk"));
    EXPECT_FALSE(Resources::Load<Sprite>("Art/broken"));
    // Asking again for a file that failed must stay silent; the count of 1 below depends on it.
    EXPECT_FALSE(Resources::Load<Sprite>("Art/junk"));
    Resources::SetRoot(oldRoot);
    EXPECT_EQ(log.Count("junk"), 1);
    EXPECT_EQ(log.Count("broken"), 1);
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A 4 x 4 bitmap with four coloured quarters shows which way up and round a picture is drawn.
std::shared_ptr<Sprite> Quarters(const std::filesystem::path& dir) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888));
    auto* px = static_cast<Uint32*>(s->pixels);
    for (int y = 0; y < 4; ++y)  // rows from the top
        for (int x = 0; x < 4; ++x) {
            const bool top = y < 2, left = x < 2;
            // The pitch is in bytes, so it is divided by 4 to step through rows of 32-bit pixels.
            // Red and green are on top, blue and white below.
            px[y * (s->pitch / 4) + x] =
                top ? (left ? 0xffff0000u : 0xff00ff00u) : (left ? 0xff0000ffu : 0xffffffffu);
        }
    const auto file = dir / "quarters.png";
    // ASSERT cannot be used in a function that returns a value, so the caller checks the sprite
    // instead.
    EXPECT_EQ(IMG_SavePNG(s.get(), file.string().c_str()), 0);
    return Sprite::LoadFile(file);
}

TEST_F(RenderTest, BitmapsKeepTheirSizeAndAreDrawnUprightUnlessFlipped) {
    engine::testing::TempDir dir;
    auto pic = Quarters(dir.path());
    ASSERT_TRUE(pic);
    EXPECT_FALSE(pic->vector());
    EXPECT_EQ(pic->RasterSize(500).x, 4) << "a bitmap is drawn from its own pixels";
    // The quad now spans -2 to 2 on both axes, one unit per pixel.
    pic->pixelsPerUnit = 1;  // 4 x 4 world units
    SpriteRenderer* r = Quad("bitmap", {0, 0, 0}, Color::White());
    r->SetSprite(pic);
    const Rgb red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255}, white{255, 255, 255};
    struct Case {
        bool flipX, flipY;
        Rgb topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {{false, false, red, green, blue, white},
                          {true, false, green, red, white, blue},
                          {false, true, blue, white, red, green}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "flipX " << c.flipX << " flipY " << c.flipY);
        r->flipX = c.flipX;
        r->flipY = c.flipY;
        SurfacePtr shot = Draw();
        // Pixel centres lie at 0.5 and 1.5 from the middle, so 1.2 falls between two pixels of the
        // same quarter, and smooth scaling does not mix in a neighbour's colour.
        EXPECT_TRUE(Near(At(shot.get(), {-1.2f, 1.2f}), c.topLeft, 40));
        EXPECT_TRUE(Near(At(shot.get(), {1.2f, 1.2f}), c.topRight, 40));
        EXPECT_TRUE(Near(At(shot.get(), {-1.2f, -1.2f}), c.bottomLeft, 40));
        EXPECT_TRUE(Near(At(shot.get(), {1.2f, -1.2f}), c.bottomRight, 40));
    }
}

// SDL's software renderer read far outside the texture when it filled this quad (a storm on the
// menu caught it: the tiled background, its last tile ending at u = 1). The backend cuts large
// triangles first; under AddressSanitizer the uncut quad crashes. Each column of the picture has
// its own red level, so the test also sees that the right part of the picture lands in each place.
TEST(SoftwareBackend, LargeTexturedTrianglesDrawTheRightTexelsAndReadNothingOutside) {
    auto backend = SdlRenderBackend::Offscreen(1280, 720);
    ASSERT_TRUE(backend);
    constexpr int kW = 2048, kH = 576;
    SurfacePtr pic(SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x)
            static_cast<Uint32*>(pic->pixels)[y * (pic->pitch / 4) + x] =
                SDL_MapRGBA(pic->format, static_cast<Uint8>(x * 255 / (kW - 1)),
                            static_cast<Uint8>(y * 255 / (kH - 1)), 0, 255);
    auto sprite = Sprite::FromSurface(std::move(pic), "columns");
    ASSERT_TRUE(sprite);
    struct Case {
        const char* what;
        float x0, x1, y0, y1, u0, u1;
    };
    const Case cases[] = {
        {"the storm's tile", 7.62939453e-05f, 451.839447f, 0, 720, 0.823500216f, 1},
        {"the same tile from the left edge", 0, 452, 0, 720, 0.82f, 1},
        {"a whole-screen quad", 0, 1280, 0, 720, 0, 1},
        {"a quad mostly off the target", -1000, 1500, -500, 1500, 0.1f, 0.9f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Positions have y up but uv starts at the top of the picture, so the lower corners take v
        // = 1 and the upper ones v = 0.
        const RenderVertex v[4] = {{{c.x0, c.y0}, Color::White(), {c.u0, 1}},
                                   {{c.x1, c.y0}, Color::White(), {c.u1, 1}},
                                   {{c.x1, c.y1}, Color::White(), {c.u1, 0}},
                                   {{c.x0, c.y1}, Color::White(), {c.u0, 0}}};
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        // The blue background is a colour the sprite lacks, so any blue left at a sample point
        // means a gap between the cut pieces.
        backend->Begin(Color{0, 0, 1, 1});
        backend->DrawTriangles(sprite.get(), {kW, kH}, v, 4, indices, 6);
        SurfacePtr shot = backend->ReadPixels();
        ASSERT_TRUE(shot);
        int checked = 0;
        for (float fx : {0.1f, 0.3f, 0.5f, 0.7f, 0.9f}) {
            const float x = c.x0 + (c.x1 - c.x0) * fx;
            const float y = c.y0 + (c.y1 - c.y0) * 0.5f;  // y up, as the backend takes it
            // Only the last quad has points off the target: its x values are -750, -250, 250, 750
            // and 1250, which leaves three to check.
            if (x < 0 || x >= 1280 || y < 0 || y >= 720) continue;
            const Uint32 p = static_cast<const Uint32*>(
                shot->pixels)[(719 - static_cast<int>(y)) * (shot->pitch / 4) + static_cast<int>(x)];
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, shot->format, &r, &g, &b, &a);
            const float u = c.u0 + (c.u1 - c.u0) * fx;
            // Red must follow u across the quad: halfway over the whole-screen quad u is 0.5 and
            // red about 127.5.
            EXPECT_NEAR(r, u * 255, 3) << "at x " << x;
            // The samples lie at half the quad's height, where v is 0.5, so green is the same in
            // every case.
            EXPECT_NEAR(g, 127.5, 3) << "at x " << x;
            EXPECT_EQ(b, 0) << "covered, at x " << x;
            ++checked;
        }
        // Guards against a case that passes because all its points were skipped.
        EXPECT_GE(checked, 3);
    }
}

}  // namespace
