#pragma once
// Timed input written to a file (--record) and played back on the virtual clock (--replay).
//
// One line per event, fields separated by spaces:
//   size <width> <height>                      the screen the positions were taken on
//   origin bottom-left|top-left                where y counts from (bottom-left when not given)
//   <frame> <seconds> down|move|up <finger> <x> <y>
//   <frame> <seconds> back
//   <frame> <seconds> end                      the last frame of the recorded run
// The recorder writes screen pixels with the bottom-left origin, y up (a window's SDL positions are
// turned so as they come in, so a recording made in a window replays headless and the other way
// round); a file giving "origin top-left" has y counting down from the top, as a window's
// positions are, and is turned on playback. Blank lines and lines starting with '#' are comments. Playback
// delivers each event at the sampling of its frame number (the seconds are there for people reading the
// file); positions are rescaled when the screen size differs.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

class Runtime;

struct RecordedEvent {
    uint64_t frame = 0;
    double seconds = 0;
    InputEvent event;
};

struct InputRecordingData {
    int width = 0, height = 0;  // 0: not given
    bool topLeft = false;       // y counts down from the top of the recorded screen
    std::vector<RecordedEvent> events;
    std::optional<uint64_t> endFrame;
};

std::string FormatRecordedEvent(const RecordedEvent& e);
// A bad line gives one log line naming `sourceName` and the line number, and is skipped.
InputRecordingData ParseInputRecording(std::istream& in, const std::string& sourceName);
// nullopt (and a log line) when the file cannot be opened.
std::optional<InputRecordingData> ReadInputRecording(const std::filesystem::path& file);

// Writes what the runtime's input system receives; one per runtime.
class InputRecorder {
  public:
    explicit InputRecorder(Runtime& rt) : rt_(rt) {}
    ~InputRecorder();
    bool Start(const std::filesystem::path& file);  // false (and a log line) when it cannot write
    void Finish();                                  // writes the end line; later events are not kept
    bool recording() const { return out_.is_open(); }

  private:
    Runtime& rt_;
    std::ofstream out_;
};

// Queues a recording on the runtime's scripted input, rescaled to the runtime's screen.
void PlayInputRecording(Runtime& rt, const InputRecordingData& recording);

}  // namespace engine
