// Cost of the built scenes: one frame of logic mid-play (headless, nothing drawn), the load of
// each scene, one drawn frame with the software renderer, and for every registered game the worst
// frame of logic of its first seconds, the first frame included. Allocations per frame are counted.
// Run: ./build/default/scene_bench
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "bench/BenchData.h"
#include "bench/CountAllocations.h"
#include "core/settings/GlobalManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "play/registry/GameRegistry.h"

namespace {
using namespace engine;

void ScratchData() {
    bench::ScratchData("tinyzoo-bench");
}

// A headless runtime with the program's own set-up, in a scratch data folder.
std::unique_ptr<Runtime> Start(const std::string& scene) {
    ScratchData();
    auto rt = std::make_unique<Runtime>();
    ProgramContext ctx;
    ctx.headless = true;
    ctx.firstScene = scene;
    RuntimeSetup::RunAll(*rt, ctx);
    rt->LoadSceneNow(scene);
    return rt;
}

void SceneFrame(benchmark::State& state, std::string scene) {
    if (!SceneRegistry::Find(scene)) {
        state.SkipWithError("scene not built");
        return;
    }
    // A returning player's intro leaves for the menu after four seconds; on a first run it waits on
    // the parents' pages, which is the intro's own steady state.
    ScratchData();
    if (scene == "Intro") Preferences::SetInt("parentMenu", 1);
    auto rt = Start(scene);
    Preferences::SetInt("parentMenu", 0);
    rt->RunSeconds(3);  // past the entrances, into play
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        rt->Step();
        ++frames;
    }
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames);
}

void SceneLoad(benchmark::State& state, std::string scene) {
    if (!SceneRegistry::Find(scene)) {
        state.SkipWithError("scene not built");
        return;
    }
    auto rt = Start(scene);
    for (auto _ : state) {
        rt->LoadScene(scene);
        rt->Step();
    }
}

void SceneDraw(benchmark::State& state, std::string scene) {
    if (!SceneRegistry::Find(scene)) {
        state.SkipWithError("scene not built");
        return;
    }
    auto rt = Start(scene);
    auto& render = rt->Service<RenderSystem>();
    render.SetBackend(SdlRenderBackend::Offscreen(1280, 720), true);
    rt->RunSeconds(3);
    for (auto _ : state) rt->Step();
}

// A fresh start of the scene per iteration, as a child opening it: the worst frame of logic over
// its first two seconds, the first included (where a scene's hitch shows). The iteration time is
// that worst frame; counters give the median of the starts' worst frames (a shared machine's
// pauses land in single frames), the worst of all starts and the first frame alone.
void SceneFirstFrames(benchmark::State& state, std::string scene) {
    using Clock = std::chrono::steady_clock;
    std::vector<double> worsts, firsts;
    for (auto _ : state) {
        play::GameRegistry::ForgetRuns();
        auto rt = Start(scene);
        double worst = 0;
        for (int frame = 0; frame < 120; ++frame) {
            const auto t0 = Clock::now();
            rt->Step();
            const double s = std::chrono::duration<double>(Clock::now() - t0).count();
            if (frame == 0) firsts.push_back(s);
            worst = std::max(worst, s);
        }
        worsts.push_back(worst);
        state.SetIterationTime(worst);
    }
    if (worsts.empty()) return;
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    state.counters["worst_ms"] = median(worsts) * 1e3;
    state.counters["worst_max_ms"] = *std::max_element(worsts.begin(), worsts.end()) * 1e3;
    state.counters["first_ms"] = median(firsts) * 1e3;
}

const bool registered = [] {
    for (const char* s :
         {"Gallery", "PhysicsDemo", "Intro", "Menu", "Puzzle", "Memotest", "FruitBasket", "Balloons",
          "WinDemo", "PanelsDemo", "PiecesAnimal", "GeometricShapes", "Recycle", "Silhouette", "OrderSize"}) {
        benchmark::RegisterBenchmark((std::string("Frame/") + s).c_str(), SceneFrame, std::string(s))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark((std::string("Load/") + s).c_str(), SceneLoad, std::string(s))
            ->Unit(benchmark::kMillisecond);
    }
    for (const char* s : {"Gallery", "Menu", "Puzzle", "FruitBasket", "Balloons"})
        benchmark::RegisterBenchmark((std::string("DrawnFrame/") + s).c_str(), SceneDraw, std::string(s))
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

int main(int argc, char** argv) {
    // The games declare themselves at static initialisation, in an order across files that is not
    // fixed: they are read here, once all of it has run.
    for (const std::string& game : play::GameRegistry::Names())
        benchmark::RegisterBenchmark(("FirstFrames/" + game).c_str(), SceneFirstFrames, game)
            ->UseManualTime()
            ->Iterations(5)
            ->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
