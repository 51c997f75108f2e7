#pragma once
// "PhysicsDemo": balls bouncing on a floor between two walls, each bounce a click.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact.h"

namespace engine {

// Clicks on every collision of its ball, louder the faster the ball came; kicks the ball up
// again once it has come to rest, so the demo never stops.
class BounceClick final : public Cloneable<BounceClick>, public ContactListener {
  public:
    Ref<SoundSource> source;
    Ref<Body2D> body;
    float kick = 9;      // velocity a resting ball is thrown back up with
    float sideways = 2;  // and across, alternating left and right
    int bounces = 0;

    void OnCollisionBegin(const Contact& c) override;

  protected:
    void OnFixedStep() override;

  private:
    float lastSpeed_ = 0;
    float restingFor_ = 0;
    float side_ = 1;
};

// A soft 30 ms click, made in code.
std::shared_ptr<SoundClip> ClickSound();

}  // namespace engine
