// Vector pictures: the natural size read at load agrees with what SDL_image draws, however the
// size is written, and every shipped picture that loads can be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The largest alpha in a picture: 0 means nothing was drawn.
int MaxAlpha(SDL_Surface* s) {
    int best = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            // Rows are stepped by pitch, which may include padding beyond the width. Dividing by 4
            // assumes 32-bit pixels, which holds for the ARGB8888 surfaces Rasterize returns.
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
            best = std::max<int>(best, a);
        }
    return best;
}

TEST(SvgSprites, EachWayOfWritingTheSizeGivesTheNaturalSizeAndAPictureThatDraws) {
    // The body closes the root tag itself, so a case supplies only the opening tag, and the nested
    // case adds one more closing tag. The rectangle is at least as large as each case's drawing
    // area, so its opaque fill reaches the raster.
    const std::string body = R"(<rect x="0" y="0" width="400" height="400" fill="#3080ff"/></svg>)";
    struct Case {
        const char* what;
        std::string text;
        int w, h;
    };
    // The cases take different routes through FromSvg. The 5 x 5 tag inside the comment must be
    // skipped in favour of 90 x 60, and 99.6 and 50.4 round to 100 and 50. "10mm" is not accepted
    // as a number, so the view box gives 40 x 20. Single-quoted sizes are not matched by the
    // natural-size reader, so a full parse supplies 30 x 45. The second <svg> in the nested case
    // makes the size uncertain, which adds a small trial raster.
    const Case cases[] = {
        {"plain root", R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="80">)" + body, 120, 80},
        {"after a declaration, a comment and a doctype",
         "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<!-- a <svg width=\"5\" height=\"5\"> in a comment -->\n"
         "<!DOCTYPE svg>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"90\" height=\"60\">" +
             body,
         90, 60},
        {"pixels and fractions",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="99.6px" height="50.4">)" + body, 100, 50},
        {"on several lines",
         "<svg\n  xmlns=\"http://www.w3.org/2000/svg\" width=\"64\"\n height=\"32\">" + body, 64, 32},
        {"only a view box", R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 100">)" + body, 200,
         100},
        {"units the root reader leaves to the view box",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="10mm" height="5mm" viewBox="0 0 40 20">)" + body,
         40, 20},
        {"single quotes, read by SDL_image alone",
         R"(<svg xmlns='http://www.w3.org/2000/svg' width='30' height='45'>)" + body, 30, 45},
        {"a nested drawing",
         R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80"><svg x="0" y="0" width="40" height="40">)" +
             body + "</svg>",
         80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto s = Sprite::FromSvg(c.text, "case");
        // The sprite is dereferenced below, so a null one has to end the test here; the trace then
        // names the case.
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->vector());
        EXPECT_EQ(s->width(), c.w);
        EXPECT_EQ(s->height(), c.h);
        // For 120 x 80 the wanted scale is 40 / 80 = 0.5, already a step of the ladder, giving 60
        // x 40. For 90 x 60 the wanted 0.667 steps up to 0.707, giving 64 x 42.
        const SDL_Point size = s->RasterSize(40);
        SurfacePtr pic = s->Rasterize(size);
        ASSERT_TRUE(pic);
        EXPECT_NEAR(pic->w, size.x, 1);
        EXPECT_NEAR(pic->h, size.y, 1);
        EXPECT_GT(MaxAlpha(pic.get()), 200) << "the fill is drawn";
    }
}

TEST(SvgSprites, TextThatIsNoSizedDrawingGivesNoSprite) {
    // None of these reaches SDL_image: three contain no "<svg", and the third has the tag but
    // neither "width" nor "viewBox" after it.
    const char* cases[] = {"", "this is not a drawing", "<svg>no size anywhere</svg>",
                           "<html><body>width and height</body></html>"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Sprite::FromSvg(text, "junk"));
    }
}

// Damaged or hostile pictures: SDL_image leaked a drawing of size zero, tried to allocate one of
// 1e8 x 1e8, and took minutes over a path of 300 000 points. Each is refused with one line.
TEST(SvgSprites, PicturesBeyondAnyShippedSizeOrComplexityAreRefusedWithOneLine) {
    const std::string ns = R"( xmlns="http://www.w3.org/2000/svg")";
    std::string points;
    // This makes 600 000 numbers in about 2.3 million bytes, beyond both limits. The byte limit of
    // 2 097 152 is tested first, so it is the one that refuses the text.
    for (int i = 0; i < 300000; ++i) points += std::to_string(i % 997) + "," + std::to_string(i % 991) + " ";
    struct Case {
        const char* what;
        std::string text;
    };
    // The limits look only at the root tag, up to its first '>', so the rectangle's valid width
    // does not rescue a case. Units are ignored: "100000mm" is compared as 100000 with the limit
    // of 16384. The view box is compared only when the root lacks a numeric width or height.
    const Case cases[] = {
        {"zero size", "<svg" + ns + R"( width="0" height="0"><rect width="10" height="10"/></svg>)"},
        {"zero size in single quotes",
         "<svg" + ns + R"( width='0' height='0'><rect width="10" height="10"/></svg>)"},
        {"negative width", "<svg" + ns + R"( width="-5" height="10"><rect width="10" height="10"/></svg>)"},
        {"1e8 by 1e8", "<svg" + ns + R"( width="1e8" height="1e8"><rect width="10" height="10"/></svg>)"},
        {"huge in millimetres",
         "<svg" + ns + R"( width="100000mm" height="10mm"><rect width="10" height="10"/></svg>)"},
        {"a huge view box alone",
         "<svg" + ns + R"( viewBox="0 0 100000000 100000000"><rect width="10" height="10"/></svg>)"},
        {"a path of 300 000 points",
         "<svg" + ns + R"( width="100" height="100"><polyline points=")" + points + R"("/></svg>)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that each case counts its own lines.
        LogCapture log;
        EXPECT_FALSE(Sprite::FromSvg(c.text, "hostile"));
        EXPECT_EQ(log.Count("picture 'hostile' refused"), 1);
        // With the count above, this means the refusal is the only line captured.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    // A large view box is fine once width and height say how big the picture is.
    auto scaled = Sprite::FromSvg(
        "<svg" + ns +
            R"( width="200" height="100" viewBox="0 0 200000 100000"><rect width="200000" height="100000" fill="#fff"/></svg>)",
        "scaled");
    // With both sizes numeric, the view box check is skipped; its 200000 would otherwise exceed
    // 16384.
    ASSERT_TRUE(scaled);
    EXPECT_EQ(scaled->width(), 200);
}

TEST(SvgSprites, EveryShippedPictureLoadsWithItsSizeAndDraws) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Resources::Root())) {
        // The comparison is case-sensitive, as in LoadFile, so a file ending in ".SVG" is passed
        // over here.
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        ++count;
        auto s = Sprite::LoadFile(entry.path());
        ASSERT_TRUE(s);
        ASSERT_GT(s->width(), 0);
        ASSERT_GT(s->height(), 0);
        // A drawing 100 pixels tall wants a scale of 0.24 and steps up to 0.25, so it is rastered
        // 25 pixels tall.
        const SDL_Point size = s->RasterSize(24);
        SurfacePtr pic = s->Rasterize(size);
        ASSERT_TRUE(pic);
        EXPECT_NEAR(pic->w, size.x, 1);
        EXPECT_NEAR(pic->h, size.y, 1);
        // Any visible pixel is enough, since the fills are not known here as they are in the cases
        // above.
        EXPECT_GT(MaxAlpha(pic.get()), 0) << "something is drawn";
    }
    // Without this, a root holding no drawings would pass with nothing checked.
    EXPECT_GT(count, 100) << "the shipped pictures were found";
}

}  // namespace
