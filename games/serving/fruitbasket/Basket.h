#pragma once
// The basket: it slides along the bottom after the finger (or to the middle before the first
// touch) and wobbles as it goes. A fruit is in when it is nearer than `radius` to the basket's rim
// point and more than 1 unit below it, so one touching the side above the rim falls on.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"
#include "play/catching/SideSteer.h"

namespace games::fruitbasket {

class Basket final : public engine::Component {
  public:
    static constexpr float kBelowRim = 1;  // world units a fruit must be below the rim point
    static constexpr float kWobble = 0.2f, kWobbleTime = 0.2f;
    static constexpr int kWobbleLoops = 100;

    float speed = 6;   // share of the gap to the finger closed per second
    float radius = 3;  // catch distance, world units; above kBelowRim or nothing is ever caught
    bool active = false;
    engine::Ref<engine::ParticleSystem> myParticles;  // the sparkle; its x follows the basket

    static bool BasketTouched(const engine::Vec3& pos);
    static void PlayParticles();
    void Animation();
    void OnWin(float pos);

    float originalY() const { return originalY_; }
    float targetX() const { return steer_.targetX(); }
    static Basket* current() { return theBasket; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroyed() override;

  private:
    static inline Basket* theBasket = nullptr;
    play::catching::SideSteer steer_;
    float originalY_ = 0;
};

}  // namespace games::fruitbasket
