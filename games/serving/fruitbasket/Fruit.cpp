/*
 * Ties the falling fruit's events to the basket and the manager: a miss gives back its place,
 * while a catch sparkles and adds to the count.
 */
#include "games/serving/fruitbasket/Fruit.h"

#include "engine/core/Random.h"
#include "engine/ui/Graphic.h"
#include "games/serving/fruitbasket/Basket.h"
#include "games/serving/fruitbasket/FruitsManager.h"

namespace games::fruitbasket {
using namespace engine;

void Fruit::Activate() {
    if (fruitsGalery.empty()) return;
    picture_ = Random::Range(0, static_cast<int>(fruitsGalery.size()));
    if (myImage) myImage->SetSprite(fruitsGalery[static_cast<size_t>(picture_)]);
}

void Fruit::OnMissed() {
    if (FruitsManager::manager) FruitsManager::manager->instantiatedObjects -= 1;
}

bool Fruit::Catches(const Vec3& world) const {
    return Basket::BasketTouched(world);
}

void Fruit::OnCaught() {
    Basket::PlayParticles();
    if (FruitsManager* m = FruitsManager::manager) {
        // Counted before the check, so the last fruit needed can itself bring the win.
        m->collected += 1;
        m->CheckIfIWin();
    }
}

}  // namespace games::fruitbasket
