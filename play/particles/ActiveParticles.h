#pragma once
// A one-call trigger for a particle effect wired in the scene.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/effects/ParticleSystem.h"

namespace play {

class ActiveParticles final : public engine::Cloneable<ActiveParticles> {
  public:
    engine::Ref<engine::ParticleSystem> particles;
    void Active() {
        if (particles) particles->Play();
    }
};

}  // namespace play
