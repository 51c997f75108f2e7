// Order by size on the game registry: carried by the shared carry player with the room's own
// chooser; every card still in play is a touch target.
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/order_size/OrdenablePiece.h"
#include "games/puzzles/order_size/OrderSizeManager.h"
#include "games/puzzles/order_size/OrderSizePlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"
#include "play/win/WinManager.h"

namespace games::order_size {
using namespace engine;

TINYZOO_GAME("OrderSize") {
    game.room = "games/puzzles/order_size";
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<play::WinManager, OrderSizePlayer>>(rt, finger,
                                                                                      "OrderSize");
    };
    game.forgetRun = [] { OrderSizeManager::ForgetDeck(); };
    // Every card in play rests on its scatter place.
    game.ready = [](Runtime& rt) {
        auto* manager = rt.FindObjectOfType<OrderSizeManager>();
        if (!manager || !manager->started()) return false;
        for (auto* c : rt.FindObjectsOfType<OrdenablePiece>())
            if (c->isActive() && c->spot &&
                glm::distance(c->currentPosition(), c->spot->transform().position()) > 0.1f)
                return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        for (auto* c : rt.FindObjectsOfType<OrdenablePiece>())
            if (!c->placed()) out.push_back(play::TouchTargetOf(c->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        const auto cards = rt.FindObjectsOfType<OrdenablePiece>();
        if (cards.empty()) return false;
        for (auto* c : cards)
            if (!c->placed()) return false;
        return true;
    };
}

}  // namespace games::order_size
