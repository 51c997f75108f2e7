// The sorting games' shared pieces: the fall that the finger ends, the lift measured from a kept
// rest height, the staggered drop-in, the shadow steps and the sparkle that restarts.
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "play/grab/Grabber.h"
#include "play/sorting/DropIn.h"
#include "play/sorting/SortPiece.h"
#include "play/testing/PlayTestScene.h"

using namespace engine;
using namespace play::sorting;
using play::testing::WorldToScreen;

namespace {

// A piece that counts its hook calls, so the tests can tell one pick-up from many held frames. It
// lifts its picture by 50 on a pick-up, puts it back on a let-go and glides home whenever it is
// active and not held.
struct TestPiece final : Cloneable<TestPiece, SortPiece> {
    int pickUps = 0, holds = 0, letGoes = 0;
    bool drift = true;

  protected:
    void OnPickUp() override {
        ++pickUps;
        MovePicture(50, 1.1f, 0.2f);
    }
    void OnHeld() override { ++holds; }
    void OnLetGo() override {
        ++letGoes;
        MovePicture(0, 1, 0.2f);
    }
    // The glide uses a fixed 1/60 s per frame. An inactive piece does not glide, so a test can
    // leave its height to the fall alone.
    void OnFrame() override {
        if (active && !grabbed && drift) DriftHome(1.0f / 60);
    }
};

struct SortingTest : ::testing::Test {
    Runtime rt;
    SceneObject* canvas = nullptr;
    ScriptedInput& in() { return rt.Service<InputSystem>().Scripted(); }

    void SetUp() override {
        // The builder runs inside LoadSceneNow and stores the canvas in the fixture, so AddPiece
        // works only after SetUp has loaded the scene.
        SceneRegistry::Register("SortingTest", [this](Runtime& r) {
            play::testing::AddCamera(r);
            canvas = play::testing::AddCanvas(r);
            r.CreateObject("Grabber")->AddComponent<play::Grabber>();
        });
        ASSERT_TRUE(rt.LoadSceneNow("SortingTest"));
        rt.Step();
    }
    // A 100 x 100 UI piece resting at a world point, with a picture child at local y 21.
    TestPiece* AddPiece(Vec2 world) {
        SceneObject* o = ui::CreateUiObject(rt, "Piece", canvas, {100, 100});
        o->AddComponent<ui::Image>();
        o->transform().SetPosition({world.x, world.y, 0});
        SceneObject* pic = ui::CreateUiObject(rt, "Picture", o, {100, 100});
        pic->transform().SetLocalPosition({0, 21, 0});
        auto* p = o->AddComponent<TestPiece>();
        p->picture = pic;
        p->home = {world.x, world.y, 0};
        // Must come after the picture is assigned and moved to 21, since the rest height is read
        // from where it lies now.
        p->RecordPictureRest();
        p->active = true;
        rt.Step();
        return p;
    }
    float PictureY(TestPiece* p) { return p->picture->transform().localPosition().y; }
};

// The fall would bring the piece to -1 one second after its start. It is taken after 0.3 s and
// held for 0.8 s more, so a fall left running would have reached its end under the finger.
TEST_F(SortingTest, TakingAFallingPieceEndsItsFallAndItStaysWithTheFinger) {
    TestPiece* p = AddPiece({0, -1});
    // Raises the piece above its home, as a game does before dropping it.
    p->transform().SetPosition({0, 4, 0});
    p->Fall(-1, 1.0f);
    rt.RunSeconds(0.3);
    ASSERT_TRUE(p->falling());
    // The finger goes down where the piece is now, part of the way through its fall, not at its
    // home.
    const Vec3 at = p->transform().position();
    in().Down(WorldToScreen({at.x, at.y}));
    rt.Step();
    EXPECT_FALSE(p->falling()) << "the first held frame ends the fall";
    in().Move(WorldToScreen({at.x + 3, 2}));
    rt.RunSeconds(0.8);
    EXPECT_NEAR(p->transform().position().x, 3, 0.05f);
    EXPECT_NEAR(p->transform().position().y, 2, 0.05f) << "no fall tween pulls it down under the finger";
    in().Up(WorldToScreen({at.x + 3, 2}));
    // Each frame leaves 11/12 of the distance, so after two seconds the 3 units to home have
    // shrunk to far less than the tolerance.
    rt.RunSeconds(2);
    EXPECT_NEAR(p->transform().position().y, -1, 0.02f) << "let go, it glides home";
    EXPECT_EQ(p->pickUps, 1);
    EXPECT_EQ(p->letGoes, 1);
}

// MovePicture aims at a fixed height, 21 + 50 when lifted and 21 at rest, whatever height the
// cut-off tween had reached. Repeated short grabs therefore cannot add up.
TEST_F(SortingTest, AQuickRegrabLeavesThePictureAtItsRestHeight) {
    TestPiece* p = AddPiece({0, 0});
    const Vec2 s = WorldToScreen({0, 0});
    in().Down(s);
    rt.RunSeconds(0.3);
    EXPECT_NEAR(PictureY(p), 21 + 50, 1e-3f) << "lifted by 50 from rest";
    // Let go and take it again while the drop tween is half-way, three times.
    for (int k = 0; k < 3; ++k) {
        in().Up(s);
        rt.RunSeconds(0.1);
        in().Down(s);
        rt.RunSeconds(0.1);
    }
    in().Up(s);
    rt.RunSeconds(0.5);
    EXPECT_NEAR(PictureY(p), 21, 1e-3f) << "a lift relative to the current height would drift by 25 a time";
    EXPECT_NEAR(p->picture->transform().localScale().x, 1, 1e-4f);
    // The first grab and three more in the loop; the let-goes are three in the loop and the last
    // one.
    EXPECT_EQ(p->pickUps, 4);
    EXPECT_EQ(p->letGoes, 4);
}

// OnGrabb does not look at active itself, so a count of 0 pick-ups means it was not called at all.
// OnRelease does look, and skips the let-go hook.
TEST_F(SortingTest, AnInactivePieceGetsNoLetGoAndNoPickUp) {
    TestPiece* p = AddPiece({0, 0});
    p->active = false;
    in().Tap(WorldToScreen({0, 0}));
    rt.RunFrames(3);
    EXPECT_EQ(p->pickUps, 0);
    EXPECT_EQ(p->letGoes, 0);
}

TEST_F(SortingTest, DropInStaggersTheFallsAndEndsWhenTheLastLands) {
    std::vector<TestPiece*> pieces;
    for (int k = 0; k < 4; ++k) {
        TestPiece* p = AddPiece({-3.0f + 2 * k, -2});
        // Inactive, or the glide home in OnFrame would move the waiting pieces before their falls
        // begin.
        p->active = false;
        p->transform().SetPosition({-3.0f + 2 * k, 6, 0});
        pieces.push_back(p);
    }
    // DropIn takes a span of SortPiece pointers, which a vector of TestPiece pointers cannot be
    // viewed as, so the pointers are copied.
    std::vector<SortPiece*> list(pieces.begin(), pieces.end());
    const DropInTiming timing{.delay = 0.5f, .stagger = 0.15f, .duration = 1.0f};
    const float length = DropIn(list, timing);
    EXPECT_FLOAT_EQ(length, 0.5f + 3 * 0.15f + 1.0f);
    // The falls start at 0.5, 0.65, 0.8 and 0.95 s, and the time is now 0.7 s.
    rt.RunSeconds(0.5 + 0.15 + 0.05);  // the first two have started, the last two wait
    EXPECT_LT(pieces[0]->transform().position().y, 6);
    EXPECT_LT(pieces[1]->transform().position().y, 6);
    EXPECT_FLOAT_EQ(pieces[2]->transform().position().y, 6);
    EXPECT_FLOAT_EQ(pieces[3]->transform().position().y, 6);
    // Brings the time to about 1.9 s, just short of the last landing at 1.95 s.
    rt.RunSeconds(length - 0.7 - 0.05);
    EXPECT_TRUE(pieces[3]->falling()) << "the last is still falling just before the end";
    rt.RunSeconds(0.1);
    for (TestPiece* p : pieces) {
        EXPECT_FALSE(p->falling());
        EXPECT_NEAR(p->transform().position().y, -2, 1e-4f);
    }
}

// Nine pieces have eight gaps: 0.5 + 8 x 0.15 + 1 = 2.7. With no pieces the delay is not counted
// either, so the length is 0.
TEST(DropInLengthTest, CountsTheDelayEveryStaggerAndOneFall) {
    struct Case {
        int pieces;
        DropInTiming timing;
        float length;
    } cases[] = {
        {0, {.delay = 0.5f}, 0},
        {1, {.delay = 0.5f, .stagger = 0.15f, .duration = 1}, 1.5f},
        {9, {.delay = 0.5f, .stagger = 0.15f, .duration = 1}, 2.7f},
        {8, {.delay = 0.15f, .stagger = 0.15f, .duration = 1.4f}, 2.6f},
    };
    for (const Case& c : cases) EXPECT_NEAR(DropInLength(c.pieces, c.timing), c.length, 1e-5f) << c.pieces;
}

// Covers both directions, a last step shorter than the full one (-28 toward -30 stops at -30) and
// a shadow already at its target, which stays there.
TEST(StepShadowTest, StepsTowardTheTargetWithoutOvershoot) {
    struct Case {
        float from, target, step, to;
    } cases[] = {
        {0, -30, 5, -5}, {-28, -30, 5, -30},  {-30, -30, 5, -30},  {-30, 0, 5, -25},
        {-3, 0, 5, 0},   {-10, -30, 10, -20}, {-25, -10, 10, -15}, {-12, -10, 10, -10},
    };
    for (const Case& c : cases) {
        // A piece with no shadow set, so ShowShadow has nothing to write and only the number is
        // tested.
        struct Bare final : Cloneable<Bare, SortPiece> {
        } piece;
        piece.shadowY = c.from;
        piece.StepShadow(c.target, c.step);
        EXPECT_FLOAT_EQ(piece.shadowY, c.to) << c.from << " toward " << c.target;
    }
}

// One burst of ten at time 0 and a rate of 0 make the count show how often the system started. The
// particles live 2 s, so the first ten are still there when the second burst comes.
TEST_F(SortingTest, ASparkleStartsAgainWhereTheNextPlacementIs) {
    SceneObject* o = rt.CreateObject("Stars");
    auto* stars = o->AddComponent<ParticleSystem>();
    stars->main.loop = false;
    stars->main.playOnEnable = false;
    stars->main.worldSpace = true;
    stars->main.duration = 1.0f;
    stars->main.rate = 0;
    stars->main.bursts = {{0, 10}};
    stars->main.lifetime = {2, 2};
    stars->Stop(true);  // it started on being added, before it was set up
    rt.Step();
    ASSERT_EQ(stars->particleCount(), 0);
    Sparkle(stars, {1, 1, 0});
    rt.RunSeconds(0.2);
    ASSERT_TRUE(stars->isPlaying());
    ASSERT_EQ(stars->particleCount(), 10);
    Sparkle(stars, {-2, 0, 0});
    rt.RunSeconds(0.1);
    EXPECT_EQ(stars->particleCount(), 20) << "a second burst while the first still plays";
    EXPECT_FLOAT_EQ(stars->transform().position().x, -2);
    // Sparkle returns at once on null.
    Sparkle(nullptr, {0, 0, 0});  // a scene without a sparkle
}

}  // namespace
