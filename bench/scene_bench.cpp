// Cost of the built scenes: one frame of logic mid-play (headless, nothing drawn), the load of
// each scene, and one drawn frame with the software renderer. Allocations per frame are counted.
// Run: ./build/default/scene_bench
#include <benchmark/benchmark.h>

#include <filesystem>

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

const bool registered = [] {
    for (const char* s : {"Gallery", "PhysicsDemo", "Intro", "Menu", "Puzzle", "Memotest", "FruitBasket",
                          "Balloons", "WinDemo", "PanelsDemo", "PiecesAnimal"}) {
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

BENCHMARK_MAIN();
