// Recycling on the game registry: carried by the shared carry player with the room's own chooser;
// every piece still on the floor is a touch target.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "games/puzzles/recycle/RecycleItem.h"
#include "games/puzzles/recycle/RecycleManager.h"
#include "games/puzzles/recycle/RecyclePlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::recycle {
using namespace engine;

TINYZOO_GAME("Recycle") {
    game.room = "games/puzzles/recycle";
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<RecycleManager, RecyclePlayer>>(rt, finger, "Recycle");
    };
    game.forgetRun = [] {};  // nothing is kept for the run
    // Every piece may be carried and lies still on the floor.
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<RecycleManager>();
        if (!m || !m->playing()) return false;
        for (const auto& item : m->allItems())
            if (item && !item->inBin() && item->falling()) return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<RecycleManager>())
            for (const auto& item : m->allItems())
                if (item && !item->inBin()) out.push_back(play::TouchTargetOf(item->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<RecycleManager>();
        if (!m || !m->won() || !m->items.empty() || m->allItems().empty()) return false;
        for (const auto& item : m->allItems())
            if (!item || !item->inBin()) return false;
        return true;
    };
}

}  // namespace games::recycle
