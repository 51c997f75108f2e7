// `--autoplay GAME`: the menu part. It ends when the game's scene has loaded (the games' own part
// comes with the games). A game whose scene is not built yet gets a plain stand-in scene under its
// name, so the way through the menu can be played already.
#include <cstdio>
#include <memory>

#include "app/ProgramState.h"
#include "app/autoplay/MenuAutoplay.h"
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
    if (game == "all") {
        ProgramState::Get().Fail(rt, 1, "autoplay: 'all' comes with the games");
        return;
    }
    auto driver = std::make_shared<MenuAutoplay>(rt, game);
    if (driver->scene().empty()) {
        ProgramState::Get().Fail(rt, 2, "autoplay: no game named " + game);
        return;
    }
    if (!SceneRegistry::Find(driver->scene())) SceneRegistry::Register(driver->scene(), StandInScene);
    rt.AddSystem(Phase::EndOfFrame, [&rt, driver] {
        switch (driver->Step()) {
            case MenuAutoplay::Status::Running:
                return;
            case MenuAutoplay::Status::Reached:
                std::printf("autoplay: reached %s\n", driver->scene().c_str());
                std::fflush(stdout);
                rt.Quit();
                return;
            case MenuAutoplay::Status::Stuck:
                ProgramState::Get().Fail(rt, 1, "autoplay: stuck " + driver->where());
                return;
        }
    });
}

const bool registered = (RuntimeSetup::Register("app.autoplay", 200, SetUpAutoplay), true);

}  // namespace
}  // namespace app
