/*
 * Checks how a UI rectangle follows from anchors, pivot, size delta and anchored position at
 * several screen shapes, and how a horizontal layout group places its children. A test builds a
 * small UI world, adds objects under its canvas and compares rect(), measured from the object's
 * own pivot, with the transform's local position, measured from the parent's pivot. Tests that
 * move a transform or camera, resize the screen or lay out children run a step before reading the
 * outcome.
 */
#include "engine/ui/RectTransform.h"

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/UiTestSupport.h"

using namespace engine;
using namespace engine::ui;
using engine::ui::testing::UiWorld;

namespace {

struct ScreenShape {
    const char* name;
    int w, h;
    float canvasWidth;  // UI units: 1080 x aspect
};
const ScreenShape kShapes[] = {
    {"2:1 phone", 2160, 1080, 2160},
    {"16:9", 1280, 720, 1920},
    {"4:3 tablet", 1024, 768, 1440},
};

RectTransform* Rt(SceneObject* o) {
    return o->GetComponent<RectTransform>();
}

TEST(RectTransform, CanvasKeepsTheReferenceHeightAndWidensWithTheScreen) {
    for (const ScreenShape& s : kShapes) {
        SCOPED_TRACE(s.name);
        UiWorld w(s.w, s.h);
        const UiRect r = Rt(&w.canvas->object())->rect();
        EXPECT_FLOAT_EQ(r.width, s.canvasWidth);
        EXPECT_FLOAT_EQ(r.height, 1080);
        // The canvas has its pivot at the centre, so its edges lie half a size to either side: at
        // 16:9, x runs from -960 to 960 and y from -540 to 540.
        EXPECT_FLOAT_EQ(r.xMin(), -s.canvasWidth / 2);
        EXPECT_FLOAT_EQ(r.yMax(), 540);
        EXPECT_FLOAT_EQ(w.canvas->scaleFactor(), s.h / 1080.0f);
        // Camera size 5: ten world units over 1080 UI units.
        EXPECT_FLOAT_EQ(w.canvas->worldScale(), 10.0f / 1080.0f);
    }
}

TEST(RectTransform, EdgesFollowAnchorsPivotAndSizeAtEveryScreenShape) {
    for (const ScreenShape& s : kShapes) {
        SCOPED_TRACE(s.name);
        UiWorld w(s.w, s.h);
        const float W = s.canvasWidth;
        // Stretched over the whole canvas minus a margin: size follows the screen.
        SceneObject* band = CreateUiObject(w.rt, "band", &w.canvas->object());
        Rt(band)->SetAnchors({0, 0}, {1, 1});
        Rt(band)->SetSizeDelta({-100, -80});
        // Size is the anchor span times the parent's size, plus the size delta: the height is 1 x
        // 1080 - 80 = 1000.
        EXPECT_FLOAT_EQ(Rt(band)->rect().width, W - 100);
        EXPECT_FLOAT_EQ(Rt(band)->rect().height, 1000);
        EXPECT_FLOAT_EQ(band->transform().localPosition().x, 0);

        // Top-left corner badge: pivot at its own top-left, 20 in and 30 down from the corner.
        SceneObject* badge = CreateUiObject(w.rt, "badge", &w.canvas->object(), {200, 100});
        Rt(badge)->SetAnchors({0, 1}, {0, 1});
        Rt(badge)->SetPivot({0, 1});
        Rt(badge)->SetAnchoredPosition({20, -30});
        // With the pivot at the top left, x runs from 0 to 200 and y from -100 to 0, wherever the
        // badge stands on the canvas.
        const UiRect b = Rt(badge)->rect();
        EXPECT_FLOAT_EQ(b.xMin(), 0);
        EXPECT_FLOAT_EQ(b.xMax(), 200);
        EXPECT_FLOAT_EQ(b.yMin(), -100);
        EXPECT_FLOAT_EQ(b.yMax(), 0);
        EXPECT_FLOAT_EQ(badge->transform().localPosition().x, -W / 2 + 20);
        EXPECT_FLOAT_EQ(badge->transform().localPosition().y, 540 - 30);

        // A bottom strip anchored across the width, pivot at its bottom centre: centre and edges.
        SceneObject* strip = CreateUiObject(w.rt, "strip", &w.canvas->object());
        Rt(strip)->SetAnchors({0.25f, 0}, {0.75f, 0});
        Rt(strip)->SetPivot({0.5f, 0});
        Rt(strip)->SetSizeDelta({40, 120});
        Rt(strip)->SetAnchoredPosition({0, 10});
        const UiRect r = Rt(strip)->rect();
        // The anchors span half the canvas, so a 1920 unit canvas gives 960 + 40 = 1000.
        EXPECT_FLOAT_EQ(r.width, W / 2 + 40);
        EXPECT_FLOAT_EQ(r.yMin(), 0);
        EXPECT_FLOAT_EQ(r.yMax(), 120);
        EXPECT_FLOAT_EQ(r.center().x, 0);
        EXPECT_FLOAT_EQ(r.center().y, 60);
        EXPECT_FLOAT_EQ(strip->transform().localPosition().y, -540 + 10);

        // A child stretched inside the badge sees the badge's rect as its parent.
        SceneObject* inner = CreateUiObject(w.rt, "inner", badge);
        Rt(inner)->SetAnchors({0, 0}, {1, 0.5f});
        Rt(inner)->SetSizeDelta({0, 0});
        EXPECT_FLOAT_EQ(Rt(inner)->rect().width, 200);
        EXPECT_FLOAT_EQ(Rt(inner)->rect().height, 50);
        // The child fills the lower half of the 200 x 100 badge, y from -100 to -50 below the
        // badge's top-left pivot, so its own centre pivot lands at (100, -75).
        EXPECT_FLOAT_EQ(inner->transform().localPosition().x, 100);
        EXPECT_FLOAT_EQ(inner->transform().localPosition().y, -75);
    }
}

TEST(RectTransform, AnchorsToAPointResetThePositionAndWidthKeepsTheHeight) {
    UiWorld w(1024, 768);
    SceneObject* o = CreateUiObject(w.rt, "bar", &w.canvas->object());
    Rt(o)->SetAnchors({0, 0}, {1, 0.5f});
    Rt(o)->SetSizeDelta({-40, 0});
    Rt(o)->SetAnchoredPosition({15, 25});
    Rt(o)->SetAnchorsToPoint({0.5f, 1});
    EXPECT_EQ(Rt(o)->anchoredPosition(), Vec2(0, 0));
    EXPECT_EQ(Rt(o)->anchorMin(), Vec2(0.5f, 1));
    // The canvas is 1440 x 1080 here, so the stretched size was 1440 - 40 = 1400 by 1080 / 2 =
    // 540, and pinning the anchors to a point must not change it.
    EXPECT_FLOAT_EQ(Rt(o)->rect().width, 1400) << "keeps the size it had";
    EXPECT_FLOAT_EQ(Rt(o)->rect().height, 540);
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, 540);

    Rt(o)->SetPivot({0, 0.5f});  // a bar that grows from its start
    // Read after the pivot has moved to the left edge, so shrinking from 1400 to 300 must move the
    // right edge alone.
    const float left = o->transform().localPosition().x;
    Rt(o)->SetWidth(300);
    EXPECT_FLOAT_EQ(Rt(o)->rect().width, 300);
    EXPECT_FLOAT_EQ(Rt(o)->rect().height, 540);
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, left) << "the start stays put";

    // Width with stretched anchors: the size delta takes the difference.
    Rt(o)->SetAnchors({0, 0}, {1, 0});
    Rt(o)->SetWidth(500);
    EXPECT_FLOAT_EQ(Rt(o)->rect().width, 500);
    EXPECT_FLOAT_EQ(Rt(o)->sizeDelta().x, 500 - 1440);
}

TEST(RectTransform, MovingTheTransformMovesTheAnchoredPositionAndSurvivesAScreenChange) {
    UiWorld w(1920, 1080);
    SceneObject* o = CreateUiObject(w.rt, "piece", &w.canvas->object());
    Rt(o)->SetAnchors({1, 0}, {1, 0});  // bottom-right corner
    Rt(o)->SetAnchoredPosition({-100, 100});
    o->transform().SetLocalPosition({860, -400, 0});  // moved by hand (or a tween)
    w.rt.Step();
    // The corner anchor lies at (960, -540) from the canvas centre, so local (860, -400) is (-100,
    // 140) from the anchor.
    EXPECT_EQ(Rt(o)->anchoredPosition(), Vec2(-100, 140));
    w.rt.Service<Screen>().SetSize(1024, 768);
    w.rt.Step();
    // The canvas is now 1440 wide with its right edge at 720, so x becomes 620. Its height is
    // still 1080 units, so y does not change.
    EXPECT_FLOAT_EQ(o->transform().localPosition().x, 720 - 100) << "still 100 in from the right edge";
    EXPECT_FLOAT_EQ(o->transform().localPosition().y, -400);
}

TEST(RectTransform, WorldPointUnderTheFingerIsTheUiObjectsWorldPosition) {
    for (const ScreenShape& s : kShapes) {
        SCOPED_TRACE(s.name);
        UiWorld w(s.w, s.h);
        Image* img = w.MakeImage("target", {-300, 200}, {120, 120});
        w.rt.Step();
        // Where the object is on screen, worked out from UI units alone.
        const float k = w.canvas->scaleFactor();
        // Pixels count from the lower left of the screen and canvas units from the centre, so half
        // the canvas is added before scaling. At 1280 x 720, k is 2/3 and the point is about (440,
        // 493.3).
        const Vec2 pixel{(s.canvasWidth / 2 - 300) * k, (540 + 200) * k};
        const Vec3 finger = w.cam->ScreenToWorldPoint(pixel);
        const Vec3 at = img->transform().position();
        EXPECT_NEAR(finger.x, at.x, 1e-4f);
        EXPECT_NEAR(finger.y, at.y, 1e-4f);
        EXPECT_NEAR(finger.z, at.z, 1e-4f) << "the canvas lies in the z = 0 plane of the usual camera";
        // A distance in UI units is that times the canvas's world scale in the world.
        Image* other = w.MakeImage("other", {0, 200}, {50, 50});
        EXPECT_NEAR(glm::length(other->transform().position() - at), 300 * w.canvas->worldScale(), 1e-4f);
        // And a world point moved to by hand is what the raycast finds under that finger.
        std::vector<RaycastResult> hits;
        EventSystem::RaycastAll(w.rt, pixel, hits);
        // The other image covers x from -25 to 25, clear of the target's -360 to -240, so the
        // target must come first. The assertion ends the test before front() could be called on an
        // empty list.
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front().gameObject.Get(), &img->object());
        EXPECT_NEAR(hits.front().worldPosition.x, at.x, 1e-4f);
    }
}

TEST(RectTransform, CanvasFollowsAMovedCamera) {
    UiWorld w(1280, 720);
    Image* img = w.MakeImage("centre", {0, 0}, {10, 10});
    w.cam->transform().SetPosition({4, -2, -10});
    w.rt.Step();
    EXPECT_NEAR(img->transform().position().x, 4, 1e-5f);
    EXPECT_NEAR(img->transform().position().y, -2, 1e-5f);
}

// ---- layout ------------------------------------------------------------------------------------

TEST(HorizontalLayout, ChildrenSitInSiblingOrderAfterPaddingWithSpacing) {
    struct Case {
        const char* name;
        float padding, spacing;
    };
    const Case cases[] = {{"plain", 0, 0}, {"padded and spaced", 10, 20}, {"wide screen values", -1060, 310}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiWorld w(1920, 1080);
        SceneObject* row = CreateUiObject(w.rt, "row", &w.canvas->object(), {1000, 200});
        auto* g = row->AddComponent<HorizontalLayoutGroup>();
        g->SetPaddingLeft(c.padding);
        g->SetSpacing(c.spacing);
        const float widths[] = {100, 200, 150};
        std::vector<SceneObject*> kids;
        for (int i = 0; i < 3; ++i) {
            kids.push_back(CreateUiObject(w.rt, "kid" + std::to_string(i), row, {widths[i], 80}));
            Rt(kids.back())->SetPivot({i == 1 ? 0.0f : 0.5f, 0.5f});  // pivots must not matter
        }
        w.rt.Step();
        // The row is 1000 wide with a centre pivot, so it starts at -500. Padding 10 and spacing
        // 20 give left edges of -490, -370 and -150; a padding of -1060 starts outside the row, at
        // -1560.
        float left = -500 + c.padding;
        for (int i = 0; i < 3; ++i) {
            // Local position plus xMin is the left edge whatever the pivot, so one running sum
            // serves all three children.
            const float edge = kids[i]->transform().localPosition().x + Rt(kids[i])->rect().xMin();
            EXPECT_FLOAT_EQ(edge, left) << "child " << i;
            EXPECT_FLOAT_EQ(kids[i]->transform().localPosition().y, 0);
            left += widths[i] + c.spacing;
        }
    }
}

TEST(HorizontalLayout, ReorderedAndHiddenChildrenAreLaidOutAgainWhenMarked) {
    UiWorld w(1920, 1080);
    SceneObject* row = CreateUiObject(w.rt, "row", &w.canvas->object(), {1000, 200});
    auto* g = row->AddComponent<HorizontalLayoutGroup>();
    g->SetSpacing(10);
    SceneObject* a = CreateUiObject(w.rt, "a", row, {100, 50});
    SceneObject* b = CreateUiObject(w.rt, "b", row, {100, 50});
    SceneObject* c = CreateUiObject(w.rt, "c", row, {100, 50});
    w.rt.Step();
    // Child a takes -500 to -400, b starts 10 later at -390, and its centre is 50 further on, at
    // -340.
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -500 + 110 + 50);
    c->SetAsFirstSibling();
    g->MarkForRebuild();
    w.rt.Step();
    EXPECT_FLOAT_EQ(c->transform().localPosition().x, -450);
    EXPECT_FLOAT_EQ(a->transform().localPosition().x, -450 + 110);
    a->SetActive(false);
    // No mark is set before this step: the test expects hiding a child to bring a new layout by
    // itself, moving b from -230 to -340.
    w.rt.Step();
    EXPECT_FLOAT_EQ(b->transform().localPosition().x, -450 + 110) << "an inactive child takes no place";
}

}  // namespace
