#pragma once
// A full-screen colour remap on a camera: every frame "_Value" of the effect's material is set to
// `val`, and the camera's colour pass (engine/effects ColorPass, added beside it) sends the drawn
// frame through that material's gradient.
#include "engine/core/Component.h"
#include "engine/effects/Material.h"

namespace play {

class Gradient_Remaper_Pass final : public engine::Cloneable<Gradient_Remaper_Pass> {
  public:
    engine::MaterialSlot imageEffect;
    int val = 0;

  protected:
    void OnCreate() override;
    void OnFrame() override;
};

}  // namespace play
