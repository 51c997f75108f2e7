/*
 * Checks the camera's mappings against positions worked out by hand, and by sending points to the
 * screen and back. Most tests repeat over several screen shapes, each with a fresh Runtime whose
 * Screen size is set before any mapping is asked for. The cameras mostly stand at z = -10, so the
 * z = 0 plane lies ten units ahead. The last test covers how the main camera is chosen.
 */
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/window/Screen.h"

using namespace engine;

namespace {

struct Shape {
    const char* name;
    int w, h;
};
// Wide, wider and nearly square, so that a mix-up of width and height or a fixed aspect shows.
const Shape kShapes[] = {{"16:9", 1280, 720}, {"2:1", 1440, 720}, {"4:3", 1024, 768}};

void ExpectNear(const Vec3& a, const Vec3& b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Leaves the object untagged, which the main camera test needs for its fallback case.
Camera* MakeCamera(Runtime& rt, Vec3 at, float size) {
    SceneObject* o = rt.CreateObject("cam");
    o->transform().SetPosition(at);
    auto* c = o->AddComponent<Camera>();
    c->orthographicSize = size;
    return c;
}

TEST(CameraOrthographic, ScreenCornersAndCentreMapToTheViewAtDepthZero) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        rt.Service<Screen>().SetSize(s.w, s.h);
        Camera* cam = MakeCamera(rt, {3, -2, -10}, 5);
        const float aspect = static_cast<float>(s.w) / s.h;
        EXPECT_FLOAT_EQ(cam->aspect(), aspect);
        // Half the width in world units: at 1440x720 the aspect is 2, so the view reaches 10 to
        // each side of x = 3.
        const float halfW = 5 * aspect;
        // Bottom-left origin, y up: pixel (0, 0) is the bottom-left corner of the view.
        ExpectNear(cam->ScreenToWorldPoint({0, 0}), {3 - halfW, -7, 0});
        ExpectNear(cam->ScreenToWorldPoint({float(s.w), float(s.h)}), {3 + halfW, 3, 0});
        ExpectNear(cam->ScreenToWorldPoint({0, float(s.h)}), {3 - halfW, 3, 0});
        ExpectNear(cam->ScreenToWorldPoint({s.w / 2.0f, s.h / 2.0f}), {3, -2, 0});
        // The bottom-right corner of the view; the third value is the depth from z = -10 to 0.
        ExpectNear(cam->WorldToViewportPoint({3 + halfW, -7, 0}), {1, 0, 10});
        // Depth moves nothing sideways in an orthographic view: a point at z = 4 stays centred and
        // only reports 10 + 4 = 14.
        ExpectNear(cam->WorldToScreenPoint({3, -2, 4}), {s.w / 2.0f, s.h / 2.0f, 14});
    }
}

// The points are off centre and partly negative, so a wrong sign or a lost camera offset cannot
// cancel out. All lie at z = 0, the one plane the way back can return.
TEST(CameraOrthographic, WorldToScreenAndBackIsTheSamePointAtEveryShape) {
    const Vec3 points[] = {{0, 0, 0}, {1.5f, -3.25f, 0}, {-7, 4.9f, 0}, {12, 0.1f, 0}};
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        rt.Service<Screen>().SetSize(s.w, s.h);
        Camera* cam = MakeCamera(rt, {-1, 0.5f, -10}, 6.5f);
        for (const Vec3& p : points) {
            const Vec3 screen = cam->WorldToScreenPoint(p);
            ExpectNear(cam->ScreenToWorldPoint({screen.x, screen.y}), p);
            const Vec3 vp = cam->WorldToViewportPoint(p);
            EXPECT_NEAR(vp.x * s.w, screen.x, 1e-2f);
            EXPECT_NEAR(vp.y * s.h, screen.y, 1e-2f);
            ExpectNear(cam->ViewportToWorldPoint({vp.x, vp.y}), p);
        }
    }
}

TEST(CameraOrthographic, SizeIsHalfTheViewHeightWhateverTheWidth) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        rt.Service<Screen>().SetSize(s.w, s.h);
        Camera* cam = MakeCamera(rt, {0, 0, -10}, 7.8f);
        const Vec3 top = cam->ViewportToWorldPoint({0.5f, 1});
        const Vec3 right = cam->ViewportToWorldPoint({1, 0.5f});
        EXPECT_NEAR(top.y, 7.8f, 1e-4f);
        // Only the width follows the shape: at 2:1 the right edge is at 15.6 while the top stays
        // at 7.8.
        EXPECT_NEAR(right.x, 7.8f * s.w / s.h, 1e-3f);
    }
}

TEST(CameraOrthographic, TurnedCameraTurnsTheMapping) {
    Runtime rt;
    rt.Service<Screen>().SetSize(1280, 720);
    Camera* cam = MakeCamera(rt, {0, 0, -10}, 5);
    cam->transform().SetEulerAngles({0, 0, 90});  // the view's right is the world's up
    // The middle of the right edge, normally at x = 8.89, must now land that far up the y axis.
    const Vec3 p = cam->ScreenToWorldPoint({1280, 360});
    EXPECT_NEAR(p.x, 0, 1e-3f);
    EXPECT_NEAR(p.y, 5 * 1280.0f / 720, 1e-3f);
}

TEST(CameraPerspective, PixelsMeetTheDepthZeroPlaneAndComeBack) {
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        Runtime rt;
        rt.Service<Screen>().SetSize(s.w, s.h);
        Camera* cam = MakeCamera(rt, {2, 1, -10}, 5);
        cam->orthographic = false;
        cam->fieldOfView = 90;
        ExpectNear(cam->ScreenToWorldPoint({s.w / 2.0f, s.h / 2.0f}), {2, 1, 0});
        // 90 degrees: the top edge at 10 units away is 10 units up.
        ExpectNear(cam->ViewportToWorldPoint({0.5f, 1}), {2, 11, 0});
        const Vec3 far{5, -3, 10};  // farther points come nearer the centre
        const Vec3 vp = cam->WorldToViewportPoint(far);
        // The point is 4 below the camera and 20 away, where the half-height is 20, which gives
        // 0.5 - 0.1 = 0.4.
        EXPECT_NEAR(vp.y, 0.5f + (-4.0f / 20) * 0.5f, 1e-4f);
        EXPECT_NEAR(vp.z, 20, 1e-4f);
        const Vec3 onPlane{-3, 2.5f, 0};
        const Vec3 sp = cam->WorldToScreenPoint(onPlane);
        // The way back works here because the point is on the z = 0 plane; the far one would land
        // elsewhere.
        ExpectNear(cam->ScreenToWorldPoint({sp.x, sp.y}), onPlane);
    }
}

// main() takes no Runtime, so this relies on rt being the current one.
TEST(CameraMain, PrefersTheTaggedEnabledCamera) {
    Runtime rt;
    Camera* a = MakeCamera(rt, {0, 0, -10}, 5);
    Camera* b = MakeCamera(rt, {0, 0, -10}, 5);
    EXPECT_EQ(Camera::main(), a) << "the first one when none is tagged";
    b->object().tag = "MainCamera";
    EXPECT_EQ(Camera::main(), b);
    // The tag stays on b, so this shows that a disabled camera is passed over even when tagged.
    b->SetEnabled(false);
    EXPECT_EQ(Camera::main(), a);
}

}  // namespace
