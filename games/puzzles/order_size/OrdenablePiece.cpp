/*
 * Moves one card between its home, its scatter place and a finger, and reports its placement to
 * OrderSizeManager. OnFirstFrame has to record the home position before OnStart sends the card
 * away. From then on OnFrame runs the glide until the card snaps, and OnWin is called by the
 * manager once its count reaches zero.
 */
#include "games/puzzles/order_size/OrdenablePiece.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/order_size/OrderSizeManager.h"

namespace games::order_size {
using namespace engine;

void OrdenablePiece::OnFirstFrame() {
    originalPos = transform().position();
    glide_.SetHome(originalPos);
    glide_.rate = kGlideRate;
    glide_.snapDistance = kSnapDistance;
}

Vec3 OrdenablePiece::currentPosition() const {
    return transform().position();
}

void OrdenablePiece::OnStart() {
    if (!spot) {
        // No scatter place (a content error): it stays placed, so the game can still be won.
        glide_.Settle(transform());
        if (OrderSizeManager* manager = OrderSizeManager::Instance.Get()) manager->CheckIfIWin();
        return;
    }
    active = true;
    glide_.SetSpot(spot->transform().position());
}

void OrdenablePiece::OnFrame() {
    if (!active) return;
    // The glide keeps the target it was last given, so a spot that moves after the scatter has to
    // be passed on again.
    if (spot && spot->transform().position() != glide_.spot()) glide_.SetSpot(spot->transform().position());
    glide_.Step(transform(), grabbed, Time::deltaTime());
    if (!glide_.ShouldSnap(transform(), grabbed)) return;
    // Cleared before the placement is reported, so the check at the top of OnFrame stops this card
    // from lowering countToWin again on later frames.
    active = false;
    OrderSizeManager* manager = OrderSizeManager::Instance.Get();
    if (manager) manager->PlaySound(audiopaths::PuzzleRight);
    glide_.Settle(transform());
    if (myParticles) {
        myParticles->transform().SetPosition(originalPos);
        myParticles->Play();
    }
    if (manager) manager->CheckIfIWin();
}

void OrdenablePiece::OnGrabb() {
    grabbed = true;
    object().SetAsLastSibling();
}

void OrdenablePiece::OnRelease() {
    grabbed = false;
}

void OrdenablePiece::OnWin() {
    if (backgroundImage) backgroundImage->object().SetActive(false);
    if (place) place->SetActive(false);
    tween::MoveLocalY(transform(), 0, kWinFall).SetDelay(kWinDelay);
}

}  // namespace games::order_size
