/*
 * Checks how a camera trails a target: the fixture puts both camera components on one object, and
 * the position tests move the player, advance frames and compare where the camera ends up. With
 * the offset (1, 2, -10) the expected place is the player's position plus that offset. The lens
 * test only reads the setting back, without running a frame.
 */
#include "engine/render/FollowCamera.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"

using namespace engine;

namespace {

struct FollowTest : ::testing::Test {
    Runtime rt;
    SceneObject* player = rt.CreateObject("player");
    SceneObject* camObj = rt.CreateObject("camera");
    FollowCamera* follow = nullptr;
    void SetUp() override {
        camObj->AddComponent<Camera>();
        follow = camObj->AddComponent<FollowCamera>();
        follow->offset = {1, 2, -10};
    }
};

TEST_F(FollowTest, RigidFollowKeepsTheOffsetFromTheTarget) {
    follow->Follow(player);
    player->transform().SetPosition({5, -1, 0});
    rt.Step();
    EXPECT_EQ(camObj->transform().position(), Vec3(6, 1, -10));
}

TEST_F(FollowTest, DampedFollowClosesTheGapGraduallyAndArrives) {
    follow->damping = 0.5f;
    follow->Follow(player);
    player->transform().SetPosition({10, 0, 0});
    rt.Step();
    const float first = camObj->transform().position().x;
    // The goal is x = 10 + 1 = 11, so one frame must move the camera, yet by less than half the
    // gap, 5.5.
    EXPECT_GT(first, 0);
    EXPECT_LT(first, 11 * 0.5f);
    rt.RunSeconds(0.5);
    const float half = camObj->transform().position().x;
    EXPECT_GT(half, 11 * 0.9f) << "most of the gap is closed after the damping time";
    rt.RunSeconds(3);
    EXPECT_NEAR(camObj->transform().position().x, 11, 1e-3f);
}

TEST_F(FollowTest, WithoutATargetTheCameraStaysPut) {
    follow->Follow(player);
    player->transform().SetPosition({3, 3, 0});
    rt.Step();
    follow->ClearTarget();
    player->transform().SetPosition({-8, 0, 0});
    rt.RunFrames(5);
    EXPECT_EQ(camObj->transform().position(), Vec3(4, 5, -10));
    follow->Follow(player);
    rt.Step();
    rt.Destroy(player);
    rt.RunFrames(5);
    // This is the place reached before the player was destroyed: -8 + 1 = -7 and 0 + 2 = 2.
    EXPECT_EQ(camObj->transform().position(), Vec3(-7, 2, -10)) << "a destroyed target is like none";
}

TEST_F(FollowTest, LensSetsAPerspectiveFieldOfView) {
    follow->SetFieldOfView(80);
    EXPECT_FALSE(camObj->GetComponent<Camera>()->orthographic);
    EXPECT_EQ(follow->fieldOfView(), 80);
}

}  // namespace
