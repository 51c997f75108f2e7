#pragma once
// Shared by the effects tests: the offscreen drawing fixture (320 x 180, 18 pixels per world unit
// through an orthographic camera of size 5 at z = -10) with plain squares, and a circle picture.
#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Pixels.h"

namespace engine::testing {

// A white disc filling its 100 x 100 picture.
inline const char* const kCircleSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100"><circle cx="50" cy="50" r="50" fill="#fff"/></svg>)";

struct DrawFixture : OffscreenDrawTest {
    SpriteRenderer* Square(const std::string& name, Vec3 at, Uint32 argb, float side = 1, int order = 0) {
        SceneObject* o = rt.CreateObject(name);
        o->transform().SetPosition(at);
        auto* r = o->AddComponent<SpriteRenderer>();
        r->SetSprite(Solid(8, 8, argb, 8 / side));
        r->sortingOrder = order;
        return r;
    }
};

}  // namespace engine::testing
