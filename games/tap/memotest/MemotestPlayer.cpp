/*
 * Plays the game in small steps: each call reads the cards, updates the memory and taps at most
 * one card. A card's index in usedCards is its number in the memory. Nothing is chosen until the
 * finger is free, the cards are still and fewer than two are up.
 */
#include "games/tap/memotest/MemotestPlayer.h"

#include "engine/core/Runtime.h"
#include "engine/tween/Tween.h"
#include "games/tap/memotest/Card.h"
#include "games/tap/memotest/CardsManager.h"
#include "play/autoplay/Finger.h"
#include "play/win/WinManager.h"

namespace games::memotest {
using namespace engine;
using play::Finger;

play::GamePlayer::Status MemotestPlayer::Step() {
    auto* manager = rt_.FindObjectOfType<CardsManager>();
    if (!manager) return Status::Playing;
    if (manager->party && manager->party->won()) return Status::Won;
    const std::vector<Card*> cards = manager->usedCards();
    if (cards.empty()) return Status::Playing;

    std::vector<int> faceDown, up;
    bool moving = false;
    for (size_t i = 0; i < cards.size(); ++i) {
        const int k = static_cast<int>(i);
        Card* c = cards[i];
        if (!c) continue;
        switch (c->state()) {
            case Card::State::Hidden:
                where_ = "waiting for the cards to be dealt";
                return Status::Playing;
            case Card::State::Matched:
                // Repeated on every later step, which does no harm because the memory lists a
                // matched card once.
                memory_.Matched(k);
                break;
            case Card::State::Up:
                up.push_back(k);
                // Only a card that has finished turning shows its face.
                if (!tween::IsTweening(c->model())) memory_.Seen(k, c->animalID);
                break;
            case Card::State::FaceDown:
                faceDown.push_back(k);
                break;
        }
        if (tween::IsTweening(c->model())) moving = true;
    }
    // With two up, the manager has yet to match them or turn them back, and a third tap would join
    // their check.
    if (finger_.Busy() || up.size() >= 2 || moving) return Status::Playing;

    int pick = -1;
    // At most one card is up here and it has stopped turning, so its animal may be used.
    if (up.empty()) {
        pick = memory_.ChooseFirst(faceDown);
        where_ = "turning a first card";
    } else {
        pick = memory_.ChooseSecond(up[0], cards[static_cast<size_t>(up[0])]->animalID, faceDown);
        where_ = "looking for the second card of a " + cards[static_cast<size_t>(up[0])]->animalID;
    }
    if (pick < 0) {
        where_ = "no card left to turn";
        return Status::Playing;
    }
    Vec2 at;
    // Without a screen point nothing is tapped or counted, and a later step chooses again.
    if (!Finger::ScreenOf(cards[static_cast<size_t>(pick)]->transform().position(), at))
        return Status::Playing;
    finger_.Tap(at);
    finger_.Pause(kLook);
    // Counts single cards, so turning a pair adds two.
    ++turns_;
    return Status::Playing;
}

}  // namespace games::memotest
