/*
 * Checks the recording format and playback from both ends. Some tests feed text straight to the
 * parser and look at the events and the captured log lines. Others run one runtime with a recorder
 * attached, read the file into a second runtime and compare what readers of the input see after
 * every step. The second runtime gets its input from the replay alone, so a difference in the
 * snapshots points at the recording, the parsing or the playback.
 */
#include "engine/input/InputRecording.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInput.h"
#include "engine/testing/TestScene.h"
#include "engine/window/Screen.h"

using namespace engine;

namespace {

TEST(InputRecording, LinesReadBackToTheSameEventsAndFloats) {
    // The values are picked to strain the text form: 1/3 has no finite decimal, one position is
    // negative, and two events share a frame. The back event keeps finger 0 and position (0, 0),
    // because the parser leaves those at their defaults and the comparison includes them.
    const std::vector<RecordedEvent> events = {
        {1, 1.0 / 60, {InputKind::Down, 0, {640.125f, 0.1f}}},
        {2, 2.0 / 60, {InputKind::Move, 3, {1.0f / 3.0f, 719.99994f}}},
        {2, 2.0 / 60, {InputKind::Up, 3, {-5.5f, 1e-3f}}},
        {9, 0.15, {InputKind::Back, 0, {0, 0}}},
    };
    std::stringstream ss;
    ss << "size 1280 720\n";
    for (auto& e : events) ss << FormatRecordedEvent(e) << "\n";
    ss << "12 0.2 end\n";
    LogCapture log;
    const InputRecordingData data = ParseInputRecording(ss, "mem");
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(data.width, 1280);
    EXPECT_EQ(data.height, 720);
    ASSERT_EQ(data.events.size(), events.size());
    // Seconds are left out of the comparison: 1/60 is written as 0.016667 and reads back slightly
    // different.
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(data.events[i].frame, events[i].frame);
        EXPECT_EQ(data.events[i].event, events[i].event) << "exact floats, line " << i;
    }
    EXPECT_EQ(data.endFrame, std::optional<uint64_t>(12));
}

TEST(InputRecording, EachBadLineLogsOnceAndIsSkipped) {
    struct Bad {
        const char* line;
        const char* reason;
    };
    // Each reason is a piece of the message ParseLine returns for that line. "-3" falls under the
    // whole number message because the frame is parsed as unsigned.
    const std::vector<Bad> bad = {
        {"5 0.1 jump 0 1 2", "unknown event"},
        {"x 0.1 down 0 1 2", "frame is not a whole number"},
        {"-3 0.1 down 0 1 2", "frame is not a whole number"},
        {"5 soon down 0 1 2", "time"},
        {"5 0.1 down 0 1", "wants a finger and a position"},
        {"5 0.1 down -1 1 2", "finger"},
        {"5 0.1 move 0 1 nan", "position"},
        {"5 0.1 up 0 1 2 3", "wants a finger and a position"},
        {"5 0.1 back now", "takes no fields"},
        {"2 0.03 down 0 1 2", "goes back in time"},
        {"size 0 720", "size"},
        {"7", "too few fields"},
        // Rescaled to a larger screen, such a position would become infinite.
        {"5 0.1 down 0 3e38 1", "far outside any screen"},
        {"5 0.1 move 0 1 -2e6", "far outside any screen"},
    };
    std::stringstream ss;
    // The good line at frame 4 sets the last accepted frame, which is what makes the later "2
    // 0.03" line go back in time. The bad lines at frame 5 do not move it.
    ss << "# comment\n\n4 0.06 down 0 10 20\n";
    for (auto& b : bad) ss << b.line << "\n";
    // Frame 6 shows that parsing goes on after the bad lines. The back event at 9 is well formed
    // but follows the end line, so it is dropped with its own warning.
    ss << "6 0.1 up 0 10 20\n8 0.13 end\n9 0.15 back\n";
    LogCapture log;
    const InputRecordingData data = ParseInputRecording(ss, "bad.txt");
    ASSERT_EQ(log.Lines().size(), bad.size() + 1)
        << "one line per bad line, and one for the line after the end";
    for (size_t i = 0; i < bad.size(); ++i) {
        EXPECT_NE(log.Lines()[i].find(bad[i].reason), std::string::npos) << log.Lines()[i];
        EXPECT_NE(log.Lines()[i].find("bad.txt:" + std::to_string(i + 4)), std::string::npos)
            << log.Lines()[i];
    }
    ASSERT_EQ(data.events.size(), 2u) << "the good lines survive";
    EXPECT_EQ(data.events[0].event.kind, InputKind::Down);
    EXPECT_EQ(data.events[1].event.kind, InputKind::Up);
    EXPECT_EQ(data.endFrame, std::optional<uint64_t>(8));
}

// What a reader of the input layer sees in one frame.
std::string Snapshot(const InputSystem& in) {
    // Goes through the public readers, so a modal capture would show up here as well. Numbers
    // print with the stream's default six significant digits.
    std::ostringstream ss;
    ss << in.pointerPosition().x << "," << in.pointerPosition().y << " " << in.primaryHeld()
       << in.primaryPressed() << in.primaryReleased() << in.backPressed();
    for (auto& t : in.touches())
        ss << " [" << t.fingerId << " " << static_cast<int>(t.phase) << " " << t.position.x << ","
           << t.position.y << "]";
    return ss.str();
}

// The recorder sees events as they arrive, before the input system holds any back for the next
// frame. The replay therefore has to go through the same holding back to reach equal snapshots,
// and the frequent taps make that happen often.
TEST(InputRecording, ReplayGivesTheRecordedRunsInputFrameByFrame) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "input.txt";
    std::vector<std::string> recorded, replayed;
    {
        Runtime rt;
        ASSERT_TRUE(rt.Service<InputRecorder>().Start(file));
        auto& script = rt.Service<InputSystem>().Scripted();
        // A fixed seed makes the test draw the same sequence on every run.
        std::mt19937 gen(7);
        std::uniform_real_distribution<float> x(0, 1280), y(0, 720);
        std::uniform_int_distribution<int> what(0, 9);
        // Tracks the long press, so that a second Down is not sent while it lasts, and Move and Up
        // are sent only during it.
        bool down = false;
        for (int f = 0; f < 400; ++f) {
            const int w = what(gen);
            // The draws overlap on purpose in two places: 0 gives a back key and a tap in the same
            // frame, and 9 gives a move followed by a lift.
            if (w == 0) script.Back();
            if (w <= 3) script.Tap({x(gen), y(gen)}, 2);
            if (w == 4 && !down) script.Down({x(gen), y(gen)}), down = true;
            if (w >= 5 && down) script.Move({x(gen), y(gen)});
            if (w == 9 && down) script.Up({x(gen), y(gen)}), down = false;
            rt.Step();
            recorded.push_back(Snapshot(rt.Service<InputSystem>()));
        }
        rt.Service<InputRecorder>().Finish();
    }
    auto data = ReadInputRecording(file);
    ASSERT_TRUE(data);
    // The end line holds the frame count at Finish, which is 400 after 400 steps.
    EXPECT_EQ(data->endFrame, std::optional<uint64_t>(400));
    {
        Runtime rt;
        // Queued before the first step, since frame 1 can already carry events.
        PlayInputRecording(rt, *data);
        for (int f = 0; f < 400; ++f) {
            rt.Step();
            replayed.push_back(Snapshot(rt.Service<InputSystem>()));
        }
    }
    ASSERT_EQ(replayed.size(), recorded.size());
    for (size_t i = 0; i < recorded.size(); ++i) ASSERT_EQ(replayed[i], recorded[i]) << "frame " << i + 1;
}

// A window's input: SDL events, top-left window points, through the SDL source, a few per frame.
struct WindowEvents final : InputSource {
    SdlInput sdl;
    std::map<uint64_t, std::vector<SDL_Event>> due;
    explicit WindowEvents(Runtime& rt) : sdl(rt, nullptr) {}
    void Poll(uint64_t frame, std::vector<InputEvent>& out) override {
        // Indexing the map adds an empty list for a frame with nothing due, so such a frame yields
        // no events.
        for (const SDL_Event& e : due[frame]) sdl.Translate(e, out);
    }
};

// SDL_Event is a union, so the coordinates must go into the member that belongs to the type:
// motion for a move, button for a press or lift.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}

TEST(InputRecording, AWindowsRecordingReplaysHeadlessWithYCountedFromTheBottom) {
    engine::testing::TempDir dir;
    const auto file = dir.path() / "window.txt";
    std::vector<std::string> inWindow, replayed;
    {
        Runtime rt;
        rt.Service<Screen>().SetSize(1280, 720);
        auto window = std::make_shared<WindowEvents>(rt);
        // A press near the top-left corner of the window, dragged down towards the bottom-right.
        window->due[2] = {Mouse(SDL_MOUSEBUTTONDOWN, 100, 50)};
        window->due[3] = {Mouse(SDL_MOUSEMOTION, 400, 300)};
        window->due[4] = {Mouse(SDL_MOUSEMOTION, 900, 650)};
        window->due[5] = {Mouse(SDL_MOUSEBUTTONUP, 900, 650)};
        rt.Service<InputSystem>().AddSource(window);
        // The size is set before this point because Start writes the screen size into the header
        // once.
        ASSERT_TRUE(rt.Service<InputRecorder>().Start(file));
        for (int f = 0; f < 8; ++f) {
            rt.Step();
            inWindow.push_back(Snapshot(rt.Service<InputSystem>()));
        }
        // The lift is at window y 650, and 720 - 650 = 70 counted from the bottom.
        EXPECT_EQ(rt.Service<InputSystem>().pointerPosition(), Vec2(900, 70)) << "y up inside the engine";
        rt.Service<InputRecorder>().Finish();
    }
    std::ifstream in(file);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The newlines on both sides make this match a whole line.
    EXPECT_NE(text.find("\norigin bottom-left\n"), std::string::npos)
        << "the header says where y counts from";
    auto data = ReadInputRecording(file);
    ASSERT_TRUE(data);
    {
        Runtime rt;  // headless: the scripted input only
        // The same size as the recording keeps the scale at 1, so the snapshots can be compared
        // directly.
        rt.Service<Screen>().SetSize(1280, 720);
        PlayInputRecording(rt, *data);
        for (int f = 0; f < 8; ++f) {
            rt.Step();
            replayed.push_back(Snapshot(rt.Service<InputSystem>()));
        }
    }
    EXPECT_EQ(replayed, inWindow);
}

TEST(InputRecording, AFileInWindowCoordinatesIsTurnedOnPlayback) {
    struct Case {
        const char* file;
        Vec2 expected;
    };
    // On a screen 500 high, a top-left y of 100 turns to 500 - 100 = 400. The last case gives no
    // size, so the playing screen's height is used for the turn and nothing is scaled.
    for (const Case& c : {Case{"size 1000 500\n1 0.016667 down 0 200 100\n", {200, 100}},
                          Case{"size 1000 500\norigin bottom-left\n1 0.016667 down 0 200 100\n", {200, 100}},
                          Case{"size 1000 500\norigin top-left\n1 0.016667 down 0 200 100\n", {200, 400}},
                          Case{"origin top-left\n1 0.016667 down 0 200 100\n", {200, 400}}}) {
        SCOPED_TRACE(c.file);
        std::stringstream ss(c.file);
        LogCapture log;
        const auto data = ParseInputRecording(ss, "mem");
        EXPECT_EQ(log.Count("line skipped"), 0);
        Runtime rt;
        rt.Service<Screen>().SetSize(1000, 500);
        PlayInputRecording(rt, data);
        rt.Step();
        EXPECT_EQ(rt.Service<InputSystem>().pointerPosition(), c.expected);
    }
    std::stringstream bad("origin middle\n");
    LogCapture log;
    ParseInputRecording(bad, "mem");
    EXPECT_EQ(log.Count("'origin' wants bottom-left or top-left"), 1);
}

// The two axes scale by different factors, 2000 / 1000 = 2 and 1500 / 500 = 3, so mixing them up
// would fail: (500, 100) has to become (1000, 300).
TEST(InputRecording, ReplayOnAnotherScreenSizeScalesPositions) {
    std::stringstream ss("size 1000 500\n1 0.016667 down 0 500 100\n");
    const auto data = ParseInputRecording(ss, "mem");
    Runtime rt;
    rt.Service<Screen>().SetSize(2000, 1500);
    PlayInputRecording(rt, data);
    rt.Step();
    EXPECT_EQ(rt.Service<InputSystem>().pointerPosition(), Vec2(1000, 300));
}

}  // namespace
