// `--autoplay GAME|all`: plays from the intro to the menu, each game until it is won, a balloon and
// the back button, then exits 0 with one line per game won; stuck, or ended early, it exits 1
// saying where. A game whose scene is not built yet gets a plain stand-in scene under its name,
// so the way through the menu can be played already.
#include <cstdio>
#include <memory>

#include "app/ProgramState.h"
#include "app/autoplay/Autoplay.h"
#include "engine/core/Runtime.h"
#include "engine/core/RuntimeSetup.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

namespace app {
namespace {
using namespace engine;

void StandInScene(Runtime& rt) {
    SceneObject* cam = rt.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();
}

void SetUpAutoplay(Runtime& rt, const ProgramContext&) {
    const std::string game = ProgramState::Get().options.autoplay;
    if (game.empty()) return;
    if (game != "all") {
        MenuAutoplay probe(rt, game);
        if (probe.scene().empty()) {
            ProgramState::Get().Fail(rt, 2, "autoplay: no game named " + game);
            return;
        }
        if (!SceneRegistry::Find(probe.scene())) SceneRegistry::Register(probe.scene(), StandInScene);
    }
    auto driver = std::make_shared<Autoplay>(rt, game);
    const double started = rt.time().time;
    rt.AddSystem(Phase::EndOfFrame, [&rt, driver, started] {
        switch (driver->Step()) {
            case Autoplay::Status::Running:
                return;
            case Autoplay::Status::Finished:
                for (const auto& line : driver->results()) std::printf("%s\n", line.c_str());
                if (driver->results().size() > 1)
                    std::printf("autoplay: %zu games won in %.1f s\n", driver->results().size(),
                                rt.time().time - started);
                std::fflush(stdout);
                rt.Quit();
                return;
            case Autoplay::Status::Stuck:
                for (const auto& line : driver->results()) std::printf("%s\n", line.c_str());
                std::fflush(stdout);
                ProgramState::Get().Fail(rt, 1, "autoplay: " + driver->where());
                return;
        }
    });
    // The run may end first (the play time is up, the exit panel): that is a failed autoplay.
    ProgramState::Get().atExit.push_back([driver](Runtime&) {
        auto& state = ProgramState::Get();
        if (driver->phase() == Autoplay::Phase::Done || state.exitStatus != 0) return;
        state.exitStatus = 1;
        state.exitReason = "autoplay: the program ended before the autoplay did, " + driver->where();
    });
}

const bool registered = (RuntimeSetup::Register("app.autoplay", 200, SetUpAutoplay), true);

}  // namespace
}  // namespace app
