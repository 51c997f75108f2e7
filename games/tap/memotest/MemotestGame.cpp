// The memory game on the game registry: its player, its level for the run, its face-down cards and
// level buttons as touch targets.
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "games/tap/memotest/Card.h"
#include "games/tap/memotest/CardsManager.h"
#include "games/tap/memotest/MemotestButton.h"
#include "games/tap/memotest/MemotestPlayer.h"
#include "play/registry/GameRegistry.h"
#include "play/registry/TouchTargets.h"

namespace games::memotest {
using namespace engine;

TINYZOO_GAME("Memotest") {
    game.room = "games/tap/memotest";
    game.player = play::PlayerOf<MemotestPlayer>();
    game.forgetRun = [] { CardsManager::indexNum = 0; };
    // Every card of the level dealt and grown to its size.
    game.ready = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CardsManager>();
        if (!m) return false;
        const auto cards = m->usedCards();
        if (cards.empty() || m->shownCount() < static_cast<int>(cards.size())) return false;
        for (Card* c : cards)
            if (!c || tween::IsTweening(c->transform())) return false;
        return true;
    };
    game.touchTargets = [](Runtime& rt) {
        std::vector<play::TouchTarget> out;
        if (auto* m = rt.FindObjectOfType<CardsManager>())
            for (Card* c : m->usedCards())
                if (c && c->state() == Card::State::FaceDown) out.push_back(play::TouchTargetOf(c->object()));
        for (auto* b : rt.FindObjectsOfType<MemotestButton>())
            out.push_back(play::TouchTargetOf(b->object()));
        return out;
    };
    game.won = [](Runtime& rt) {
        auto* m = rt.FindObjectOfType<CardsManager>();
        if (!m) return false;
        const auto cards = m->usedCards();
        if (cards.empty()) return false;
        for (Card* c : cards)
            if (!c || c->state() != Card::State::Matched) return false;
        return true;
    };
}

}  // namespace games::memotest
