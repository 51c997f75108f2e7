// The birthday cake on the game registry: its player, its flames as touch targets once Razuza has
// arrived, and its win. It keeps nothing for the run.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/cake/CakeManager.h"
#include "games/serving/cake/CakePlayer.h"
#include "games/serving/cake/FireCake.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::cake {
using namespace engine;

TINYZOO_GAME("Cake") {
    game.room = "games/serving/cake";
    game.player = play::PlayerOf<CakePlayer>();
    game.ready = [](Runtime&) {
        CakeManager* m = CakeManager::Manager.Get();
        return m && m->active;
    };
    game.touchTargets = [](Runtime&) {
        std::vector<play::TouchTarget> out;
        if (CakeManager* m = CakeManager::Manager.Get())
            for (auto& f : m->fires)
                if (f && f->object().activeInHierarchy()) out.push_back(play::TouchTargetOf(f->object()));
        return out;
    };
    game.won = [](Runtime&) {
        CakeManager* m = CakeManager::Manager.Get();
        return m && m->won();
    };
}

}  // namespace games::cake
