// `--storm SEED`: plays a seeded storm of random input into whatever scene is up, for the run's
// `--seconds` (or, with `--autoplay`, for that long before the autoplay starts; with `--scene` the
// storm stays on that scene). Quitting is
// blocked while it blows. It fails the run, with status 1 and a reason, when the program stops
// answering (no frame ends for a while), objects pile up or the log floods; otherwise it prints
// one summary line at the end.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <thread>

#include "app/ProgramState.h"
#include "app/storm/InputStorm.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/input/ScriptedInput.h"
#include "engine/window/Screen.h"

namespace app {
namespace {
using namespace engine;

// A frame that has not ended after this long means the program froze; it is ended from a thread
// of its own, since the frame loop is the one that hangs.
constexpr auto kFrozen = std::chrono::seconds(30);
constexpr uint64_t kPlanAhead = 60;  // frames of input planned ahead of the current one
// A storm started in a scene stays on it: once the input has led elsewhere for this long, the
// scene is loaded again (which also loads and unloads it many times over a long storm).
constexpr double kAwayFromHome = 3;

class FreezeWatch {
  public:
    FreezeWatch() : thread_([this](std::stop_token stop) { Run(stop); }) {}
    void FrameEnded(uint64_t frame) {
        frame_.store(frame, std::memory_order_relaxed);
        beat_.store(Now(), std::memory_order_relaxed);
    }

  private:
    static int64_t Now() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
    }
    void Run(std::stop_token stop) {
        std::mutex m;
        std::condition_variable_any cv;
        std::unique_lock lock(m);
        const int64_t limit = std::chrono::duration_cast<std::chrono::milliseconds>(kFrozen).count();
        while (!stop.stop_requested()) {
            cv.wait_for(lock, stop, std::chrono::seconds(1), [] { return false; });
            if (stop.stop_requested()) return;
            if (Now() - beat_.load(std::memory_order_relaxed) > limit) {
                std::fprintf(stderr, "tinyzoo: storm: the frame after frame %llu has not ended in %lld s\n",
                             static_cast<unsigned long long>(frame_.load()),
                             static_cast<long long>(limit / 1000));
                std::fflush(stderr);
                std::_Exit(1);
            }
        }
    }
    std::atomic<uint64_t> frame_{0};
    std::atomic<int64_t> beat_{Now()};
    std::jthread thread_;
};

struct Storm {
    Storm(uint64_t seedIn, Vec2 screen, uint64_t endFrame)
        : planner(seedIn, screen), seed(seedIn), end(endFrame) {}
    StormPlanner planner;
    StormWatch watch;
    uint64_t seed = 0, end = 0;
    double seconds = 0;
    bool blowing = true;
    std::string home;
    double awaySince = -1;
    int returns = 0;
    std::vector<TimedInput> planned;
    FreezeWatch freeze;

    // The storm is over (its time is up, it failed, or the run ends): quitting works again.
    void Calm(double time) {
        if (blowing) seconds = time;
        blowing = false;
        ProgramState::Get().storming = false;
        Application::BlockQuit("");
    }

    std::string Summary() const {
        std::string kinds;
        for (int g = 0; g < static_cast<int>(Gesture::Count); ++g) {
            if (!kinds.empty()) kinds += ", ";
            kinds += fmt::format("{} {}", planner.count(static_cast<Gesture>(g)),
                                 GestureName(static_cast<Gesture>(g)));
        }
        // Each scene once, in the order first seen, with how many times it came up.
        std::vector<std::pair<std::string, int>> seen;
        for (const auto& s : watch.scenes()) {
            auto it = std::find_if(seen.begin(), seen.end(), [&](auto& p) { return p.first == s; });
            if (it == seen.end())
                seen.emplace_back(s, 1);
            else
                ++it->second;
        }
        std::string scenes;
        for (const auto& [name, times] : seen)
            scenes += fmt::format("{}{} x{}", scenes.empty() ? "" : ", ", name, times);
        return fmt::format(
            "storm: seed {}, {:.1f} s, {} gestures ({}); scenes {}; at most {} objects (in {}); {} log "
            "lines, "
            "at most {} in one second; {} quits blocked; {} returns to {}",
            seed, seconds, planner.gestures(), kinds, scenes, watch.peakObjects(), watch.peakScene(),
            watch.logLines(), watch.busiestSecondLines(), Application::blockedQuits(), returns,
            home.empty() ? "no scene" : home);
    }
};

void SetUpStorm(Runtime& rt, const ProgramContext&) {
    ProgramState& state = ProgramState::Get();
    const Options& o = state.options;
    if (!o.storm) return;
    const double seconds = o.stormSeconds >= 0 ? o.stormSeconds : o.seconds;
    // Frames at 60 a second: exact on the headless clock, about right in a window.
    const uint64_t end = seconds >= 0 ? static_cast<uint64_t>(seconds * 60.0 + 0.5) + 1 : UINT64_MAX;
    auto storm = std::make_shared<Storm>(
        *o.storm, Vec2{static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, end);
    storm->home = o.scene;
    state.storming = true;
    Application::BlockQuit("an input storm is blowing");
    Log::Info("storm: seed {} for {} s", *o.storm, seconds >= 0 ? fmt::format("{:.1f}", seconds) : "ever");

    rt.AddSystem(Phase::EndOfFrame, [&rt, storm] {
        Storm& s = *storm;
        const uint64_t frame = rt.time().frameCount;
        s.freeze.FrameEnded(frame);
        if (!s.blowing) return;
        if (!s.watch.Frame(rt.time().time, rt.activeSceneName(), rt.ObjectCount(), Log::LinesWritten())) {
            s.Calm(rt.time().time);
            ProgramState::Get().Fail(rt, 1, "storm: " + s.watch.failure());
            return;
        }
        if (frame + 1 >= s.end) {
            s.Calm(rt.time().time);
            Log::Info("storm: over after {:.1f} s", s.seconds);
            return;
        }
        if (!s.home.empty()) {
            const double now = rt.time().time;
            if (rt.activeSceneName() == s.home) {
                s.awaySince = -1;
            } else if (s.awaySince < 0) {
                s.awaySince = now;
            } else if (now - s.awaySince >= kAwayFromHome) {
                s.awaySince = -1;
                ++s.returns;
                rt.LoadScene(s.home);
            }
        }
        s.planned.clear();
        s.planner.PlanUntil(frame + kPlanAhead, s.end, s.planned);
        auto& in = rt.Service<InputSystem>().Scripted();
        for (const auto& t : s.planned) in.At(t.frame, t.event);
    });
    state.atExit.push_back([storm](Runtime& r) {
        storm->Calm(r.time().time);
        std::printf("%s\n", storm->Summary().c_str());
        std::fflush(stdout);
    });
}

const bool registered = (RuntimeSetup::Register("app.storm", 190, SetUpStorm), true);

}  // namespace
}  // namespace app
