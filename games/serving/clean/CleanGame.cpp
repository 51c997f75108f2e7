// Cleaning on the game registry: its player, its deck of animals for the run, the mud as the touch
// target once the animal has landed, and its win.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/tween/Tween.h"
#include "games/serving/clean/CleanManager.h"
#include "games/serving/clean/CleanPlayer.h"
#include "games/serving/clean/Drawable.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::clean {
using namespace engine;

TINYZOO_GAME("Clean") {
    game.room = "games/serving/clean";
    game.player = play::PlayerOf<CleanPlayer>();
    game.forgetRun = [] { CleanManager::intsContainer.clear(); };
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CleanManager>();
        return m && m->_characterObject && !tween::IsTweening(m->_characterObject->transform());
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* e = Drawable::drawable.Get())
            if (auto* shape = e->object().GetComponent<Shape2D>())
                out.push_back(play::TouchTargetOf(*shape, "mud"));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CleanManager>();
        return m && m->win;
    };
}

}  // namespace games::clean
