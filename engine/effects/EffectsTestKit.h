#pragma once
// Shared by the effects tests: a runtime drawing offscreen (320 x 180, 18 pixels per world unit
// through an orthographic camera of size 5 at z = -10), plain pictures and pixel probes.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Window.h"

namespace engine::testing {

struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};
inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "(" << c.r << "," << c.g << "," << c.b << ")";
}
inline bool Near(Rgb a, Rgb b, int tol = 6) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}
inline const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kBlack{0, 0, 0}, kWhite{255, 255, 255};

// A w x h bitmap of one colour (pixels per unit 100 unless given).
inline std::shared_ptr<Sprite> Solid(int w, int h, Uint32 argb, float ppu = 100) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(s.get(), nullptr, argb);
    auto sp = Sprite::FromSurface(std::move(s), "solid");
    sp->pixelsPerUnit = ppu;
    return sp;
}

struct DrawFixture : ::testing::Test {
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
    SpriteRenderer* Square(const std::string& name, Vec3 at, Uint32 argb, float side = 1, int order = 0) {
        SceneObject* o = rt.CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Solid(8, 8, argb, 8 / side));
        r->sortingOrder = order;
        return r;
    }
    SurfacePtr Draw() {
        rt.Step();
        auto& rs = rt.Service<RenderSystem>();
        EXPECT_TRUE(rs.DrawFrame());
        return rs.backend().ReadPixels();
    }
    Rgb At(SDL_Surface* s, Vec3 world) const {
        const Vec3 p = cam->WorldToScreenPoint(world);
        const int x = static_cast<int>(p.x), y = static_cast<int>(p.y);
        if (x < 0 || y < 0 || x >= s->w || y >= s->h) return {-1, -1, -1};
        const Uint32 px = static_cast<const Uint32*>(s->pixels)[(s->h - 1 - y) * (s->pitch / 4) + x];
        Uint8 r, g, b;
        SDL_GetRGB(px, s->format, &r, &g, &b);
        return {r, g, b};
    }
    Rgb At(SDL_Surface* s, Vec2 world) const { return At(s, Vec3(world, 0)); }
};

}  // namespace engine::testing
