/*
 * Checks how raw events become per-frame input, and how SDL events become raw events. The first
 * tests push events into a runtime's scripted source, step it once per frame and read the button
 * edges, touches, pointer and back key afterwards. The back key test reads through the static
 * Input class from components in a scene instead. The SDL tests skip the stepping: they hand
 * made-up events to the translator and look at the list it fills, or at the quit request.
 */
#include "engine/input/Input.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/window/Screen.h"

using namespace engine;

namespace {

// Groups the values so that a frame is compared in one go, and a failure shows all four.
struct Edges {
    bool held, pressed, released;
    int touches;
    bool operator==(const Edges&) const = default;
};
// Lets gtest print a failed comparison as named values instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const Edges& e) {
    return os << "{held " << e.held << ", pressed " << e.pressed << ", released " << e.released
              << ", touches " << e.touches << "}";
}
Edges Now(const InputSystem& in) {
    return {in.primaryHeld(), in.primaryPressed(), in.primaryReleased(), in.touchCount()};
}

// The three points differ in both x and y, so a position check tells which event it came from.
const Vec2 A{100, 200}, B{700, 50}, C{400, 400};

// ---- primary button edges over a table of per-frame event lists ------------------------------

struct EdgeCase {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;  // events given before each frame
    std::vector<Edges> expected;                  // state after each frame
};

// D, U and M build down, up and move events for finger f. Down and up fall back to A, for cases
// where the position does not matter.
InputEvent D(int f, Vec2 p = A) {
    return {InputKind::Down, f, p};
}
InputEvent U(int f, Vec2 p = A) {
    return {InputKind::Up, f, p};
}
InputEvent M(int f, Vec2 p) {
    return {InputKind::Move, f, p};
}

TEST(InputEdges, PrimaryButtonHeldPressedReleasedPerFrame) {
    // One finger changes state at most once a frame, and the rest waits. For two taps given in
    // frame 1, the downs take effect in frames 1 and 3 and the ups in frames 2 and 4; the empty
    // lists leave room for that. With two fingers, frame 3 still counts two touches because finger
    // 0 is listed as it lifts, and the release comes in frame 4 with the last finger.
    const std::vector<EdgeCase> cases = {
        {"tap inside one frame is held for a frame, released in the next",
         {{D(0), U(0)}, {}, {}},
         {{true, true, false, 1}, {false, false, true, 1}, {false, false, false, 0}}},
        {"press, hold, release",
         {{D(0)}, {}, {U(0)}, {}},
         {{true, true, false, 1},
          {true, false, false, 1},
          {false, false, true, 1},
          {false, false, false, 0}}},
        {"a second finger while the first is down makes no new press",
         {{D(0)}, {D(1, B)}, {U(0)}, {U(1, B)}},
         {{true, true, false, 1}, {true, false, false, 2}, {true, false, false, 2}, {false, false, true, 1}}},
        {"two taps inside one frame give two whole presses",
         {{D(0), U(0), D(0), U(0)}, {}, {}, {}},
         {{true, true, false, 1}, {false, false, true, 1}, {true, true, false, 1}, {false, false, true, 1}}},
        {"lift and land again in one frame: released, then pressed",
         {{D(0)}, {U(0), D(0)}, {}},
         {{true, true, false, 1}, {false, false, true, 1}, {true, true, false, 1}}},
        {"an up without a down and a repeated down change nothing",
         {{U(0)}, {D(0)}, {D(0, B)}, {U(0)}},
         {{false, false, false, 0},
          {true, true, false, 1},
          {true, false, false, 1},
          {false, false, true, 1}}},
        {"moves alone never press",
         {{M(0, A)}, {M(0, B)}},
         {{false, false, false, 0}, {false, false, false, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new runtime for each case, so no finger or waiting event carries over from the one
        // before.
        Runtime rt;
        auto& in = rt.Service<InputSystem>();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            // Pushed before the step, so that this frame's sampling picks the events up.
            for (auto& e : c.frames[f]) in.Scripted().Push(e);
            rt.Step();
            EXPECT_EQ(Now(in), c.expected[f]) << "frame " << f + 1;
        }
    }
}

// ---- touches --------------------------------------------------------------------------------

TEST(InputTouches, PhasesRunBeganMovedStationaryAndEndedInTheLiftingFrame) {
    Runtime rt;
    auto& in = rt.Service<InputSystem>();
    auto& script = in.Scripted();
    script.Down(A);
    rt.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    script.Move(B);
    rt.Step();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
    // The delta is the movement since the previous frame, from A to B.
    EXPECT_EQ(in.touch(0).deltaPosition, B - A);
    // A step without events: the finger stays listed, and its phase and delta must not keep last
    // frame's values.
    rt.Step();
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);
    EXPECT_EQ(in.touch(0).deltaPosition, Vec2(0, 0));
    script.Up(C);
    rt.Step();
    ASSERT_EQ(in.touchCount(), 1) << "the lifting frame still lists the touch";
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, C);
    EXPECT_TRUE(in.primaryReleased());
    rt.Step();
    EXPECT_EQ(in.touchCount(), 0);
}

// Down, move and lift all arrive before frame 1. The landing and the move to B apply at once,
// while the lift waits for frame 2 and brings its own position C with it.
TEST(InputTouches, SameFrameTapIsListedAsBeganThenEndedInTheNextFrame) {
    Runtime rt;
    auto& in = rt.Service<InputSystem>();
    in.Scripted().Down(A);
    in.Scripted().Move(B);
    in.Scripted().Up(C);
    rt.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);
    EXPECT_EQ(in.touch(0).position, B) << "moves before the deferred lift still apply";
    rt.Step();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(in.touch(0).position, C);
}

TEST(InputPointer, FollowsTheFirstFingerAndKeepsItsLastValue) {
    Runtime rt;
    auto& in = rt.Service<InputSystem>();
    auto& script = in.Scripted();
    script.Move(C);  // hovering with nothing down moves the pointer
    rt.Step();
    EXPECT_EQ(in.pointerPosition(), C);
    script.Down(A, 0);
    script.Down(B, 1);
    // Both fingers land in one frame, and finger 0 leads because its down came first.
    rt.Step();
    EXPECT_EQ(in.pointerPosition(), A) << "the first finger leads";
    script.Move(C, 0);
    script.Move(A, 1);
    rt.Step();
    EXPECT_EQ(in.pointerPosition(), C);
    script.Up(B, 0);
    rt.Step();
    EXPECT_EQ(in.pointerPosition(), B) << "in its lifting frame the first finger still leads";
    // The lifted finger 0 leaves the list here, so finger 1 becomes the first. It was moved to A
    // earlier, which is where the pointer jumps.
    rt.Step();
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touch(0).fingerId, 1);
    EXPECT_EQ(in.pointerPosition(), A) << "then the remaining finger does";
    script.Move(B, 7);  // hover of another pointer while a finger is down: ignored
    rt.Step();
    EXPECT_EQ(in.pointerPosition(), A);
    script.Up(C, 1);
    rt.Step();
    // The lift at C was the last event; the extra frames show that the pointer does not drift or
    // reset without fingers.
    rt.RunFrames(5);
    EXPECT_EQ(in.touchCount(), 0);
    EXPECT_EQ(in.pointerPosition(), C) << "with no finger down the pointer stays where it was";
}

TEST(InputScripted, TimedEventsArriveAtTheirFrame) {
    Runtime rt;
    auto& in = rt.Service<InputSystem>();
    in.Scripted().At(3, D(0));
    // Both edges are due at frame 3, but a finger changes only once per frame, so the release is
    // seen at frame 4.
    in.Scripted().At(3, U(0));
    std::vector<uint64_t> pressedAt, releasedAt;
    for (int i = 0; i < 6; ++i) {
        rt.Step();
        if (in.primaryPressed()) pressedAt.push_back(rt.time().frameCount);
        if (in.primaryReleased()) releasedAt.push_back(rt.time().frameCount);
    }
    EXPECT_EQ(pressedAt, std::vector<uint64_t>{3});
    EXPECT_EQ(releasedAt, std::vector<uint64_t>{4});
    EXPECT_TRUE(in.Scripted().Idle());
}

// ---- the back key ---------------------------------------------------------------------------

std::vector<std::string>& BackLog() {
    // One list shared by the reader components and the test. It outlives a single test, so it has
    // to be cleared before use.
    static std::vector<std::string> log;
    return log;
}

// Notes the back key in both the frame step and the late step, to show that reading it in one does
// not use it up for the other.
class BackReader final : public Cloneable<BackReader> {
  public:
    std::string id;

  protected:
    void OnFrame() override { Note("frame"); }
    void OnLateFrame() override { Note("late"); }

  private:
    void Note(const char* step) {
        if (Input::BackPressed()) BackLog().push_back(id + ":" + step);
    }
};

TEST(InputBack, EveryReaderInTheFrameSeesTheBackKeyAndNoneInTheNext) {
    SceneRegistry::Register("input-back", [](Runtime& rt) {
        for (const char* id : {"panel", "gate", "exit"})
            rt.CreateObject(id)->AddComponent<BackReader>()->id = id;
    });
    BackLog().clear();
    Runtime rt;
    ASSERT_TRUE(rt.LoadSceneNow("input-back"));
    // A step with no key first. The log is not cleared afterwards, so an entry made here would
    // break the comparison below.
    rt.Step();
    rt.Service<InputSystem>().Scripted().Back();
    rt.Step();
    // The order shows that the frame step runs for all three objects before the late step starts,
    // with the objects in creation order within each.
    EXPECT_EQ(BackLog(), (std::vector<std::string>{"panel:frame", "gate:frame", "exit:frame", "panel:late",
                                                   "gate:late", "exit:late"}));
    BackLog().clear();
    rt.Step();
    EXPECT_TRUE(BackLog().empty());
}

// ---- SDL events -----------------------------------------------------------------------------

SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    // Zeroing the event first leaves the fields not set here at 0. In which, SDL_TOUCH_MOUSEID
    // marks a mouse event that SDL made from a touch.
    SDL_Event e{};
    e.type = type;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}
// A nonzero repeat marks the key-down events sent while a key is held.
SDL_Event Key(SDL_Keycode k, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}

// Window y counts down from the top, so on a screen 720 high 20 becomes 700 and 700 becomes 20.
// The last two presses must add nothing; taking the one made from a finger would count that finger
// twice, as SDL also reports the touch itself.
TEST(InputSdl, MouseActsAsTouchZeroWithYFlippedToBottomLeft) {
    Runtime rt;
    rt.Service<Screen>().SetSize(1280, 720);
    SdlInput sdl(rt, nullptr);
    std::vector<InputEvent> out;
    sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 100, 20), out);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 300;
    motion.motion.y = 700;
    sdl.Translate(motion, out);
    sdl.Translate(MouseButton(SDL_MOUSEBUTTONUP, 300, 700), out);
    sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, 0, SDL_BUTTON_RIGHT), out);  // not the primary
    sdl.Translate(MouseButton(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_TOUCH_MOUSEID), out);    // made from a finger
    EXPECT_EQ(out, (std::vector<InputEvent>{{InputKind::Down, 0, {100, 700}},
                                            {InputKind::Move, 0, {300, 20}},
                                            {InputKind::Up, 0, {300, 20}}}));
}

// SDL gives finger positions as fractions of the window: 0.25 * 1000 = 250, and 0.1 * 500 = 50
// from the top is 450 from the bottom. The large SDL id becomes finger 1, apart from the mouse's
// 0, and the lift must map to the same number or the finger would never be released.
TEST(InputSdl, FingersGetTheirOwnIdsAndPositionsAcrossTheScreen) {
    Runtime rt;
    rt.Service<Screen>().SetSize(1000, 500);
    SdlInput sdl(rt, nullptr);
    std::vector<InputEvent> out;
    SDL_Event f{};
    f.type = SDL_FINGERDOWN;
    f.tfinger.fingerId = 987654;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.1f;
    sdl.Translate(f, out);
    f.type = SDL_FINGERUP;
    sdl.Translate(f, out);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0], (InputEvent{InputKind::Down, 1, {250, 450}}));
    EXPECT_EQ(out[1], (InputEvent{InputKind::Up, 1, {250, 450}}));
}

TEST(InputSdl, EscapeAndTheAndroidBackKeyAreTheBackKeyWithoutRepeats) {
    Runtime rt;
    SdlInput sdl(rt, nullptr);
    std::vector<InputEvent> out;
    sdl.Translate(Key(SDLK_ESCAPE), out);
    sdl.Translate(Key(SDLK_AC_BACK), out);
    sdl.Translate(Key(SDLK_ESCAPE, 1), out);
    sdl.Translate(Key(SDLK_a), out);
    // Four keys give two events: the repeat of Escape and the letter key add none.
    EXPECT_EQ(out.size(), 2u);
    for (auto& e : out) EXPECT_EQ(e.kind, InputKind::Back);
}

// Closing the window goes to the runtime as a quit request, which is set by the translation itself
// without a step.
TEST(InputSdl, ClosingTheWindowQuitsTheRun) {
    Runtime rt;
    SdlInput sdl(rt, nullptr);
    std::vector<InputEvent> out;
    SDL_Event q{};
    q.type = SDL_QUIT;
    sdl.Translate(q, out);
    EXPECT_TRUE(rt.quitRequested());
}

}  // namespace
