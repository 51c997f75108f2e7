// The ice-cream stand on the game registry: its player, its customer deck for the run, its tubs
// and the served cone as touch targets.
#include "engine/core/Runtime.h"
#include "games/serving/icecream/CreamManager.h"
#include "games/serving/icecream/FlavorSpot.h"
#include "games/serving/icecream/IceCreamPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::icecream {
using namespace engine;

TINYZOO_GAME("IceCream") {
    game.room = "games/serving/icecream";
    game.player = play::PlayerOf<IceCreamPlayer>();
    game.forgetRun = [] { CreamManager::ForgetDeck(); };
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CreamManager>();
        return m && m->serving();
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<CreamManager>()) {
            for (auto& t : m->flavorSpot)
                if (t) out.push_back(play::TouchTargetOf(t->object()));
            if (m->iceCreamContainer) out.push_back(play::TouchTargetOf(*m->iceCreamContainer));
        }
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CreamManager>();
        return m && m->won();
    };
}

}  // namespace games::icecream
