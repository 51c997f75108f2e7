// The fruit basket on the game registry: a player that steers the basket with a held finger; the
// basket is the touch target (a finger anywhere steers it, the basket is where a child puts it).
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/FruitBasketPlayer.h"
#include "games/serving/fruitbasket/FruitsManager.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::fruitbasket {
using namespace engine;

TINYZOO_GAME("FruitBasket") {
    game.room = "games/serving/fruitbasket";
    game.player = play::PlayerOf<FruitBasketPlayer>();
    // The scene's manager is kept in a static from its first frame: never one of an earlier run.
    game.forgetRun = [] { FruitsManager::ForgetScene(); };
    game.ready = [](Runtime&) {
        Basket* b = Basket::current();
        return b && b->active;
    };
    game.touchTargets = [](Runtime&) {
        std::vector<play::TouchTarget> out;
        if (Basket* b = Basket::current()) out.push_back(play::TouchTargetOf(b->object()));
        return out;
    };
    game.won = [](Runtime&) {
        FruitsManager* m = FruitsManager::manager;
        return m && m->won() && m->collected == m->maxToInstantiate();
    };
}

}  // namespace games::fruitbasket
