// A replay file (--replay) is text a person can edit. Parsing must skip bad lines with a line
// each, keep events in frame order with finite positions, and playing it must leave the input
// state sane.
#include <cmath>
#include <sstream>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/window/Screen.h"
#include "fuzz/FuzzSupport.h"

using namespace engine;

namespace {
bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::LogCount log;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const InputRecordingData rec = ParseInputRecording(in, "fuzz");
    size_t lines = 1;
    for (size_t i = 0; i < size; ++i) lines += data[i] == '\n';
    FUZZ_REQUIRE(log.lines() <= lines, "%zu log lines for %zu lines of text", log.lines(), lines);
    FUZZ_REQUIRE(rec.events.size() + log.lines() <= lines, "more events and complaints than lines");
    uint64_t last = 0, downs = 0;
    for (auto& e : rec.events) {
        FUZZ_REQUIRE(e.frame >= last, "events out of frame order");
        FUZZ_REQUIRE(Finite(e.event.position) && e.event.finger >= 0,
                     "an event with a bad finger or position");
        if (rec.endFrame) FUZZ_REQUIRE(e.frame <= *rec.endFrame, "an event after the end");
        last = e.frame;
        downs += e.event.kind == InputKind::Down;
    }

    // Played on a screen of another size, so positions are rescaled.
    Runtime rt;
    rt.Service<Screen>().SetSize(1920, 1080);
    PlayInputRecording(rt, rec);
    auto& input = rt.Service<InputSystem>();
    const int frames = static_cast<int>(std::min<uint64_t>(last + 2, 120));
    for (int i = 0; i < frames; ++i) {
        rt.Step();
        FUZZ_REQUIRE(static_cast<uint64_t>(input.touchCount()) <= downs, "more touches than downs");
        FUZZ_REQUIRE(Finite(input.pointerPosition()), "the pointer is not finite");
        for (auto& t : input.touches())
            FUZZ_REQUIRE(Finite(t.position) && Finite(t.deltaPosition), "a touch is not finite");
    }
    return 0;
}
