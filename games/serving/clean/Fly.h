#pragma once
// One fly: it wanders smoothly by Perlin noise inside its box (xMult by yMult world units on one
// side of the animal, which stands at the origin), and once the animal is clean it escapes
// upwards, drifting away from the animal.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace games::clean {

class Fly final : public engine::Cloneable<Fly> {
  public:
    static constexpr float kFadeIn = 1.5f;
    static constexpr float kClimb = 10;

    float xMult = 3;
    float yMult = 3;
    engine::Ref<engine::SceneObject> character;
    bool isClean = false;

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    float initialPosX = 0;
    float initialPosY = 0;
};

}  // namespace games::clean
