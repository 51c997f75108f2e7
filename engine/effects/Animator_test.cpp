// Sprite animators: the cast's idle loops, parameters and transitions, playing a state from a
// normalised time, and animation events (a disabled receiver still gets them).
#include "engine/effects/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"

using namespace engine;

namespace {

// Finds characters by their idle.anim.json on disk, so a new one is checked without being named
// here; only the count at the end needs raising.
TEST(CastIdleLoops, EveryCharactersIdleAnimLoadsAsALoopingStateWithABlink) {
    int found = 0;
    for (auto& dir : std::filesystem::directory_iterator(Resources::Root() / "Art")) {
        if (!std::filesystem::exists(dir.path() / "idle.anim.json")) continue;
        const std::string id = dir.path().filename().string();
        SCOPED_TRACE(id);
        ++found;
        LogCapture log;
        // "idle" resolves by adding ".anim.json", while "idle.anim" in the next load needs only
        // ".json"; both must reach the same file.
        auto c = AnimatorController::Load("Art/" + id + "/idle");  // as the catalogue names it
        ASSERT_TRUE(c);
        EXPECT_TRUE(AnimatorController::Load("Art/" + id + "/idle.anim")) << "and by the file's own name";
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(log.Lines().empty()) << log.Lines().front();
        ASSERT_EQ(c->states.size(), 1u);
        EXPECT_EQ(c->states[0].name, "Idle");
        const AnimationClip& clip = *c->states[0].clip;
        EXPECT_TRUE(clip.loop);
        EXPECT_GT(clip.duration, 0.5f);
        EXPECT_TRUE(clip.hasPivot);
        ASSERT_GE(clip.keys.size(), 2u);
        EXPECT_EQ(clip.keys.front().t, 0.0f);
        // The last key sits on the clip's end, so with equal first and last poses the wrap back to
        // time 0 shows no jump.
        EXPECT_NEAR(clip.keys.back().t, clip.duration, 1e-4f);
        const AnimationPose a = clip.keys.front().pose, b = clip.keys.back().pose;
        EXPECT_EQ(a.offset, b.offset) << "a loop ends on the values it starts with";
        EXPECT_EQ(a.scale, b.scale);
        EXPECT_EQ(a.rotation, b.rotation);
        bool blinks = false;
        for (auto& f : clip.frames) {
            EXPECT_TRUE(f.sprite) << f.path;
            blinks |= f.path == "Art/" + id + "/menu_figure_blink";
        }
        EXPECT_TRUE(blinks);
    }
    // Also keeps the test from passing with nothing checked, should the loop find no idle files at
    // all.
    EXPECT_EQ(found, 13) << "the whole cast";
}

// Members are initialised in declaration order, so rt must stay first: figure is created from it
// and renderer from figure. Both are plain pointers that do not own what they point to.
struct AnimatorTest : ::testing::Test {
    Runtime rt;
    SceneObject* figure = rt.CreateObject("figure");
    SpriteRenderer* renderer = figure->AddComponent<SpriteRenderer>();
};

TEST_F(AnimatorTest, TheIdleLoopSwaysAboutTheFeetBlinksAndComesBackToItsStartingPose) {
    renderer->SetSprite("Art/Blas/menu_figure");
    figure->transform().SetPosition({1, 2, 0});
    figure->transform().SetLocalScale({0.5f, 0.5f, 1});
    // Taken before the controller is set, because setting it changes the renderer's pivot.
    const Bounds before = renderer->bounds();
    auto* anim = figure->AddComponent<SpriteAnimator>();  // added at run time
    ASSERT_TRUE(anim->SetController("Art/Blas/idle.anim"));
    EXPECT_EQ(renderer->pivot, Vec2(0.5f, 0.038f)) << "the clip's pivot: the feet";
    EXPECT_NEAR(renderer->bounds().center.x, before.center.x, 1e-4f) << "the picture stays where it was";
    EXPECT_NEAR(renderer->bounds().center.y, before.center.y, 1e-4f);
    // Read after SetController: keeping the picture still under a new pivot can move the
    // transform, so the position set above is no longer the reference.
    const Vec3 feet = figure->transform().position();

    rt.RunSeconds(0.75);  // Blas's key at 0.75 s: 3 degrees
    EXPECT_NEAR(figure->transform().eulerAngles().z, 3, 0.15f);
    EXPECT_NEAR(figure->transform().position().x, feet.x, 1e-4f) << "turning about the feet";
    // Brings the total to 2.2 s, inside the blink frame; the next run ends at 2.4 s, when the
    // open-eyed picture is back.
    rt.RunSeconds(2.2 - 0.75);
    EXPECT_EQ(renderer->spritePath(), "Art/Blas/menu_figure_blink");
    rt.RunSeconds(0.2);
    EXPECT_EQ(renderer->spritePath(), "Art/Blas/menu_figure");
    // The loop lasts 3 s, so 6.1 s leaves 6.1 - 2 * 3 = 0.1 s in the third pass.
    rt.RunSeconds(3.7);  // 6.1 s in all: a little past the end of the second loop
    EXPECT_NEAR(anim->stateTime(), 0.1f, 0.02f) << "wrapped";
    EXPECT_EQ(figure->transform().localScale(), Vec3(0.5f, 0.5f, 1)) << "scale keys are all 1 for Blas";
}

TEST_F(AnimatorTest, PoseOffsetsArePicturePixelsAndDisablingFreezesTheAnimation) {
    renderer->SetSprite("Art/Dozi/menu_figure");  // Dozi hops: offset 30 pixels at 0.9 s
    auto* anim = figure->AddComponent<SpriteAnimator>();
    ASSERT_TRUE(anim->SetController("Art/Dozi/idle.anim"));
    const float start = figure->transform().position().y;
    rt.RunSeconds(0.9);
    // Drawn width in world units over the sprite's width in pixels gives world units per picture
    // pixel, the scale that pose offsets use. The check below allows 2% of the 30-pixel hop.
    const float perPixel = renderer->drawSize().x / renderer->sprite->width();
    EXPECT_NEAR(figure->transform().position().y - start, 30 * perPixel, 0.02f * 30 * perPixel);
    anim->SetEnabled(false);
    const float t = anim->stateTime();
    const Vec3 p = figure->transform().position();
    rt.RunSeconds(0.5);
    EXPECT_EQ(anim->stateTime(), t);
    EXPECT_EQ(figure->transform().position(), p);
    anim->SetEnabled(true);
    // Time goes on from where it froze, about 0.9 s; a restart from 0 would leave it below t after
    // one step.
    rt.Step();
    EXPECT_GT(anim->stateTime(), t);
}

// Idle <-> Walk on "State"; any state -> Jump on the "Jump" trigger; Jump -> Idle at its end;
// Jump lands at 0.5 s, calling "OnFloor".
const char* kController = R"({
  "format": "tinyzoo-animator 1",
  "parameters": [{"name": "State", "type": "int", "default": 0}, {"name": "Jump", "type": "trigger"}],
  "states": [
    {"name": "Idle", "clip": {"format": "tinyzoo-anim 1", "duration": 1, "loop": true,
                              "keys": [{"t": 0, "rotation": 0}, {"t": 1, "rotation": 0}]}},
    {"name": "Walk", "clip": {"format": "tinyzoo-anim 1", "duration": 2, "loop": true,
                              "keys": [{"t": 0, "rotation": 0}, {"t": 2, "rotation": 40}]}},
    {"name": "Jump", "clip": {"format": "tinyzoo-anim 1", "duration": 1, "loop": false,
                              "events": [{"t": 0.5, "function": "OnFloor", "int": 7}]}}
  ],
  "default": "Idle",
  "transitions": [
    {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "State", "mode": "equals", "value": 1}]},
    {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "State", "mode": "less", "value": 1}]},
    {"from": "any", "to": "Jump", "conditions": [{"parameter": "Jump", "mode": "if"}]},
    {"from": "Jump", "to": "Idle", "exitTime": 1}
  ]
})";

// Puts the four-transition controller on the figure before each test. A failed ASSERT in SetUp
// keeps the test body from running, so the tests can use anim without checking it.
struct ControllerTest : AnimatorTest {
    SpriteAnimator* anim = nullptr;
    void SetUp() override {
        anim = figure->AddComponent<SpriteAnimator>();
        auto c = AnimatorController::FromJson(nlohmann::json::parse(kController), "test");
        ASSERT_TRUE(c);
        ASSERT_EQ(c->transitions.size(), 4u);
        anim->SetController(c);
    }
};

// Setting a parameter does not change the state by itself; the transition is taken in the next
// step, which is why a Step stands between each change and its check.
TEST_F(ControllerTest, IntegerParametersAndTriggersTakeTheirTransitions) {
    EXPECT_EQ(anim->currentState(), "Idle");
    rt.Step();
    EXPECT_EQ(anim->currentState(), "Idle");
    anim->SetInteger("State", 1);
    EXPECT_EQ(anim->GetInteger("State"), 1);
    rt.Step();
    EXPECT_EQ(anim->currentState(), "Walk");
    anim->SetInteger("State", 0);
    rt.Step();
    EXPECT_EQ(anim->currentState(), "Idle");

    anim->SetTrigger("Jump");
    EXPECT_TRUE(anim->GetTrigger("Jump"));
    rt.Step();
    EXPECT_EQ(anim->currentState(), "Jump");
    EXPECT_FALSE(anim->GetTrigger("Jump")) << "used up by the transition";
    // Jump lasts 1 s, so it is still playing here. The 0.6 s that follow take it past normalised
    // time 1, the exitTime of its transition to Idle, which has no other condition.
    rt.RunSeconds(0.5);
    EXPECT_EQ(anim->currentState(), "Jump") << "no self-restart from any state";
    rt.RunSeconds(0.6);
    EXPECT_EQ(anim->currentState(), "Idle") << "back once the jump has played to its end";

    LogCapture log;
    anim->SetInteger("Speed", 3);
    anim->SetInteger("Speed", 4);
    // "State" exists but is an integer, so using it as a trigger is reported too, and its value
    // stays 0.
    anim->SetTrigger("State");
    EXPECT_EQ(log.Count("Speed"), 1) << "an unknown parameter is reported once";
    EXPECT_EQ(log.Count("trigger \"State\""), 1);
    EXPECT_EQ(anim->GetInteger("State"), 0);
}

// Walk lasts 2 s and turns from 0 to 40 degrees, 20 degrees a second. A start at 3.75 wraps to
// 0.75, which is 1.5 s in and 30 degrees. No step is run: Play must set the pose itself, and with
// "State" at 0 the next step would leave Walk for Idle.
TEST_F(ControllerTest, PlayingAStateFromANormalisedTimeWrapsIt) {
    struct Case {
        float normalized, seconds;
    };
    for (Case c : {Case{0, 0}, Case{0.25f, 0.5f}, Case{1.25f, 0.5f}, Case{3.75f, 1.5f}, Case{5, 0}}) {
        SCOPED_TRACE(c.normalized);
        anim->Play("Walk", 0, c.normalized);
        EXPECT_EQ(anim->currentState(), "Walk");
        EXPECT_NEAR(anim->stateTime(), c.seconds, 1e-4f);
        EXPECT_NEAR(figure->transform().localEulerAngles().z, 20 * c.seconds, 1e-2f)
            << "the pose applied at once";
    }
    LogCapture log;
    // A layer other than 0 and an unknown state each log one line and leave Walk playing, hence
    // the two lines counted below.
    anim->Play("Idle", 1, 0);
    EXPECT_EQ(anim->currentState(), "Walk") << "only layer 0";
    anim->Play("Fly", 0, 0);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_EQ(log.Lines().size(), 2u);
}

// A keeper that stops listening (disables itself) while jumping, as a game does; the landing
// event must still reach it and set "State" to 2.
class Keeper : public Cloneable<Keeper> {
  public:
    int landings = 0, lastInt = 0;

  protected:
    // Passing this as owner ties the callback to the component's life, not to its enabled flag.
    // The lambda captures this, so it must not be called once the keeper is destroyed.
    void OnCreate() override {
        AnimationEvents::Of(object()).Add("OnFloor", this, [this](const AnimationEvent& e) {
            ++landings;
            lastInt = e.intParameter;
            object().GetComponent<SpriteAnimator>()->SetInteger("State", 2);
        });
    }
};

TEST_F(ControllerTest, EventsCallTheirMethodByNameEvenOnADisabledComponent) {
    auto* keeper = figure->AddComponent<Keeper>();
    keeper->SetEnabled(false);
    anim->SetTrigger("Jump");
    // OnFloor is at 0.5 s: the run to 0.4 s stops short of it and the next 0.2 s pass over it.
    rt.RunSeconds(0.4);
    EXPECT_EQ(keeper->landings, 0);
    rt.RunSeconds(0.2);
    EXPECT_EQ(keeper->landings, 1);
    EXPECT_EQ(keeper->lastInt, 7);
    // The callback set 2, which no transition out of Idle matches (Walk needs exactly 1), so the
    // animator rests in Idle after the jump.
    EXPECT_EQ(anim->GetInteger("State"), 2);
    rt.RunSeconds(1);
    EXPECT_EQ(keeper->landings, 1) << "once per pass over the event";

    // A looping state fires its events on every loop.
    anim->SetTrigger("Jump");
    // Entering Jump again starts its clip from 0, so the event at 0.5 s is passed a second time.
    rt.RunSeconds(0.6);
    EXPECT_EQ(keeper->landings, 2);

    // A disabled animator sends nothing; a destroyed receiver gets nothing.
    anim->SetTrigger("Jump");
    // One step is enough to enter Jump but not to reach 0.5 s, so the animator is frozen with the
    // event still ahead.
    rt.Step();
    anim->SetEnabled(false);
    rt.RunSeconds(1);
    EXPECT_EQ(keeper->landings, 2);
    anim->SetEnabled(true);
    // The keeper goes before the resumed jump reaches its event, so OnFloor finds no callback and
    // is logged.
    rt.Destroy(keeper);
    rt.Step();
    LogCapture log;
    rt.RunSeconds(1);
    EXPECT_EQ(log.Count("OnFloor"), 1) << "an event without a receiver is reported once";
}

}  // namespace
