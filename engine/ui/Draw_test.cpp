// Drawing UI on the offscreen software renderer: no display needed.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Pixels.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/UiTween.h"
#include "engine/window/Window.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiWorld;
using namespace engine::testing;

namespace {

// A UI world with an offscreen window and a black background, so a pixel that no object covered
// reads as kBlack.
struct DrawWorld : UiWorld {
    static constexpr int kW = 384, kH = 216;  // 0.2 pixels per UI unit
    DrawWorld() : UiWorld(kW, kH) {
        EXPECT_TRUE(OpenOffscreen(rt, kW, kH));
        cam->background = {0, 0, 0, 1};
    }
    SurfacePtr Draw() { return DrawAndRead(rt); }
    // The pixel under a UI point (UI units from the canvas centre).
    static Rgb At(SDL_Surface* s, Vec2 ui) {
        // A 216-pixel screen shows 1080 units, so k is 0.2: the UI point {-350, 0} is read at
        // pixel column 192 - 70 = 122, row 108.
        const float k = static_cast<float>(kH) / 1080;
        return PixelAt(s, static_cast<int>(kW / 2 + ui.x * k), static_cast<int>(kH / 2 + ui.y * k));
    }
};

TEST(UiDraw, ImagesFillTheirRectInHierarchyOrderWithTheirShadow) {
    DrawWorld w;
    // `back` spans x -400 to 0 and `front` -100 to 100, so x = -50 lies in both and shows which
    // one is drawn later. The shadow, 150 to the right, spans 50 to 250; 180 is past the edge of
    // `front`, where the shadow is uncovered.
    Image* back = w.MakeImage("back", {-200, 0}, {400, 400});
    back->color = {1, 0, 0, 1};
    Image* front = w.MakeImage("front", {0, 0}, {200, 200});
    front->color = {0, 0, 1, 1};
    Shadow* shadow = front->object().AddComponent<Shadow>();
    shadow->effectColor = {0, 1, 0, 1};
    shadow->effectDistance = {150, 0};
    SurfacePtr pic = w.Draw();
    EXPECT_EQ(w.At(pic.get(), {-350, 0}), kRed);
    EXPECT_EQ(w.At(pic.get(), {-50, 50}), kBlue) << "the later sibling covers";
    EXPECT_EQ(w.At(pic.get(), {180, 0}), kGreen) << "its shadow, moved right";
    EXPECT_EQ(w.At(pic.get(), {0, 300}), kBlack);
    // Changed between two draws of the same world: the shadow must be rebuilt from the new
    // distance. It now spans y -250 to -50 below the image, so {180, 0} is bare again and {50,
    // -180} is inside it.
    shadow->effectDistance = {0, -150};  // moved in the next frame
    pic = w.Draw();
    EXPECT_EQ(w.At(pic.get(), {180, 0}), kBlack);
    EXPECT_EQ(w.At(pic.get(), {50, -180}), kGreen);
}

// A large picture on a full-size headless screen, as the settings and parents' panels are: the
// software renderer once drew it in two mismatched halves with a dark seam. A left-to-right ramp
// shows any break as a jump along a row.
TEST(UiDraw, LargePicturesDrawWholeOnAFullSizeHeadlessScreen) {
    struct Case {
        int w, h;
        int picW, picH;
    };
    // The picture is shown at 780 x 900 UI units, which is 780 x 900 pixels on the first screen
    // and 520 x 600 on the second. The 900 x 1040 source is therefore shrunk and the 256 x 256 one
    // enlarged.
    for (Case c : {Case{1920, 1080, 900, 1040}, Case{1280, 720, 900, 1040}, Case{1920, 1080, 256, 256}}) {
        SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << ", picture " << c.picW << "x" << c.picH);
        UiWorld w(c.w, c.h);
        ASSERT_TRUE(OpenOffscreen(w.rt, c.w, c.h));
        w.cam->background = {0, 0, 0, 1};
        SurfacePtr ramp(SDL_CreateRGBSurfaceWithFormat(0, c.picW, c.picH, 32, SDL_PIXELFORMAT_ARGB8888));
        // The pitch is in bytes, hence the division by 4 to step through 32-bit pixels. Red climbs
        // from 0 in the first column to 255 in the last, while green and blue stay at 0x40 as a
        // mark of the picture.
        for (int y = 0; y < c.picH; ++y)
            for (int x = 0; x < c.picW; ++x)
                static_cast<Uint32*>(ramp->pixels)[y * (ramp->pitch / 4) + x] =
                    0xff000000u | (static_cast<Uint32>(x * 255 / (c.picW - 1)) << 16) | 0x4040u;
        Image* img = w.MakeImage("panel", {0, 0}, {780, 900});
        img->SetSprite(Sprite::FromSurface(std::move(ramp), "ramp"));
        SurfacePtr pic = DrawAndRead(w.rt);
        const float k = static_cast<float>(c.h) / 1080;
        // The picture reaches 390 units to either side of the centre; stopping at 380 keeps
        // blended edge pixels out of the check. On a 1920 x 1080 screen this scans columns 580 to
        // 1340.
        const int x0 = static_cast<int>(c.w / 2 - 380 * k), x1 = static_cast<int>(c.w / 2 + 380 * k);
        for (int y : {c.h / 2, c.h / 4, 3 * c.h / 4}) {
            // `jump` keeps the largest red step between neighbouring pixels. 255 levels over 780
            // pixels is about a third of a level per pixel, and about half over 520, so the limit
            // of 3 leaves room for rounding but not for a seam.
            int jump = 0, prev = PixelAt(pic.get(), x0, y).r;
            for (int x = x0 + 1; x <= x1; ++x) {
                const Rgb p = PixelAt(pic.get(), x, y);
                jump = std::max(jump, std::abs(p.r - prev));
                prev = p.r;
                ASSERT_EQ(p.g, 0x40) << "inside the picture at " << x << ", " << y;
            }
            EXPECT_LE(jump, 3) << "a smooth ramp along row " << y;
        }
    }
}

TEST(UiDraw, CanvasSortsAmongSpritesByItsSortingOrder) {
    DrawWorld w;
    w.MakeImage("panel", {0, 0}, {600, 600})->color = {0, 0, 1, 1};
    // The sprite is a plain world object outside the canvas. Both keep the default sorting layer,
    // so at the centre, where they overlap, the sorting order decides.
    SceneObject* s = w.rt.CreateObject("sprite");
    auto* sr = s->AddComponent<SpriteRenderer>();
    sr->SetSprite(Solid(4, 4, 0xffffffff));
    sr->size = {2, 2};
    sr->color = {0, 1, 0, 1};
    sr->sortingOrder = 1;
    SurfacePtr pic = w.Draw();
    EXPECT_EQ(w.At(pic.get(), {0, 0}), kGreen) << "sprite order 1 over the canvas at 0";
    // Raised after the first draw, so the second one has to sort again with the new order.
    w.canvas->sortingOrder = 2;
    pic = w.Draw();
    EXPECT_EQ(w.At(pic.get(), {0, 0}), kBlue);
}

TEST(UiDraw, RawImageRepeatsItsTextureBeyondTheUvRange) {
    DrawWorld w;
    SceneObject* o = CreateUiObject(w.rt, "band", &w.canvas->object(), {800, 200});
    auto* raw = o->AddComponent<RawImage>();
    raw->texture = Halves(0xffff0000, 0xff0000ff);  // red | blue: a repeat shows as bands
    struct Case {
        const char* name;
        float x, width;
        Rgb quarters[4];  // colours at 1/8, 3/8, 5/8, 7/8 of the width
    };
    // The uv range picks what the quarters show: 7.5 to 8.5 starts halfway through a repeat, so
    // blue comes before red, and -2 to 0 holds two full repeats, red, blue, red, blue.
    const Case cases[] = {
        {"plain", 0, 1, {kRed, kRed, kBlue, kBlue}},
        {"scrolled by half", 0.5f, 1, {kBlue, kBlue, kRed, kRed}},
        {"scrolled far beyond 1", 7.5f, 1, {kBlue, kBlue, kRed, kRed}},
        {"twice across, negative start", -2, 2, {kRed, kBlue, kRed, kBlue}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        raw->uvRect = {c.x, 0, c.width, 1};
        SurfacePtr pic = w.Draw();
        // Samples the middle of the quarters, x = -300, -100, 100 and 300, well away from the
        // colour edges.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(w.At(pic.get(), {-400 + 100 * (2 * i + 1), 0}), c.quarters[i]) << i;
    }
}

TEST(UiDraw, MissingPicturesAndFontsLogOnceAndStillShowSomething) {
    DrawWorld w;
    // Capturing starts before the picture is named, so a message logged by SetSprite itself is
    // counted too.
    LogCapture log;
    Image* img = w.MakeImage("missing", {-300, 0}, {300, 300});
    img->SetSprite("Art/Gallery/no_such_ui_picture");
    EXPECT_TRUE(img->missing());
    SceneObject* t = CreateUiObject(w.rt, "label", &w.canvas->object(), {600, 200});
    t->GetComponent<RectTransform>()->SetAnchoredPosition({300, 0});
    auto* text = t->AddComponent<Text>();
    text->text = "HHHH";
    text->fontSize = 150;
    text->font = "Fonts/NoSuchFont";
    SurfacePtr pic = w.Draw();
    // The second draw would raise the counts below to 2 if a missing asset were reported per draw.
    w.Draw();
    EXPECT_EQ(log.Count("no_such_ui_picture"), 1);
    EXPECT_EQ(log.Count("NoSuchFont"), 1);
    EXPECT_NE(w.At(pic.get(), {-300, 0}), kBlack) << "a grey box";
    int lit = 0;
    // The label spans x 0 to 600, clear of the grey box that ends at -150. This takes 60 samples
    // along its middle row.
    for (int x = 0; x < 600; x += 10)
        if (w.At(pic.get(), {x + 0.0f, 0}) != kBlack) ++lit;
    EXPECT_GT(lit, 5) << "the text in the engine's fallback font";
}

TEST(UiDraw, TextsDrawInTheirColourAlignedInTheirRect) {
    DrawWorld w;
    SceneObject* t = CreateUiObject(w.rt, "label", &w.canvas->object(), {1600, 300});
    auto* text = t->AddComponent<Text>();
    text->text = "IIIIIIII";
    text->fontSize = 200;
    text->color = {0, 1, 0, 1};
    text->alignment = TextAnchor::MiddleLeft;
    // Counts the sampled columns that hold some green. A step of 5 units is one pixel here, and
    // the `break` makes a column count once however many of its pixels are lit.
    auto litColumns = [&](SDL_Surface* pic, float from, float to) {
        int n = 0;
        for (float x = from; x < to; x += 5)
            for (float y = -100; y <= 100; y += 10)
                if (w.At(pic, {x, y}).g > 128) {
                    ++n;
                    break;
                }
        return n;
    };
    SurfacePtr pic = w.Draw();
    // The rect runs from -800 to 800, so these are its outer quarters: the text must reach into
    // the one it is aligned to and leave the other empty.
    EXPECT_GT(litColumns(pic.get(), -800, -400), 5);
    EXPECT_EQ(litColumns(pic.get(), 400, 800), 0);
    text->alignment = TextAnchor::MiddleRight;
    pic = w.Draw();
    EXPECT_EQ(litColumns(pic.get(), -800, -400), 0);
    EXPECT_GT(litColumns(pic.get(), 400, 800), 5);
    // A fade reuses the same picture: the cache keeps one entry per string and size.
    const size_t cached = w.rt.Service<TextCache>().size();
    text->color.a = 0.5f;
    w.Draw();
    EXPECT_EQ(w.rt.Service<TextCache>().size(), cached);
}

TEST(UiTween, FadesBelongToTheirGraphicAndAreKilledAndPausedByIt) {
    UiWorld w;
    Image* img = w.MakeImage("img", {0, 0}, {10, 10});
    FadeAlpha(img, 0, 0.5f).SetEase(Ease::Linear);
    // 15 frames are half of the 0.5 s fade at 60 frames a second, and linear easing makes that
    // alpha 0.5. The tolerance is a little over one frame's change of 1/30.
    w.rt.RunFrames(15);
    EXPECT_NEAR(img->color.a, 0.5f, 0.04f);
    tween::Pause(img);
    const float held = img->color.a;
    w.rt.RunFrames(10);
    EXPECT_EQ(img->color.a, held);
    // A paused tween still counts as running; it is held, not dropped.
    EXPECT_TRUE(tween::IsTweening(img));
    tween::Play(img);
    // About 15 frames of the fade were left, so 20 carry it past its end, where the alpha must be
    // exactly 0.
    w.rt.RunFrames(20);
    EXPECT_EQ(img->color.a, 0.0f);

    auto* text = w.rt.CreateObject("t")->AddComponent<Text>();
    FadeColor(text, Color{1, 0, 0, 1}, 1.0f);
    w.rt.RunFrames(10);
    // Killed about 10 frames into 60: the colour stays where the fade had brought it, neither
    // jumping to the target nor going back, so green is left between 0 and 1.
    tween::Kill(text);
    const Color at = text->color;
    w.rt.RunFrames(60);
    EXPECT_EQ(text->color, at);
    EXPECT_LT(at.g, 1.0f);
    EXPECT_GT(at.g, 0.0f);
}

}  // namespace

namespace {

// Counts the opaque pixels of a text picture (white glyphs on transparent).
int InkOf(const Sprite& s) {
    // Rasterized at the sprite's own size, so the count is not changed by scaling.
    SurfacePtr px = s.Rasterize({s.width(), s.height()});
    int ink = 0;
    for (int y = 0; y < px->h; ++y)
        for (int x = 0; x < px->w; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(static_cast<const Uint32*>(px->pixels)[y * (px->pitch / 4) + x], px->format, &r, &g,
                        &b, &a);
            // The threshold leaves out the faint pixels of smoothed glyph edges.
            if (a > 128) ++ink;
        }
    return ink;
}

TEST(UiText, GlyphsTheFontLacksShowAsBoxesAndBrokenBytesAsReplacements) {
    UiWorld w;
    auto* text = CreateUiObject(w.rt, "t", &w.canvas->object(), {2000, 200})->AddComponent<Text>();
    text->font = "Fonts/Andika";  // Latin and Cyrillic only
    text->fontSize = 60;
    LogCapture log;
    struct Case {
        const char* name;
        std::string s;
    };
    const Case cases[] = {{"Chinese in a Latin font", "你好"}, {"bytes that are not UTF-8", "\xff\xfe"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        text->text = c.s;
        std::shared_ptr<Sprite> pic = text->Picture(1);
        ASSERT_TRUE(pic);
        EXPECT_GT(pic->width(), 40) << "two glyph-wide stand-ins";
        EXPECT_GT(InkOf(*pic), 100) << "drawn, not blank";
    }
    text->text = "";
    EXPECT_FALSE(text->Picture(1)) << "nothing to draw";
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
