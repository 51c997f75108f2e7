// The sticker album on the game registry: carried by the shared carry player with the room's own
// chooser; every loose sticker is a touch target; the run keeps the deck of pages and the count.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/silhouette/Animal.h"
#include "games/puzzles/silhouette/ShapesManager.h"
#include "games/puzzles/silhouette/SilhouettePlayer.h"
#include "play/autoplay/CarryPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::silhouette {
using namespace engine;

TINYZOO_GAME("Silhouette") {
    game.room = "games/puzzles/silhouette";
    game.player = [](Runtime& rt, play::Finger& finger) -> std::unique_ptr<play::GamePlayer> {
        return std::make_unique<play::CarryPlayer<ShapesManager, SilhouettePlayer>>(rt, finger, "Silhouette");
    };
    game.forgetRun = [] { ShapesManager::ResetRun(); };
    // Every sticker lies at its start place, its tilt done.
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<ShapesManager>();
        if (!m || m->stickers() == 0) return false;
        for (const AnimalData& a : m->animals)
            if (a.animal && a.animal->object().activeInHierarchy() &&
                tween::IsTweening(a.animal->transform()))
                return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<ShapesManager>())
            for (const AnimalData& a : m->animals)
                if (a.animal && a.animal->object().activeInHierarchy() && !a.animal->placed())
                    out.push_back(play::TouchTargetOf(a.animal->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<ShapesManager>();
        return m && m->won() && m->danced() && m->shapesToWin == 0;
    };
}

}  // namespace games::silhouette
