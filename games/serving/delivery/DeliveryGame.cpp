// The fruit stand on the game registry: its player, its customer deck for the run, its crates and
// the basket as touch targets.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/delivery/DeliverManager.h"
#include "games/serving/delivery/DeliveryPlayer.h"
#include "games/serving/delivery/FruitGrabbed.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::delivery {
using namespace engine;

TINYZOO_GAME("DeliverFruits") {
    game.room = "games/serving/delivery";
    game.player = play::PlayerOf<DeliveryPlayer>();
    game.forgetRun = [] { DeliverManager::ForgetDeck(); };
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<DeliverManager>();
        return m && m->cratesOpen();
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<DeliverManager>())
            for (auto& c : m->containers)
                if (c) out.push_back(play::TouchTargetOf(*c));
        if (auto* f = rt.FindObjectOfType<FruitGrabbed>(true); f && f->target)
            out.push_back(play::TouchTargetOf(*f->target));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<DeliverManager>();
        return m && m->won();
    };
}

}  // namespace games::delivery
