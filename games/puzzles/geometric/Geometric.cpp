/*
 * Runs one shape of the sorter from its dealt kind to its hole. GeometricManager calls OnStart
 * while the shape still lies at its resting place; after that an active shape either glides home
 * or, while held, looks for its own hole. A placement is reported back to the manager, which
 * decides what it means for the game.
 */
#include "games/puzzles/geometric/Geometric.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "games/puzzles/geometric/GeometricManager.h"

namespace games::geometric {
using namespace engine;

// Must run before the manager raises the shape above the board, since home is taken from where it
// stands now.
void Geometric::OnStart() {
    home = transform().position();
    if (myImage) myImage->SetSprite(std::string(GeometricManager::kFolder) + type);
    shadowY = kRestShadow;
    RecordPictureRest();
    ShowShadow();
}

Vec3 Geometric::currentPosition() const {
    return transform().position();
}

Vec3 Geometric::spotPosition() const {
    return mySpot ? mySpot->transform().position() : home;
}

void Geometric::OnFrame() {
    ShowShadow();
    if (!active) return;
    if (!grabbed) {
        StepShadow(kRestShadow, kShadowStep);
        DriftHome(Time::deltaTime());
        return;
    }
    StepShadow(kHeldShadow, kShadowStep);
    // Tested only while held, so a shape let go just short of its hole still glides home.
    if (mySpot && Within(mySpot->transform().position(), kSnapDistance)) Place();
}

void Geometric::Place() {
    MovePicture(0, 1, kSettleTime);
    shadowY = 0;
    ShowShadow();
    transform().SetPosition(mySpot->transform().position());
    // The lift's scale-up may still run; the hole swallows the shape from the size it has now.
    tween::Kill(transform());
    tween::Scale(transform(), 0.0f, kSwallowTime).SetEase(Ease::InQuad);
    active = false;
    placed_ = true;
    if (myManager) {
        auto& list = myManager->geometricShapes;
        // The shape leaves the list before CheckIfIWin, which takes an empty list as the win.
        std::erase_if(list, [this](const Ref<Geometric>& g) { return g.Get() == this; });
        myManager->StarsParticles(transform().position());
        myManager->CheckIfIWin();
    }
}

void Geometric::OnPickUp() {
    object().SetAsLastSibling();
    tween::Kill(transform());
    tween::Scale(transform(), kHeldScale, kLiftTime);
    MovePicture(kLift, 1, kLiftTime);
}

void Geometric::OnLetGo() {
    tween::Kill(transform());
    tween::Scale(transform(), 1.0f, kLiftTime);
    MovePicture(0, 1, kLiftTime);
}

}  // namespace games::geometric
