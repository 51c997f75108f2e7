/*
 * Turns input events into text lines and back, and queues a parsed file on the scripted input.
 * While a recording is open, a hook on the input system formats events as they arrive and flushes
 * them to the file, and finishing adds the end line. Reading goes line by line: a line is split
 * into fields, checked, and either stored or logged and skipped. Playback turns and rescales the
 * stored positions for the playing screen and hands them on with their frame numbers.
 */
#include "engine/input/InputRecording.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/window/Screen.h"

namespace engine {
namespace {

// Pixels; screens are at most 8192 wide, and a finger may be a little off the edge.
constexpr float kMaxRecordedPosition = 1e6f;

// These words must stay the same as the ones ParseLine accepts, or a recording would not read
// back.
const char* KindName(InputKind k) {
    switch (k) {
        case InputKind::Down:
            return "down";
        case InputKind::Move:
            return "move";
        case InputKind::Up:
            return "up";
        case InputKind::Back:
            return "back";
    }
    return "?";
}

// The whole field has to be used up, so "12x" fails, as does a value too large for T. A minus sign
// fails when T is unsigned, which is how frame "-3" is refused. "nan" and "inf" do parse as
// floating point, so callers test isfinite themselves.
template <class T>
bool ParseNumber(const std::string& s, T& out) {
    const char* end = s.data() + s.size();
    auto [p, ec] = std::from_chars(s.data(), end, out);
    return ec == std::errc() && p == end;
}

// Runs of whitespace count as one separator, so a blank line gives an empty list and a trailing
// carriage return disappears.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream ss(line);
    std::vector<std::string> out;
    std::string w;
    while (ss >> w) out.push_back(w);
    return out;
}

// Empty when the line is good, else the reason it is not.
std::string ParseLine(const std::vector<std::string>& f, InputRecordingData& data, uint64_t& lastFrame) {
    // Reads f[0] unchecked: the caller must pass at least one field. Size and origin lines may
    // stand anywhere before the end line, and a later one replaces an earlier one.
    if (f[0] == "size") {
        int w = 0, h = 0;
        if (f.size() != 3 || !ParseNumber(f[1], w) || !ParseNumber(f[2], h) || w <= 0 || h <= 0)
            return "'size' wants two positive whole numbers";
        data.width = w;
        data.height = h;
        return {};
    }
    if (f[0] == "origin") {
        if (f.size() != 2 || (f[1] != "bottom-left" && f[1] != "top-left"))
            return "'origin' wants bottom-left or top-left";
        data.topLeft = f[1] == "top-left";
        return {};
    }
    if (f.size() < 3) return "too few fields";
    RecordedEvent e;
    if (!ParseNumber(f[0], e.frame)) return "the frame is not a whole number";
    if (!ParseNumber(f[1], e.seconds) || !std::isfinite(e.seconds) || e.seconds < 0)
        return "the time is not a number of seconds";
    // Equal frames pass, since several events may share one. lastFrame moves on only when a line
    // is accepted, so a bad line with a huge frame number does not block the good lines after it.
    if (e.frame < lastFrame) return "the frame goes back in time";
    const std::string& kind = f[2];
    if (kind == "end" || kind == "back") {
        if (f.size() != 3) return "'" + kind + "' takes no fields";
        lastFrame = e.frame;
        if (kind == "end") {
            data.endFrame = e.frame;
            return {};
        }
        e.event.kind = InputKind::Back;
        data.events.push_back(e);
        return {};
    }
    if (kind == "down")
        e.event.kind = InputKind::Down;
    else if (kind == "move")
        e.event.kind = InputKind::Move;
    else if (kind == "up")
        e.event.kind = InputKind::Up;
    else
        return "unknown event '" + kind + "'";
    if (f.size() != 6) return "'" + kind + "' wants a finger and a position";
    float x = 0, y = 0;
    if (!ParseNumber(f[3], e.event.finger) || e.event.finger < 0) return "the finger is not a whole number";
    if (!ParseNumber(f[4], x) || !ParseNumber(f[5], y) || !std::isfinite(x) || !std::isfinite(y))
        return "the position is not two numbers";
    // Far beyond any screen, rescaling it to the playing screen could overflow to infinity.
    if (std::abs(x) > kMaxRecordedPosition || std::abs(y) > kMaxRecordedPosition)
        return "the position is far outside any screen";
    e.event.position = {x, y};
    lastFrame = e.frame;
    data.events.push_back(e);
    return {};
}

}  // namespace

// The seconds are rounded to six decimals and do not read back exactly. A back line carries no
// finger or position, because ParseLine refuses extra fields there.
std::string FormatRecordedEvent(const RecordedEvent& r) {
    const InputEvent& e = r.event;
    if (e.kind == InputKind::Back) return fmt::format("{} {:.6f} back", r.frame, r.seconds);
    // Shortest round-trip form, so a replay gets back exactly the floats that were recorded.
    return fmt::format("{} {:.6f} {} {} {} {}", r.frame, r.seconds, KindName(e.kind), e.finger, e.position.x,
                       e.position.y);
}

InputRecordingData ParseInputRecording(std::istream& in, const std::string& sourceName) {
    InputRecordingData data;
    std::string line;
    int number = 0;
    uint64_t lastFrame = 0;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the logged number matches the line in a text
        // editor.
        ++number;
        auto fields = Split(line);
        if (fields.empty() || fields[0][0] == '#') continue;
        if (data.endFrame) {
            Log::Warning("replay {}:{}: event after the end line; line skipped", sourceName, number);
            continue;
        }
        const std::string why = ParseLine(fields, data, lastFrame);
        if (!why.empty()) Log::Warning("replay {}:{}: {}; line skipped", sourceName, number, why);
    }
    return data;
}

std::optional<InputRecordingData> ReadInputRecording(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) {
        Log::Error("cannot read the replay {}", file.string());
        return std::nullopt;
    }
    return ParseInputRecording(in, file.string());
}

// Finish reads the runtime's clock, so the runtime must still be usable here. After an earlier
// Finish this does nothing.
InputRecorder::~InputRecorder() {
    Finish();
}

bool InputRecorder::Start(const std::filesystem::path& file) {
    out_.open(file, std::ios::trunc);
    if (!out_) {
        Log::Error("cannot write the recording {}", file.string());
        return false;
    }
    auto& screen = rt_.Service<Screen>();
    out_ << "# tinyzoo input: <frame> <seconds> down|move|up <finger> <x> <y> | back | end\n";
    out_ << "size " << screen.width << " " << screen.height << "\n";
    out_ << "origin bottom-left\n";  // y up, whether it came from a window or a script
    out_.flush();
    rt_.Service<InputSystem>().onEvent = [this](uint64_t frame, const InputEvent& e) {
        // Finish closes the file but leaves this hook in place; the check drops events that arrive
        // later.
        if (!out_.is_open()) return;
        out_ << FormatRecordedEvent({frame, rt_.time().time, e}) << "\n";
        out_.flush();  // a crash still leaves the input that led to it
    };
    return true;
}

void InputRecorder::Finish() {
    if (!out_.is_open()) return;
    out_ << fmt::format("{} {:.6f} end\n", rt_.time().frameCount, rt_.time().time);
    out_.close();
}

void PlayInputRecording(Runtime& rt, const InputRecordingData& rec) {
    auto& screen = rt.Service<Screen>();
    // Example: recorded at 1000x500 and played at 2000x1500, sx is 2 and sy is 3, so (500, 100)
    // becomes (1000, 300). Without a recorded size the positions stay unscaled.
    const float sx = rec.width > 0 ? static_cast<float>(screen.width) / rec.width : 1.0f;
    const float sy = rec.height > 0 ? static_cast<float>(screen.height) / rec.height : 1.0f;
    auto& script = rt.Service<InputSystem>().Scripted();
    // A top-left file is turned against the height it was taken on (the playing screen's if unknown).
    const float fromHeight = static_cast<float>(rec.height > 0 ? rec.height : screen.height);
    for (const auto& r : rec.events) {
        InputEvent e = r.event;
        // Must come before the scaling, because fromHeight is in recorded pixels. With height 500
        // and sy 3, y 100 turns to 400 and then scales to 1200; scaling first would give 200.
        if (rec.topLeft && e.kind != InputKind::Back) e.position.y = fromHeight - e.position.y;
        if (sx != 1.0f || sy != 1.0f) e.position = {e.position.x * sx, e.position.y * sy};
        script.At(r.frame, e);
    }
}

}  // namespace engine
