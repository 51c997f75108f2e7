// Stacking on the game registry: carried by the shared carry player with the room's own chooser;
// every piece not yet stacked is a touch target.
#include <glm/geometric.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/stack/ItemStack.h"
#include "games/puzzles/stack/StackManager.h"
#include "games/puzzles/stack/StackPlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"
#include "play/win/WinManager.h"

namespace games::stack {
using namespace engine;

TINYZOO_GAME("Stack") {
    game.room = "games/puzzles/stack";
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<play::WinManager, StackPlayer>>(rt, finger, "Stack");
    };
    game.forgetRun = [] { StackManager::ForgetDeck(); };
    // Every piece rests on its scatter place.
    game.ready = [](Runtime& rt) {
        auto* manager = rt.FindObjectOfType<StackManager>();
        if (!manager || !manager->scattered()) return false;
        for (auto* p : rt.FindObjectsOfType<ItemStack>())
            if (!p->stacked() && !p->isActiveNow()) return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        for (auto* p : rt.FindObjectsOfType<ItemStack>())
            if (!p->stacked()) out.push_back(play::TouchTargetOf(p->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* manager = rt.FindObjectOfType<StackManager>();
        return manager && manager->finished() && manager->stackedItem.size() == manager->items.size();
    };
}

}  // namespace games::stack
