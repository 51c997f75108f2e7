/*
 * Turns a card over on a tap and tells the manager once the turn is complete. Taps count only
 * after OnStart has set active, and _flip then blocks further ones until BackFlip clears it.
 */
#include "games/tap/memotest/Card.h"

#include "engine/core/SceneObject.h"
#include "engine/effects/Material.h"
#include "engine/tween/Tween.h"
#include "games/tap/memotest/CardsManager.h"

namespace games::memotest {
using namespace engine;

Transform& Card::model() const {
    return myRenderer ? myRenderer->object().transform() : transform();
}

Card::State Card::state() const {
    // The order matters: a matched card still has _flip set, so Matched is tested before Up.
    if (!active) return State::Hidden;
    if (matched_) return State::Matched;
    return _flip ? State::Up : State::FaceDown;
}

void Card::OnStart() {
    active = true;
    if (!animalID.empty() && myRenderer && myManager)
        myRenderer->SetMaterial(0, myManager->folderPath + animalID);
}

void Card::OnTouchUpAsButton() {
    if (_flip || !active) return;
    if (myManager) myManager->PlaySound(myManager->pathSound + "card_flip");
    _flip = true;
    // A tap may come while the card is still turning back, and two tweens would then drive one
    // rotation.
    tween::Kill(model());
    tween::Rotate(model(), kFaceUp, kTurnTime).OnComplete([this] {
        if (myManager) myManager->CheckCards(*this);
    });
}

void Card::BackFlip() {
    _flip = false;
    tween::Kill(model());
    tween::Rotate(model(), kFaceDown, kTurnTime);
}

}  // namespace games::memotest
