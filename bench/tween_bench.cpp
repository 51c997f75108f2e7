// Tween engine cost per frame: N concurrent position tweens on distinct objects (OutQuad, 2 s,
// yoyo, endless), advanced at 1/60 s; one iteration is one frame of all of them.
// Run: ./build/default/tween_bench --benchmark_filter=Tween
#include <benchmark/benchmark.h>

#include <algorithm>

#include "bench/CountAllocations.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"

namespace {
using namespace engine;

enum class Kind { Vector, AxisY, Shake };

void Populate(Runtime& rt, int n, Kind kind) {
    for (int i = 0; i < n; ++i) {
        Transform& t = rt.CreateObject("o")->transform();
        t.SetPosition({static_cast<float>(i % 100), static_cast<float>(i / 100), 0});
        switch (kind) {
            case Kind::Vector:
                tween::Move(t, t.position() + Vec3(3, 2, 0), 2)
                    .SetEase(Ease::OutQuad)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::AxisY:
                tween::MoveLocalY(t, t.localPosition().y + 2, 2)
                    .SetEase(Ease::OutQuad)
                    .SetLoops(-1, LoopType::Yoyo);
                break;
            case Kind::Shake:
                tween::Shake(t, 2, 1, 10, 90, false, true).SetLoops(-1);
                break;
        }
    }
}

void RunUpdate(benchmark::State& state, Kind kind) {
    Log::SetQuiet(true);
    Runtime rt;
    const int n = static_cast<int>(state.range(0));
    Populate(rt, n, kind);
    TweenEngine& engine = rt.Service<TweenEngine>();
    const float dt = 1.0f / 60;
    // Past the first frames (start capture) into the steady state.
    for (int i = 0; i < 3; ++i) {
        ++rt.time().frameCount;
        engine.Update(dt, dt);
    }
    const long long before = bench::allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        ++rt.time().frameCount;
        engine.Update(dt, dt);
        ++frames;
    }
    state.counters["allocs/frame"] =
        frames ? static_cast<double>(bench::allocations.load() - before) / static_cast<double>(frames) : 0;
    state.counters["ns/tween"] = benchmark::Counter(
        static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetItemsProcessed(state.iterations() * n);
    if (engine.ActiveCount() != static_cast<size_t>(n)) state.SkipWithError("tweens ended early");
}

void BM_TweenUpdate(benchmark::State& state) {
    RunUpdate(state, Kind::Vector);
}
void BM_TweenUpdateAxis(benchmark::State& state) {
    RunUpdate(state, Kind::AxisY);
}
void BM_TweenUpdateShake(benchmark::State& state) {
    RunUpdate(state, Kind::Shake);
}

// A whole runtime frame with the tweens in it, for the share the tweens take of a frame.
void BM_TweenFrame(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    Populate(rt, static_cast<int>(state.range(0)), Kind::Vector);
    rt.RunFrames(3);
    const long long before = bench::allocations.load();
    for (auto _ : state) rt.Step();
    // Whatever the runtime's own frame allocates shows here; the tween update adds nothing.
    state.counters["allocs/frame"] =
        static_cast<double>(bench::allocations.load() - before) /
        static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Making, running to completion and dropping short tweens: the churn of one-shot effects.
void BM_TweenCreateAndComplete(benchmark::State& state) {
    Log::SetQuiet(true);
    Runtime rt;
    Transform& t = rt.CreateObject("o")->transform();
    TweenEngine& engine = rt.Service<TweenEngine>();
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) tween::MoveLocalX(t, 1, 0).OnComplete([] {});
        ++rt.time().frameCount;
        engine.Update(1.0f / 60, 1.0f / 60);
    }
    state.SetItemsProcessed(state.iterations() * n);
}

}  // namespace

BENCHMARK(BM_TweenUpdate)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenUpdateAxis)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenUpdateShake)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenFrame)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TweenCreateAndComplete)->Arg(100);

BENCHMARK_MAIN();
