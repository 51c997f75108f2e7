/*
 * Steers the basket in x while a looping tween bobs it in y; OnFrame writes back the y it read, so
 * the two do not fight. Fruits reach the basket through static calls, which do nothing when none
 * exists. Steering runs only while active is set, and OnWin ends it.
 */
#include "games/serving/fruitbasket/Basket.h"

#include <glm/geometric.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/effects/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace games::fruitbasket {
using namespace engine;

void Basket::OnCreate() {
    theBasket = this;
}

void Basket::OnDestroyed() {
    // Clears only its own entry, so a newer basket stays registered.
    if (theBasket == this) theBasket = nullptr;
}

void Basket::OnFirstFrame() {
    originalY_ = transform().position().y - 0.5f;
    Animation();
}

void Basket::Animation() {
    const float y = transform().position().y;
    tween::MoveY(transform(), y - kWobble, kWobbleTime)
        .SetEase(Ease::InOutSine)
        .SetLoops(kWobbleLoops, LoopType::Yoyo)
        .OnComplete([this] { Animation(); });
}

void Basket::OnFrame() {
    if (!active) return;
    steer_.ReadFinger(runtime());
    Transform& t = transform();
    Vec3 p = t.position();
    p.x = play::catching::SideSteer::Follow(p.x, steer_.targetX(), speed, Time::deltaTime());
    t.SetPosition(p);
    // The sparkle comes out of the basket wherever it is.
    if (myParticles) {
        Transform& pt = myParticles->transform();
        const Vec3 q = pt.position();
        pt.SetPosition({p.x, q.y, q.z});
    }
}

bool Basket::BasketTouched(const Vec3& pos) {
    if (!theBasket) return false;
    const Vec3 b = theBasket->transform().position();
    // With radius 3, a fruit 2 aside and 1.5 below is 2.5 away and caught; at 0.5 below it is not.
    return glm::distance(pos, b) < theBasket->radius && pos.y < b.y - kBelowRim;
}

void Basket::PlayParticles() {
    if (theBasket && theBasket->myParticles) theBasket->myParticles->Play();
}

void Basket::OnWin(float pos) {
    active = false;
    tween::Kill(transform());
    tween::MoveY(transform(), originalY_, 0.3f);
    float height = 0;
    if (auto* r = object().GetComponent<ui::RectTransform>()) height = r->rect().height;
    tween::MoveLocalY(transform(), pos - 0.5f * height, 0.8f).SetEase(Ease::InBack).SetDelay(0.2f);
}

}  // namespace games::fruitbasket
