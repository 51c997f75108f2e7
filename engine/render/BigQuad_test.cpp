// Large textured quads with the software renderer: every pixel comes from the part of the picture
// its texture coordinates name, also when the quad reaches far past the screen's edges.
#include <gtest/gtest.h>

#include "engine/render/RenderBackend.h"
#include "engine/render/Sprite.h"
#include "engine/testing/Pixels.h"

namespace engine {
namespace {
using testing::PixelAt;
using testing::Rgb;

// Eight vertical stripes, each its own colour.
std::shared_ptr<Sprite> Stripes() {
    static const char* kColours[8] = {"#ff0000", "#00ff00", "#0000ff", "#ffffff",
                                      "#ffff00", "#00ffff", "#ff00ff", "#000000"};
    std::string svg =
        R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 800 100" width="800" height="100">)";
    for (int k = 0; k < 8; ++k)
        svg += "<rect x=\"" + std::to_string(k * 100) + "\" y=\"0\" width=\"100\" height=\"100\" fill=\"" +
               kColours[k] + "\"/>";
    svg += "</svg>";
    return Sprite::FromSvg(svg, "stripes");
}

Rgb Expected(float u) {
    static const Rgb kRgb[8] = {{255, 0, 0},   {0, 255, 0},   {0, 0, 255},   {255, 255, 255},
                                {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {0, 0, 0}};
    return kRgb[std::clamp(static_cast<int>(u * 8), 0, 7)];
}

TEST(BigQuad, EveryPixelShowsThePartOfThePictureItsCoordinatesName) {
    struct Case {
        int w, h;
        float left, right, bottom, top;  // the quad's corners in screen pixels, y up
    };
    const Case cases[] = {
        {1280, 720, -160, 1440, -40, 760},  // wider than the screen on both sides
        {1560, 720, -390, 1950, -120, 840},
        {1024, 768, 0, 1024, 0, 768},  // the screen exactly
    };
    auto sprite = Stripes();
    ASSERT_TRUE(sprite);
    for (const Case& c : cases) {
        auto backend = SdlRenderBackend::Offscreen(c.w, c.h);
        ASSERT_TRUE(backend);
        backend->Begin(Color{0.5f, 0.5f, 0.5f, 1});
        const RenderVertex v[4] = {{{c.left, c.bottom}, Color::White(), {0, 1}},
                                   {{c.right, c.bottom}, Color::White(), {1, 1}},
                                   {{c.right, c.top}, Color::White(), {1, 0}},
                                   {{c.left, c.top}, Color::White(), {0, 0}}};
        const int quad[6] = {0, 1, 2, 0, 2, 3};
        backend->DrawTriangles(sprite.get(), {800, 100}, v, 4, quad, 6);
        auto pic = backend->ReadPixels();
        ASSERT_TRUE(pic);
        int wrong = 0;
        for (int y = 10; y < c.h; y += 37)
            for (int x = 3; x < c.w; x += 11) {
                const float u = (x + 0.5f - c.left) / (c.right - c.left);
                const float stripe = u * 8 - std::floor(u * 8);
                if (stripe < 0.05f || stripe > 0.95f) continue;  // edges of a stripe may blend
                if (!testing::Near(PixelAt(pic.get(), x, y), Expected(u), 40)) ++wrong;
            }
        EXPECT_EQ(wrong, 0) << c.w << "x" << c.h;
        backend->End();
    }
}

}  // namespace
}  // namespace engine
