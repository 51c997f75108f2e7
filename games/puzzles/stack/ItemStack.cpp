/*
 * Takes one piece from its wait above the stack through the fall, the glide to a scatter spot and
 * the snap back home. The manager starts the fall with InitialAnimation and the glide with
 * SetSpot; until a spot is set, OnFrame only keeps the tail in step. After the glide arrives the
 * piece may be grabbed, and OnFrame calls Stack once it is near home and next in order, which adds
 * it to the manager's list.
 */
#include "games/puzzles/stack/ItemStack.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/stack/StackManager.h"

namespace games::stack {
using namespace engine;

void ItemStack::OnFirstFrame() {
    if (myOrder == 1 && myType == "vaved") {
        if (SceneObject* tail = runtime().Find("FoxTail")) {
            if (auto* image = tail->GetComponent<SpriteRenderer>()) image->SetEnabled(true);
            _foxTail = tail;
            _dif = transform().position() - tail->transform().position();
        }
    }
    // Home, like the tail offset above, has to be read before the move to initialPos, or the piece
    // would take its waiting place for its home.
    finalPos = transform().position();
    glide_.SetHome(finalPos);
    glide_.rate = kGlideRate;
    glide_.snapDistance = kSnapDistance;
    if (initialPos) transform().SetPosition(initialPos->transform().position());
    FoxTailFollow();
}

Vec3 ItemStack::currentPosition() const {
    return transform().position();
}

void ItemStack::InitialAnimation() {
    tween::MoveY(transform(), finalPos.y, kFallTime).SetEase(Ease::OutBounce);
}

void ItemStack::SetSpot(SceneObject* spot) {
    mySpot = spot;
    if (spot) glide_.SetSpot(spot->transform().position());
}

void ItemStack::FoxTailFollow() {
    if (_foxTail) _foxTail->transform().SetPosition(transform().position() - _dif);
}

void ItemStack::OnFrame() {
    FoxTailFollow();
    if (!mySpot) return;
    glide_.Step(transform(), grabbed, Time::deltaTime());
    if (!_active && glide_.arrived()) _active = true;
    // The size of stackedItem is the order wanted now: with two pieces stacked, only myOrder 2
    // passes.
    if (_active && glide_.ShouldSnap(transform(), grabbed) && myManager &&
        myOrder == static_cast<int>(myManager->stackedItem.size()))
        Stack();
}

void ItemStack::Stack() {
    glide_.Settle(transform());
    object().SetParent(stackedParent.Get(), true);
    object().SetAsLastSibling();
    if (_foxTail) {
        FoxTailFollow();
        _foxTail->SetParent(stackedParent.Get(), true);
        _foxTail->SetAsFirstSibling();  // behind everything stacked
    }
    // With no spot OnFrame returns early, so a stacked piece is never stacked again.
    mySpot = nullptr;
    _active = false;
    myManager->stackedItem.push_back(this);
    myManager->CheckIfIWin();
}

void ItemStack::OnGrabb() {
    grabbed = true;
    // Tail first, piece second: this leaves the tail directly beneath the piece.
    if (_foxTail) _foxTail->SetAsLastSibling();
    object().SetAsLastSibling();
}

void ItemStack::OnRelease() {
    grabbed = false;
}

}  // namespace games::stack
