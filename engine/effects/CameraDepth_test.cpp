// A perspective camera that follows a target draws the target at the centre of the view, and
// stays put (the target drifting off centre) once told to stop following.
#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"
#include "engine/render/FollowCamera.h"

using namespace engine;
using namespace engine::testing;

namespace {

struct FollowDraw : DrawFixture {};

TEST_F(FollowDraw, APerspectiveFollowCameraKeepsItsTargetInTheMiddleUntilCleared) {
    auto* follow = cam->object().AddComponent<FollowCamera>();
    follow->SetFieldOfView(80);
    follow->offset = {0, 0, -10};
    SpriteRenderer* target = Square("target", {0, 0, 0}, 0xffff0000, 1);
    follow->Follow(&target->object());
    for (Vec3 at : {Vec3(5, 2, 0), Vec3(-30, 7, 4), Vec3(12, -3, 20)}) {
        SCOPED_TRACE(at.x);
        target->transform().SetPosition(at);
        SurfacePtr pic = Draw();
        EXPECT_EQ(At(pic.get(), at), kRed);
        const Vec3 v = cam->WorldToViewportPoint(at);
        EXPECT_NEAR(v.x, 0.5f, 1e-4f);
        EXPECT_NEAR(v.y, 0.5f, 1e-4f);
        EXPECT_NEAR(v.z, 10, 1e-4f);
    }
    EXPECT_FALSE(cam->orthographic);
    EXPECT_EQ(cam->fieldOfView, 80);
    follow->ClearTarget();
    const Vec3 stays = cam->transform().position();
    target->transform().SetPosition({14, -1, 20});
    SurfacePtr pic = Draw();
    EXPECT_EQ(cam->transform().position(), stays);
    EXPECT_GT(cam->WorldToViewportPoint({14, -1, 20}).x, 0.55f) << "the target moved off centre";
    EXPECT_EQ(At(pic.get(), Vec3(14, -1, 20)), kRed) << "and is drawn where it went";
}

}  // namespace
