#include "games/puzzles/pieces_animal/PieceAnimal.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/effects/SpriteMask.h"
#include "games/puzzles/pieces_animal/PiecesAnimalManager.h"

namespace games::pieces_animal {
using namespace engine;

void PieceAnimal::OnFirstFrame() {
    finalPosition = transform().position();
    glide_.SetHome(finalPosition);
    glide_.rate = kSpeed;
    glide_.arriveDistance = kArriveDistance;
    glide_.snapDistance = _distanceToSnap;
}

Vec3 PieceAnimal::currentPosition() const {
    return transform().position();
}

void PieceAnimal::SetImage(std::shared_ptr<Sprite> sprite) {
    if (!image) return;
    picture_ = sprite;
    image->SetSprite(std::move(sprite));
    // Picture and mask never move apart: cut once and keep the cut, instead of cutting again on
    // every frame the piece moves.
    if (auto* masked = image->object().GetComponent<MaskedSprite>(); masked && masked->enabled()) {
        masked->Refresh();
        std::shared_ptr<Sprite> cut = image->sprite;
        masked->SetEnabled(false);
        image->SetSprite(std::move(cut));
    }
}

void PieceAnimal::GoingToStart(int speed) {
    glide_.rate = static_cast<float>(speed);
    glide_.Step(transform(), isGrabbed, Time::deltaTime());
}

void PieceAnimal::OnFrame() {
    if (state == 1 || state == 2) {
        if (!glide_.hasSpot() || glide_.spot() != mySpot) glide_.SetSpot(mySpot);
        if (backing && !backing->activeSelf()) backing->SetActive(true);
        GoingToStart(kSpeed);
        if (state == 1 && play::DistanceXY(transform().position(), mySpot) < kArriveDistance) {
            state = 2;
            _active = true;
        }
    }
    // Held and takeable is enough: a piece caught again on its way back (state 1) snaps too.
    if ((state == 1 || state == 2) && _active && glide_.ShouldSnap(transform(), isGrabbed)) Place();
}

void PieceAnimal::Place() {
    if (myManager) myManager->PlaySound(audiopaths::PuzzleRight);
    _active = false;
    state = 3;
    glide_.Settle(transform());
    if (backing) backing->SetActive(false);
    // Under the loose pieces from now on.
    object().SetAsFirstSibling();
    if (myManager) {
        auto& list = myManager->pieces;
        std::erase_if(list, [this](const Ref<PieceAnimal>& p) { return p.Get() == this; });
        myManager->CheckIfIWin();
    }
}

void PieceAnimal::OnGrabb() {
    object().SetAsLastSibling();
    if (!_sound) {
        if (myManager) myManager->PlaySound(audiopaths::PuzzleTokenDragged);
        _sound = true;
    }
    isGrabbed = true;
}

void PieceAnimal::OnRelease() {
    _sound = false;
    if (_active) {
        state = 1;
    } else if (state == 3) {
        runtime().Destroy(this);  // a placed piece no longer reacts
    }
    isGrabbed = false;
}

}  // namespace games::pieces_animal
