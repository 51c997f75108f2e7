// The drag protocol as draggable pieces see it.
#include "play/grab/Grabber.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Shape2D.h"
#include "play/testing/PlayTestScene.h"

using namespace engine;
using namespace play;
using play::testing::ScreenOf;
using play::testing::UiToScreen;

namespace {

// Counts the calls it receives so tests can check the drag protocol by number, while `active` lets
// them make the piece refuse a pick or stop being carried midway.
struct Piece final : Cloneable<Piece>, IGrababble {
    bool active = true;
    int grabs = 0, releases = 0;
    bool isActive() override { return active; }
    void OnGrabb() override { ++grabs; }
    void OnRelease() override { ++releases; }
};

struct DragTest : ::testing::Test {
    Runtime rt;
    SceneObject* canvas = nullptr;
    Grabber* grabber = nullptr;
    ScriptedInput& in() { return rt.Service<InputSystem>().Scripted(); }

    void SetUp() override {
        SceneRegistry::Register("GrabberTest", [this](Runtime& r) {
            play::testing::AddCamera(r);
            canvas = play::testing::AddCanvas(r);
            grabber = r.CreateObject("Grabber")->AddComponent<Grabber>();
        });
        ASSERT_TRUE(rt.LoadSceneNow("GrabberTest"));
        rt.Step();
    }
    // A 200 x 200 UI piece at a UI point; later siblings are drawn in front.
    Piece* AddPiece(const std::string& name, Vec2 at) {
        // A piece 200 units wide reaches 100 units to each side of its point; the pointer
        // positions in the tests rely on that.
        SceneObject* o = ui::CreateUiObject(rt, name, canvas, {200, 200});
        o->GetComponent<ui::RectTransform>()->SetAnchoredPosition(at);
        o->AddComponent<ui::Image>();
        auto* p = o->AddComponent<Piece>();
        rt.Step();
        return p;
    }
    void Frames(int n) { rt.RunFrames(n); }
};

TEST_F(DragTest, TapOnAPieceGrabsThenReleasesOnceWithoutMovingIt) {
    Piece* p = AddPiece("P", {0, 0});
    const Vec3 before = p->transform().position();
    // The tap lands 30 and 20 units off the centre, about 0.28 and 0.19 world units at 108 to the
    // unit. Grabber subtracts the gap it stored at pick-up, so without that offset the piece would
    // jump by as much.
    in().Tap(UiToScreen({30, 20}));
    Frames(3);
    EXPECT_GE(p->grabs, 1);
    EXPECT_EQ(p->releases, 1);
    const Vec3 after = p->transform().position();
    EXPECT_NEAR(after.x, before.x, 1e-4f);
    EXPECT_NEAR(after.y, before.y, 1e-4f);
    EXPECT_EQ(grabber->heldObject(), nullptr);
    Frames(10);
    EXPECT_EQ(p->releases, 1) << "nothing more after the drag";
}

TEST_F(DragTest, CarriedPieceFollowsTheFingerByItsOffsetAndKeepsItsZ) {
    Piece* p = AddPiece("P", {0, 0});
    Vec3 start = p->transform().position();
    // The pointer's world point has z = 0, so the stored offset is 0 - 0.7 = -0.7 and carrying
    // gives 0 - (-0.7) = 0.7. The depth survives because it is part of the offset.
    start.z = 0.7f;
    p->transform().SetPosition(start);
    in().Down(UiToScreen({40, -30}));
    Frames(2);
    in().Move(UiToScreen({40 + 216, -30 + 108}));  // +2 world units across, +1 up
    Frames(2);
    const Vec3 now = p->transform().position();
    EXPECT_NEAR(now.x - start.x, 2.0f, 1e-3f);
    EXPECT_NEAR(now.y - start.y, 1.0f, 1e-3f);
    EXPECT_NEAR(now.z, 0.7f, 1e-5f);
    // Two frames before the move and two after it make four; the pick-up frame counts because
    // picking, taking the offset and carrying happen in the same OnFrame.
    EXPECT_EQ(p->grabs, 4) << "one OnGrabb per held frame from the pick-up on";
}

TEST_F(DragTest, FingerSlidingOntoAPiecePicksItAsItEnters) {
    Piece* p = AddPiece("P", {0, 0});
    in().Down(UiToScreen({-500, 0}));
    Frames(3);
    EXPECT_EQ(grabber->heldObject(), nullptr);
    EXPECT_EQ(p->grabs, 0);
    in().Move(UiToScreen({-50, 0}));
    Frames(1);
    EXPECT_EQ(grabber->heldObject(), &p->object());
    EXPECT_EQ(p->grabs, 1);
    in().Up(UiToScreen({-50, 0}));
    Frames(2);
    EXPECT_EQ(p->releases, 1);
}

// Each case overlaps two pieces, Back over x -100 to 100 and Front over -60 to 140, and presses at
// 20, inside both, so the stacking and the flags alone decide the result.
TEST_F(DragTest, FrontMostDraggableDecidesAnInactiveOneShieldsAndABlockingBackdropEndsThePick) {
    enum class Cover { None, Plain, Blocking, BlockingUnderFront };
    struct Case {
        bool frontActive;
        bool frontEnabled;  // the component's own flag: it carries the contract either way
        Cover cover;        // a picture without the contract over both, or a panel's backdrop
        const char* expected;
    };
    for (const Case c :
         {Case{true, true, Cover::None, "Front"}, Case{false, true, Cover::None, nullptr},
          Case{true, true, Cover::Plain, "Front"}, Case{false, true, Cover::Plain, nullptr},
          Case{true, false, Cover::None, "Front"}, Case{false, false, Cover::None, nullptr},
          Case{true, true, Cover::Blocking, nullptr}, Case{true, true, Cover::BlockingUnderFront, "Front"}}) {
        SCOPED_TRACE(::testing::Message() << "front active " << c.frontActive << ", enabled "
                                          << c.frontEnabled << ", cover " << static_cast<int>(c.cover));
        // Siblings created later are in front, so the moment of this call sets the cover's depth:
        // before Front it covers Back alone, after Front it covers both. Its 400 units span -200
        // to 200, over the pressed point.
        auto addCover = [&](bool blocks) {
            SceneObject* cover = ui::CreateUiObject(rt, "Cover", canvas, {400, 400});
            cover->AddComponent<ui::Image>()->blocksTouches = blocks;
            rt.Step();
        };
        Piece* back = AddPiece("Back", {0, 0});
        if (c.cover == Cover::BlockingUnderFront) addCover(true);
        Piece* front = AddPiece("Front", {40, 0});
        front->active = c.frontActive;
        front->SetEnabled(c.frontEnabled);
        if (c.cover == Cover::Plain || c.cover == Cover::Blocking) addCover(c.cover == Cover::Blocking);
        in().Down(UiToScreen({20, 0}));
        Frames(2);
        SceneObject* held = grabber->heldObject();
        if (c.expected) {
            ASSERT_NE(held, nullptr);
            EXPECT_EQ(held->name, c.expected);
        } else {
            EXPECT_EQ(held, nullptr);
            EXPECT_EQ(back->grabs, 0) << "hits behind an inactive piece or a backdrop are not considered";
            EXPECT_EQ(front->grabs, 0);
        }
        // The finger is lifted and the hold ended before the objects go, so the next case starts
        // with a fresh press.
        in().Up(UiToScreen({20, 0}));
        Frames(2);
        for (int i = canvas->childCount() - 1; i >= 0; --i) rt.Destroy(canvas->GetChild(i));
        rt.Step();
    }
}

// The ball carries the contract and lies under the finger, but a blocker among the UI hits makes
// the pick skip the physics search altogether.
TEST_F(DragTest, ABlockingBackdropCoversTheWorldsColliders) {
    SceneObject* o = rt.CreateObject("Ball");
    o->transform().SetPosition({0, 0, 0});
    o->AddComponent<CircleShape2D>()->radius = 0.5f;
    auto* p = o->AddComponent<Piece>();
    SceneObject* cover = ui::CreateUiObject(rt, "Backdrop", canvas, {400, 400});
    auto* img = cover->AddComponent<ui::Image>();
    img->blocksTouches = true;
    rt.Step();
    in().Down(ScreenOf(*o));
    Frames(2);
    EXPECT_EQ(grabber->heldObject(), nullptr);
    EXPECT_EQ(p->grabs, 0);
    // The first press ends here, so the last check rests on a new press rather than on the
    // held-frame retry.
    in().Up(ScreenOf(*o));
    Frames(2);
    img->raycastTarget = false;  // a backdrop fading out lets the touches through again
    in().Down(ScreenOf(*o));
    Frames(2);
    EXPECT_EQ(grabber->heldObject(), o);
}

TEST_F(DragTest, PieceTurningInactiveMidDragStopsStillGetsItsReleaseAndResumesWithoutAJump) {
    Piece* p = AddPiece("P", {0, 0});
    in().Down(UiToScreen({0, 0}));
    Frames(2);
    in().Move(UiToScreen({108, 0}));  // +1 world unit
    Frames(1);
    const float x1 = p->transform().position().x;
    // With the piece at 1 and the finger moving on to 2, each held frame takes the offset again (2
    // - 1 = 1) and then drops `grabbing`, because the piece is inactive. Once active it is placed
    // at 2 - 1 = 1, where it already stands, and a finger at 3 then brings it to 2. An offset kept
    // from the first pick-up would make it leap to the finger.
    p->active = false;
    in().Move(UiToScreen({216, 0}));
    Frames(2);
    EXPECT_FLOAT_EQ(p->transform().position().x, x1) << "stays where it is";
    EXPECT_FALSE(grabber->isGrabbing());
    EXPECT_EQ(grabber->heldObject(), &p->object()) << "still held";

    p->active = true;  // finger still down: it resumes from where it stands
    Frames(1);
    EXPECT_NEAR(p->transform().position().x, x1, 1e-4f);
    in().Move(UiToScreen({324, 0}));
    Frames(1);
    EXPECT_NEAR(p->transform().position().x, x1 + 1, 1e-3f);

    p->active = false;
    Frames(1);
    // Release looks at the held object, not at `grabbing` or isActive, so OnRelease still arrives
    // after the carry has stopped.
    in().Up(UiToScreen({324, 0}));
    Frames(2);
    EXPECT_EQ(p->releases, 1) << "released once, inactive as it is";
}

TEST_F(DragTest, DestroyedHeldPieceIsForgottenAndTheFingerCanTakeAnother) {
    Piece* a = AddPiece("A", {-300, 0});
    Piece* b = AddPiece("B", {300, 0});
    int releasesOfA = 0;
    in().Down(UiToScreen({-300, 0}));
    Frames(2);
    ASSERT_EQ(grabber->heldObject(), &a->object());
    // Copied while the piece still exists; `a` must not be read once the destroyed object is gone.
    releasesOfA = a->releases;
    rt.Destroy(&a->object());
    Frames(2);
    EXPECT_EQ(grabber->heldObject(), nullptr);
    EXPECT_EQ(releasesOfA, 0);
    in().Move(UiToScreen({300, 0}));
    Frames(1);
    EXPECT_EQ(grabber->heldObject(), &b->object()) << "the pick is retried while the finger stays down";
    const float bx = b->transform().position().x;
    Frames(1);
    EXPECT_NEAR(b->transform().position().x, bx, 1e-4f) << "a fresh offset: no jump";
    in().Up(UiToScreen({300, 0}));
    Frames(2);
    EXPECT_EQ(b->releases, 1);
}

// No UI picture lies under the finger here, so the pick rests on the physics shapes. Piece is
// found because it sits on the same object as the circle.
TEST_F(DragTest, SpritesWithTouchCollidersArePickedToo) {
    SceneObject* o = rt.CreateObject("Ball");
    o->transform().SetPosition({2, 1, 0});
    o->AddComponent<CircleShape2D>()->radius = 0.5f;
    auto* p = o->AddComponent<Piece>();
    rt.Step();
    in().Down(ScreenOf(*o));
    Frames(2);
    EXPECT_EQ(grabber->heldObject(), o);
    EXPECT_GE(p->grabs, 1);
}

}  // namespace
