// Line renderers: points set and grown at run time, widths, colours and materials, alignment.
#include "engine/effects/LineRenderer.h"

#include <gtest/gtest.h>

#include "engine/effects/EffectsTestKit.h"

using namespace engine;
using namespace engine::testing;

namespace {

// A red line that starts without points, so each test sets its own; red stands out against the
// black background.
struct LineTest : DrawFixture {
    LineRenderer* line = nullptr;
    void SetUp() override {
        DrawFixture::SetUp();
        line = rt.CreateObject("line")->AddComponent<LineRenderer>();
        line->SetColor({1, 0, 0, 1});
    }
};

TEST_F(LineTest, GrowingKeepsThePointsAndNewOnesStartOnTheLast) {
    line->SetPositionCount(2);
    line->SetPosition(0, {-4, 0, 0});
    line->SetPosition(1, {0, 0, 0});
    // Points 1 and 2 now coincide at the origin. Their directions still differ, as each is taken
    // from the neighbours on both sides: (4,0,0) at point 1 and, once point 3 is set, (0,3,5) at
    // point 2.
    line->SetPositionCount(4);
    EXPECT_EQ(line->GetPosition(1), Vec3(0, 0, 0));
    EXPECT_EQ(line->GetPosition(3), Vec3(0, 0, 0));
    line->SetPosition(3, {0, 3, 5});
    line->SetPosition(9, {1, 1, 1});  // beyond the count: ignored
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_EQ(line->GetPosition(9), Vec3(0, 0, 0));
    line->startWidth = 0.5f;
    SurfacePtr pic = Draw();
    EXPECT_EQ(At(pic.get(), Vec2(-2, 0)), kRed);
    // Halfway from (0,0,0) to (0,3,5), so the probe needs the right depth as well as the right
    // height.
    EXPECT_EQ(At(pic.get(), Vec3(0, 1.5f, 2.5f)), kRed) << "the segment going up and away, at z 5";
    EXPECT_EQ(At(pic.get(), Vec2(-2, 0.6f)), kBlack) << "half a width is 0.25";
    line->SetPositionCount(1);
    EXPECT_FALSE(line->ShouldDraw()) << "one point draws nothing";
    line->SetPositionCount(-3);
    EXPECT_EQ(line->positionCount(), 0);
}

TEST_F(LineTest, WidthRunsFromStartToEndAndANegativeEndFollowsTheStart) {
    line->SetPositions({{-4, 0, 0}, {4, 0, 0}});
    struct Case {
        float start, end;
        float atLeft, atRight;  // expected widths near the ends
    };
    // For 2 to 0.2 the width at a tenth of the way is 1.8 + 0.02 = 1.82, and at nine tenths 0.2 +
    // 0.18 = 0.38.
    for (Case c :
         {Case{0.05f, -1, 0.05f, 0.05f}, Case{2, 0.2f, 2 * 0.9f + 0.2f * 0.1f, 2 * 0.1f + 0.2f * 0.9f}}) {
        line->SetWidth(c.start, c.end);
        const auto corners = line->StripCorners(*cam);
        ASSERT_EQ(corners.size(), 4u);
        // Corners 0 and 1 straddle the first point, 2 and 3 the last, so each distance is the full
        // width there.
        EXPECT_NEAR(glm::length(corners[0] - corners[1]), c.start, 1e-5f);
        EXPECT_NEAR(glm::length(corners[2] - corners[3]), c.end < 0 ? c.start : c.end, 1e-5f);
        EXPECT_NEAR(line->widthAt(0.1f), c.atLeft, 1e-5f);
        EXPECT_NEAR(line->widthAt(0.9f), c.atRight, 1e-5f);
    }
}

TEST_F(LineTest, AlignedToTheTransformsZALineTurnedEdgeOnVanishesButAViewLineDoesNot) {
    // The points are in world space by default, so turning the transform below moves none of them;
    // it can only change the normal of the strip.
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->startWidth = 1;
    line->transform().SetEulerAngles({90, 0, 0});  // the transform's Z now points down
    line->alignment = LineAlignment::View;
    SurfacePtr view = Draw();
    EXPECT_EQ(At(view.get(), Vec2(0, 0.4f)), kRed) << "faces the camera whatever the transform";
    line->alignment = LineAlignment::TransformZ;
    SurfacePtr edge = Draw();
    // With the normal at (0,-1,0) the side vector becomes (0,0,1), straight along the view, and
    // the strip has no height on screen.
    EXPECT_EQ(At(edge.get(), Vec2(0, 0.4f)), kBlack) << "lies in the plane the camera looks along";
    line->transform().SetEulerAngles({0, 0, 0});
    SurfacePtr flat = Draw();
    EXPECT_EQ(At(flat.get(), Vec2(0, 0.4f)), kRed);
}

TEST_F(LineTest, ColourTimesTheMaterialsTintAndDisabledLinesAreNotDrawn) {
    line->SetPositions({{-3, 0, 0}, {3, 0, 0}});
    line->startWidth = 1;
    // White replaces the fixture's red because red times the blue tint would be black, the same as
    // the background.
    line->SetColor({1, 1, 1, 1});
    auto m = std::make_shared<Material>();
    m->SetColor({0, 0, 1, 1});
    line->material.Set(m);
    SurfacePtr blue = Draw();
    EXPECT_EQ(At(blue.get(), Vec2(0, 0)), kBlue);
    line->SetEnabled(false);
    SurfacePtr none = Draw();
    EXPECT_EQ(At(none.get(), Vec2(0, 0)), kBlack);
}

}  // namespace
