// The program's own hooks on its runtime: the window or the offscreen picture, screenshots, and
// recording or replaying input. Each failure ends the run with status 1 and a one-line reason.
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "app/ProgramState.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/input/InputRecording.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/Screen.h"
#include "engine/window/Window.h"

namespace app {
namespace {
using namespace engine;
constexpr double kSlack = 1e-6;

void SetUpDisplay(Runtime& rt, const ProgramContext& ctx) {
    ProgramState& state = ProgramState::Get();
    const Options& o = state.options;
    rt.Service<Screen>().SetSize(ctx.width, ctx.height);
    if (!ctx.headless) {
        if (!OpenWindow(rt, "tinyzoo", ctx.width, ctx.height))
            state.Fail(rt, 1, WindowError() + "; --headless runs without one");
        return;
    }
    // Headless runs draw only for screenshots.
    if ((!o.screenshot.empty() || !o.screenshotsDir.empty()) && !OpenOffscreen(rt, ctx.width, ctx.height))
        state.Fail(rt, 1, "cannot make the offscreen picture for screenshots");
}

void SetUpInput(Runtime& rt, const ProgramContext& ctx) {
    ProgramState& state = ProgramState::Get();
    const Options& o = state.options;
    if (!o.record.empty()) {
        if (!rt.Service<InputRecorder>().Start(o.record)) {
            state.Fail(rt, 1, "cannot write the recording " + o.record);
            return;
        }
        state.atExit.push_back([](Runtime& r) { r.Service<InputRecorder>().Finish(); });
    }
    if (!o.replay.empty()) {
        auto rec = ReadInputRecording(o.replay);
        if (!rec) {
            state.Fail(rt, 1, "cannot read the replay " + o.replay);
            return;
        }
        PlayInputRecording(rt, *rec);
        // Without --seconds, a headless replay ends on the recorded run's last frame.
        if (rec->endFrame && ctx.headless && o.seconds < 0) {
            const uint64_t end = *rec->endFrame;
            rt.AddSystem(Phase::EndOfFrame, [&rt, end] {
                if (rt.time().frameCount >= end) rt.Quit();
            });
        }
    }
}

void SetUpScreenshots(Runtime& rt, const ProgramContext& ctx) {
    ProgramState& state = ProgramState::Get();
    const Options& o = state.options;
    if (!o.screenshot.empty()) {
        auto taken = std::make_shared<bool>(false);
        const bool endAfter = ctx.headless && o.seconds < 0 && o.screenshotsDir.empty() && o.replay.empty() &&
                              o.autoplay.empty() && !o.storm;
        rt.AddSystem(Phase::Render, [&rt, &state, taken, endAfter, file = o.screenshot, at = o.screenshotAt] {
            if (*taken || rt.time().time + kSlack < at) return;
            *taken = true;
            if (!rt.Service<RenderSystem>().SaveScreenshot(file)) {
                state.Fail(rt, 1, "cannot write the screenshot " + file);
                return;
            }
            Log::Info("screenshot {} at {:.3f} s", file, rt.time().time);
            // A headless run asked only for one picture ends once it is written.
            if (endAfter) rt.Quit();
        });
        state.atExit.push_back([taken, file = o.screenshot, at = o.screenshotAt](Runtime& r) {
            if (*taken) return;
            ProgramState::Get().Fail(r, 1,
                                     fmt::format("the run ended before --at {} s; {} not written", at, file));
        });
    }
    if (!o.screenshotsDir.empty()) {
        auto next = std::make_shared<int64_t>(1);
        rt.AddSystem(Phase::Render, [&rt, &state, next, dir = o.screenshotsDir, every = o.screenshotsEvery] {
            const double t = rt.time().time + kSlack;
            if (t < static_cast<double>(*next) * every) return;
            const auto file = std::filesystem::path(dir) / fmt::format("shot-{:04d}.png", *next);
            // One picture per frame, even when the interval is shorter than a frame: the next one is
            // the first interval after now (the flags keep the count well inside 64 bits).
            *next = std::max(*next + 1, static_cast<int64_t>(std::floor(t / every)) + 1);
            if (!rt.Service<RenderSystem>().SaveScreenshot(file))
                state.Fail(rt, 1, "cannot write the screenshot " + file.string());
        });
    }
}

const bool registered = [] {
    RuntimeSetup::Register("app.display", 100, SetUpDisplay);
    RuntimeSetup::Register("app.input", 110, SetUpInput);
    RuntimeSetup::Register("app.screenshots", 120, SetUpScreenshots);
    return true;
}();

}  // namespace
}  // namespace app
