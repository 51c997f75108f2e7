// --profile: per scene, the frame count and the median, 99th-percentile and worst frame split into
// logic and drawing; scene load times; start to first frame; peak memory. Printed at exit.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "app/ProgramState.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"

namespace app {
namespace {
using Clock = std::chrono::steady_clock;
// Close enough to the process start: static initialisation runs before main.
const Clock::time_point processStart = Clock::now();

struct Profile {
    std::map<std::string, std::vector<engine::FrameTimes>> frames;
    std::vector<std::pair<std::string, double>> loads;
    double firstFrame = -1;
};

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t i = std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size() - 1) + 0.5));
    return v[i];
}

void Print(const Profile& p) {
    std::printf("profile: start to first frame %.1f ms\n", p.firstFrame * 1e3);
    for (auto& [scene, list] : p.frames) {
        std::vector<double> logic, draw;
        for (auto& f : list) {
            logic.push_back(f.Logic());
            draw.push_back(f.Drawing());
        }
        std::printf(
            "profile: scene %s: %zu frames; logic median %.3f ms, p99 %.3f ms, worst %.3f ms; "
            "drawing median %.3f ms, p99 %.3f ms, worst %.3f ms\n",
            scene.c_str(), list.size(), Percentile(logic, 0.5) * 1e3, Percentile(logic, 0.99) * 1e3,
            Percentile(logic, 1) * 1e3, Percentile(draw, 0.5) * 1e3, Percentile(draw, 0.99) * 1e3,
            Percentile(draw, 1) * 1e3);
        const char* names[] = {"input", "physics", "steps", "tweens", "late", "draw", "end"};
        std::printf("profile: scene %s: median by step:", scene.c_str());
        for (size_t s = 0; s < static_cast<size_t>(engine::FrameStep::Count); ++s) {
            std::vector<double> v;
            for (auto& f : list) v.push_back(f.seconds[s]);
            std::printf(" %s %.3f ms", names[s], Percentile(v, 0.5) * 1e3);
        }
        std::printf("\n");
    }
    for (auto& [scene, secs] : p.loads)
        std::printf("profile: load of %s %.1f ms\n", scene.c_str(), secs * 1e3);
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
                 profile->frames[rt.activeSceneName()].push_back(t);
             };
             rt.onSceneLoadTimed = [profile](const std::string& scene, double secs) {
                 profile->loads.emplace_back(scene, secs);
             };
             state.atExit.push_back([profile](engine::Runtime&) { Print(*profile); });
         }),
     true);
}  // namespace
}  // namespace app
