// What a start costs inside the program, headless, without the process around it (the dynamic
// loader, exit; tools/startup.sh times those): the first scene's load in a fresh runtime with
// nothing cached, as at a start, and the whole way from a new runtime to its second frame.
// (scene_bench's Load/ reloads a scene in the runtime that already holds it, with the pictures
// cached: entering a scene again, not starting.)
// Run: ./build/default/startup_bench
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "bench/BenchData.h"
#include "core/ads/AdManager.h"
#include "core/cloud/CloudManager.h"
#include "core/settings/GlobalManager.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Preferences.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"

namespace {
using namespace engine;

void Once() {
    bench::ScratchData("tinyzoo-startup-bench");
}

std::unique_ptr<Runtime> SetUp(const std::string& scene) {
    // As in a new process: nothing loaded yet, the application's managers not started.
    Resources::ClearCache();
    core::GlobalManager::Reset();
    core::CloudManager::Reset();
    core::AdManager::timeBetween = 120;
    auto rt = std::make_unique<Runtime>();
    ProgramContext ctx;
    ctx.headless = true;
    ctx.firstScene = scene;
    RuntimeSetup::RunAll(*rt, ctx);
    return rt;
}

void FirstLoad(benchmark::State& state, std::string scene) {
    if (!SceneRegistry::Find(scene)) {
        state.SkipWithError("scene not built");
        return;
    }
    Once();
    for (auto _ : state) {
        state.PauseTiming();
        auto rt = SetUp(scene);
        state.ResumeTiming();
        rt->LoadSceneNow(scene);
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

// From a new runtime (the program's set-up hooks, the first load, its start-up managers) to the
// end of the second frame.
void StartToSecondFrame(benchmark::State& state, std::string scene) {
    if (!SceneRegistry::Find(scene)) {
        state.SkipWithError("scene not built");
        return;
    }
    Once();
    for (auto _ : state) {
        auto rt = SetUp(scene);
        rt->LoadSceneNow(scene);
        rt->Step();
        rt->Step();
        state.PauseTiming();
        rt.reset();
        state.ResumeTiming();
    }
}

const bool registered = [] {
    for (const char* s : {"Intro", "Menu", "Gallery", "Puzzle", "FruitBasket", "Balloons"})
        benchmark::RegisterBenchmark((std::string("FirstLoad/") + s).c_str(), FirstLoad, std::string(s))
            ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("StartToSecondFrame/Intro", StartToSecondFrame, std::string("Intro"))
        ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
