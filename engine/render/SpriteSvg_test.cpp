// Vector pictures: the natural size read at load agrees with what SDL_image draws, however the
// size is written, and every shipped picture that loads can be drawn.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Resources.h"
#include "engine/render/Sprite.h"

using namespace engine;

namespace {

// The largest alpha in a picture: 0 means nothing was drawn.
int MaxAlpha(SDL_Surface* s) {
    int best = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint32 p = static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
            Uint8 r, g, b, a;
            SDL_GetRGBA(p, s->format, &r, &g, &b, &a);
            best = std::max<int>(best, a);
        }
    return best;
}

TEST(SvgSprites, EachWayOfWritingTheSizeGivesTheNaturalSizeAndAPictureThatDraws) {
    const std::string body = R"(<rect x="0" y="0" width="400" height="400" fill="#3080ff"/></svg>)";
    struct Case {
        const char* what;
        std::string text;
        int w, h;
    };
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
        ASSERT_TRUE(s);
        EXPECT_TRUE(s->vector());
        EXPECT_EQ(s->width(), c.w);
        EXPECT_EQ(s->height(), c.h);
        const SDL_Point size = s->RasterSize(40);
        SurfacePtr pic = s->Rasterize(size);
        ASSERT_TRUE(pic);
        EXPECT_NEAR(pic->w, size.x, 1);
        EXPECT_NEAR(pic->h, size.y, 1);
        EXPECT_GT(MaxAlpha(pic.get()), 200) << "the fill is drawn";
    }
}

TEST(SvgSprites, TextThatIsNoSizedDrawingGivesNoSprite) {
    const char* cases[] = {"", "this is not a drawing", "<svg>no size anywhere</svg>",
                           "<html><body>width and height</body></html>"};
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(Sprite::FromSvg(text, "junk"));
    }
}

TEST(SvgSprites, EveryShippedPictureLoadsWithItsSizeAndDraws) {
    namespace fs = std::filesystem;
    int count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(Resources::Root())) {
        if (!entry.is_regular_file() || entry.path().extension() != ".svg") continue;
        SCOPED_TRACE(entry.path().string());
        ++count;
        auto s = Sprite::LoadFile(entry.path());
        ASSERT_TRUE(s);
        ASSERT_GT(s->width(), 0);
        ASSERT_GT(s->height(), 0);
        const SDL_Point size = s->RasterSize(24);
        SurfacePtr pic = s->Rasterize(size);
        ASSERT_TRUE(pic);
        EXPECT_NEAR(pic->w, size.x, 1);
        EXPECT_NEAR(pic->h, size.y, 1);
        EXPECT_GT(MaxAlpha(pic.get()), 0) << "something is drawn";
    }
    EXPECT_GT(count, 100) << "the shipped pictures were found";
}

}  // namespace
