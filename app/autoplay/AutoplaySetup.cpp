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
    Camera::CreateMain(rt);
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
    // After an input storm, the autoplay starts where the storm left the program.
    auto driver = std::make_shared<std::unique_ptr<Autoplay>>();
    rt.AddSystem(Phase::EndOfFrame, [&rt, driver, game] {
        if (ProgramState::Get().storming) return;
        if (!*driver) *driver = std::make_unique<Autoplay>(rt, game);
        Autoplay& play = **driver;
        switch (play.Step()) {
            case Autoplay::Status::Running:
                return;
            case Autoplay::Status::Finished:
                for (const auto& line : play.results()) std::printf("%s\n", line.c_str());
                if (play.results().size() > 1)
                    std::printf("autoplay: %zu games won in %.1f s\n", play.results().size(),
                                rt.time().time - play.started());
                std::fflush(stdout);
                rt.Quit();
                return;
            case Autoplay::Status::Stuck:
                for (const auto& line : play.results()) std::printf("%s\n", line.c_str());
                std::fflush(stdout);
                ProgramState::Get().Fail(rt, 1, "autoplay: " + play.where());
                return;
        }
    });
    // The run may end first (the play time is up, the exit panel): that is a failed autoplay.
    ProgramState::Get().atExit.push_back([driver](Runtime&) {
        auto& state = ProgramState::Get();
        if ((*driver && (*driver)->phase() == Autoplay::Phase::Done) || state.exitStatus != 0) return;
        state.exitStatus = 1;
        state.exitReason = "autoplay: the program ended before the autoplay did, " +
                           (*driver ? (*driver)->where() : std::string("before it started"));
    });
}

const bool registered = (RuntimeSetup::Register("app.autoplay", 200, SetUpAutoplay), true);

}  // namespace
}  // namespace app
