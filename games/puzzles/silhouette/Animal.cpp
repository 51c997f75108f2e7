/*
 * Takes one sticker from its tilted start to its silhouette. OnStart notes where it lies and where
 * it belongs. After that OnFrame drifts it home while it is loose, and while it is held tests its
 * distance to the target and calls Place when it is near enough. Place clears active, which ends
 * both the drifting and the testing, and reports to the manager.
 */
#include "games/puzzles/silhouette/Animal.h"

#include "core/audio/AudioPaths.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/silhouette/ShapesManager.h"

namespace games::silhouette {
using namespace engine;

void Animal::OnStart(const Vec3& final) {
    home = transform().position();
    _myShape = final;
    active = true;
    placed_ = false;
    // The rest height is the layout's, not wherever a tween left the picture.
    if (picture) {
        Vec3 p = picture->transform().localPosition();
        p.y = kRestY;
        picture->transform().SetLocalPosition(p);
    }
    RecordPictureRest();
    // The integer range leaves out its upper end, so 0 or 1 picks the side. The tilt is 15 to 35
    // degrees either way, so a resting sticker never looks upright.
    _rotation = Random::Range(0, 2) == 1 ? Random::Range(15.0f, 35.0f) : Random::Range(-35.0f, -15.0f);
    tween::Rotate(transform(), {0, 0, _rotation}, kLiftTime);
}

Vec3 Animal::currentPosition() const {
    return transform().position();
}

void Animal::OnFrame() {
    ShowShadow();
    if (!active) return;
    if (!grabbed) {
        if (shadowY < 0) StepShadow(0, kShadowStep);
        if (shadowY > 0) shadowY = 0;
        DriftHome(Time::deltaTime());
        return;
    }
    object().SetAsLastSibling();
    StepShadow(kHeldShadow, kShadowStep);
    if (Within(_myShape, kSnapDistance)) Place();
}

void Animal::Place() {
    MovePicture(0, 1, kSettleTime);
    transform().SetPosition(_myShape);
    object().SetAsFirstSibling();
    shadowY = 0;
    ShowShadow();
    // Cleared before the manager is told. OnFrame returns early from now on, so the same sticker
    // is not counted twice.
    active = false;
    placed_ = true;
    if (myManager) {
        myManager->StartParticle(transform().position());
        myManager->CheckIfWin();
    }
}

void Animal::OnPickUp() {
    MovePicture(kLift, kHeldScale, kLiftTime);
    tween::Rotate(transform(), {0, 0, 0}, kLiftTime);
    if (myManager) myManager->PlaySound(audiopaths::SilhouetteGrab);
}

void Animal::OnLetGo() {
    MovePicture(0, 1, kLiftTime);
    tween::Rotate(transform(), {0, 0, _rotation}, kLiftTime);
}

}  // namespace games::silhouette
