// The template game on the game registry, as the checklist's step 4 writes it.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"
#include "tests/template_game/TemplateManager.h"
#include "tests/template_game/TemplatePlayer.h"

namespace tests::template_game {
using namespace engine;

// Hooks that the registry calls from outside the scene; those given a Runtime look the manager up
// anew on each call and answer false or an empty list when there is none.
TINYZOO_GAME("TemplateGame") {
    game.room = "tests/template_game";
    game.player = play::PlayerOf<TemplatePlayer>();
    // The deck is static and outlives a scene, so it has to be emptied here for a new run to start
    // afresh.
    game.forgetRun = [] { TemplateManager::looks.Forget(); };
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<TemplateManager>();
        return m && m->shown() == static_cast<int>(m->bubbles.size());
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        // Popped bubbles are left out because their objects are already inactive.
        if (auto* m = rt.FindObjectOfType<TemplateManager>())
            for (auto& b : m->bubbles)
                if (b && !b->popped) out.push_back(play::TouchTargetOf(b->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<TemplateManager>();
        return m && m->pops() == static_cast<int>(m->bubbles.size());
    };
}

}  // namespace tests::template_game
