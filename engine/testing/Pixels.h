#pragma once
// Test support: reading back what the renderer drew. Pixels are addressed like screen points
// (origin at the bottom-left, y up), as the camera's WorldToScreenPoint gives them, so a probe
// reads the same place whichever way up the picture is stored.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/window/Window.h"

namespace engine::testing {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tol) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// Pixel (x, y) of a 32-bit picture, bottom-left origin; off the picture it is (-1,-1,-1), which
// matches no colour a test expects.
inline Rgb PixelAt(const SDL_Surface* s, int x, int y) {
    if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
    const Uint32 p = static_cast<const Uint32*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x];
    Uint8 r, g, b;
    SDL_GetRGB(p, s->format, &r, &g, &b);
    return {r, g, b};
}
// The pixel under a world point seen through `cam`.
inline Rgb PixelAt(const SDL_Surface* s, const Camera& cam, const Vec3& world) {
    const Vec3 p = cam.WorldToScreenPoint(world);
    return PixelAt(s, static_cast<int>(p.x), static_cast<int>(p.y));
}

// Plain pictures made in code: one colour (pixels per unit 100 unless given), or a left and a
// right half (so mirroring and repeats show).
inline std::shared_ptr<Sprite> Solid(int w, int h, Uint32 argb, float ppu = 100) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    auto sp = Sprite::FromSurface(std::move(s), "solid");
    sp->pixelsPerUnit = ppu;
    return sp;
}
inline std::shared_ptr<Sprite> Halves(Uint32 left, Uint32 right) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_Rect l{0, 0, 4, 8}, r{4, 0, 4, 8};
    SDL_FillRect(s.get(), &l, left);
    SDL_FillRect(s.get(), &r, right);
    return Sprite::FromSurface(std::move(s), "halves");
}

// One frame stepped and drawn, and the picture read back.
inline SurfacePtr DrawAndRead(Runtime& rt) {
    rt.Step();
    auto& rs = rt.Service<RenderSystem>();
    EXPECT_TRUE(rs.DrawFrame());
    return rs.backend().ReadPixels();
}

// A runtime drawing offscreen at 320 x 180 through an orthographic camera of size 5 at z = -10 on
// black: 18 pixels per world unit.
struct OffscreenDrawTest : ::testing::Test {
    static constexpr int kW = 320, kH = 180;
    Runtime rt;
    Camera* cam = nullptr;

    void SetUp() override {
        ASSERT_TRUE(OpenOffscreen(rt, kW, kH));
        SceneObject* o = rt.CreateObject("cam");
        o->transform().SetPosition({0, 0, -10});
        cam = o->AddComponent<Camera>();
        cam->background = {0, 0, 0, 1};
    }
    SurfacePtr Draw() { return DrawAndRead(rt); }
    Rgb At(const SDL_Surface* s, const Vec3& world) const { return PixelAt(s, *cam, world); }
    Rgb At(const SDL_Surface* s, const Vec2& world) const { return At(s, Vec3(world, 0)); }
};

}  // namespace engine::testing
