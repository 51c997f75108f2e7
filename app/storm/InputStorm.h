#pragma once
// `--storm SEED`: random input from a seed, as a crowd of small children would give it: taps,
// bursts of taps on one spot, drags and flicks, several fingers at once, long presses and the
// back key. The planner only writes timed events; the watch decides whether the program stayed
// healthy under them (frames keep coming, objects do not pile up, the log does not flood).
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/input/Input.h"

namespace app {

struct TimedInput {
    uint64_t frame = 0;
    engine::InputEvent event;
};

enum class Gesture { Tap, Burst, Drag, Fingers, LongPress, Back, Count };
const char* GestureName(Gesture g);

class StormPlanner {
  public:
    static constexpr int kMaxFingers = 5;

    StormPlanner(uint64_t seed, engine::Vec2 screen);

    // Plans the gestures that begin by frame `horizon`, each one over before frame `end` (so the
    // storm leaves no finger down behind it). Events come out in frame order per finger.
    void PlanUntil(uint64_t horizon, uint64_t end, std::vector<TimedInput>& out);

    int count(Gesture g) const { return counts_[static_cast<int>(g)]; }
    int gestures() const;
    uint64_t nextStart() const { return next_; }

  private:
    engine::Vec2 Point();
    int Frames(int lo, int hi);  // inclusive
    Gesture Pick();
    // Each returns the gesture's length in frames (its last event's offset + 1).
    int Tap(uint64_t at, int finger, engine::Vec2 p, std::vector<TimedInput>& out);
    int Drag(uint64_t at, int finger, engine::Vec2 from, engine::Vec2 to, int frames,
             std::vector<TimedInput>& out);
    int LongPress(uint64_t at, engine::Vec2 p, std::vector<TimedInput>& out);
    int Plan(Gesture g, uint64_t at, std::vector<TimedInput>& out);

    std::mt19937_64 rng_;
    engine::Vec2 screen_;
    uint64_t next_ = 1;
    int counts_[static_cast<int>(Gesture::Count)] = {};
};

// Health of a run under a storm, fed once a frame with the log lines written so far.
class StormWatch {
  public:
    static constexpr double kBaselineSeconds = 2;  // a scene's own size is read over this long
    static constexpr int kGrowthFactor = 4;
    static constexpr size_t kGrowthSlack = 1000;
    static constexpr int kLinesPerSecond = 60;  // more in one second of play is a flood

    // One look after a frame; false once the run is unhealthy (see failure()).
    bool Frame(double time, const std::string& scene, size_t objects, uint64_t logLinesSoFar);

    const std::string& failure() const { return failure_; }
    size_t peakObjects() const { return peak_; }
    const std::string& peakScene() const { return peakScene_; }
    uint64_t logLines() const { return lines_ - linesAtStart_; }
    int busiestSecondLines() const { return busiest_; }
    const std::vector<std::string>& scenes() const { return scenes_; }

  private:
    std::string scene_, failure_, peakScene_;
    double sceneSince_ = 0;
    size_t baseline_ = 0, peak_ = 0;
    uint64_t lines_ = 0, linesAtStart_ = 0;
    bool started_ = false;
    int busiest_ = 0, secondLines_ = 0;
    long second_ = -1;
    std::vector<std::string> scenes_;
};

}  // namespace app
