// --profile: per scene, the frame count and the median, 99th-percentile and worst frame split into
// logic and drawing, and the worst frames; scene load times; start to first frame; peak memory.
// Printed at exit. Frames are summarised as they come, so a run of hours takes no more memory.
#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/DurationHistogram.h"
#include "app/ProgramState.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
// Close enough to the process start: static initialisation runs before main.
const Clock::time_point processStart = Clock::now();

constexpr size_t kSteps = static_cast<size_t>(engine::FrameStep::Count);
constexpr size_t kWorstKept = 5;
constexpr size_t kLoadsListed = 32;  // a storm loads its scene again and again, for hours

// One scene's frames, summarised as they come: a histogram per measure and the worst frames whole.
struct SceneFrames {
    uint64_t frames = 0;
    DurationHistogram logic, drawing;
    std::array<DurationHistogram, kSteps> steps;
    std::vector<std::pair<uint64_t, engine::FrameTimes>> worst;  // (frame, times), slowest first

    void Add(uint64_t frame, const engine::FrameTimes& t) {
        ++frames;
        logic.Add(t.Logic());
        drawing.Add(t.Drawing());
        for (size_t s = 0; s < kSteps; ++s) steps[s].Add(t.seconds[s]);
        const auto total = [](const engine::FrameTimes& f) { return f.Logic() + f.Drawing(); };
        if (worst.size() == kWorstKept && total(t) <= total(worst.back().second)) return;
        if (worst.size() == kWorstKept) worst.pop_back();
        auto at =
            std::find_if(worst.begin(), worst.end(), [&](auto& w) { return total(w.second) < total(t); });
        worst.insert(at, {frame, t});
    }
};

struct Profile {
    std::map<std::string, SceneFrames> frames;
    std::vector<std::pair<std::string, double>> loads;  // the first kLoadsListed, in order
    uint64_t loadsNotListed = 0;
    double worstLoadNotListed = 0;
    double firstFrame = -1;
};

void Print(const Profile& p) {
    std::printf("profile: start to first frame %.1f ms\n", p.firstFrame * 1e3);
    for (auto& [scene, f] : p.frames) {
        std::printf(
            "profile: scene %s: %llu frames; logic median %.3f ms, p99 %.3f ms, worst %.3f ms; "
            "drawing median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
            scene.c_str(), static_cast<unsigned long long>(f.frames), f.logic.Quantile(0.5) * 1e3,
            f.logic.Quantile(0.99) * 1e3, f.logic.worst() * 1e3, f.drawing.Quantile(0.5) * 1e3,
            f.drawing.Quantile(0.99) * 1e3, f.drawing.worst() * 1e3);
        const char* names[] = {"input", "physics", "steps", "tweens", "late", "draw", "end"};
        std::printf("profile: scene %s: median by step:", scene.c_str());
        for (size_t s = 0; s < kSteps; ++s)
            std::printf(" %s %.3f ms", names[s], f.steps[s].Quantile(0.5) * 1e3);
        std::printf("\n");
        std::printf("profile: scene %s: worst frames:", scene.c_str());
        for (auto& [frame, t] : f.worst)
            std::printf(" #%llu %.3f ms", static_cast<unsigned long long>(frame),
                        (t.Logic() + t.Drawing()) * 1e3);
        std::printf("\n");
    }
    for (auto& [scene, secs] : p.loads)
        std::printf("profile: load of %s %.1f ms\n", scene.c_str(), secs * 1e3);
    if (p.loadsNotListed)
        std::printf("profile: %llu more loads, the slowest %.1f ms\n",
                    static_cast<unsigned long long>(p.loadsNotListed), p.worstLoadNotListed * 1e3);
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("profile: peak resident memory %.1f MB\n", static_cast<double>(ru.ru_maxrss) / 1024.0);
}

const bool registered =
    (engine::RuntimeSetup::Register(
         "profile", 1,
         [](engine::Runtime& rt, const engine::ProgramContext&) {
             ProgramState& state = ProgramState::Get();
             if (!state.options.profile) return;
             auto profile = std::make_shared<Profile>();
             rt.onFrameTimed = [profile, &rt](const engine::FrameTimes& t) {
                 if (profile->firstFrame < 0)
                     profile->firstFrame = std::chrono::duration<double>(Clock::now() - processStart).count();
                 profile->frames[rt.activeSceneName()].Add(rt.time().frameCount, t);
             };
             rt.onSceneLoadTimed = [profile](const std::string& scene, double secs) {
                 if (profile->loads.size() < kLoadsListed) {
                     profile->loads.emplace_back(scene, secs);
                 } else {
                     ++profile->loadsNotListed;
                     profile->worstLoadNotListed = std::max(profile->worstLoadNotListed, secs);
                 }
             };
             state.atExit.push_back([profile](engine::Runtime&) { Print(*profile); });
         }),
     true);
}  // namespace
}  // namespace app
