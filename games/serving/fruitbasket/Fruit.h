#pragma once
// One falling fruit from the pool: 5 world units a second down, turning 50 degrees a second.
// Missed below `yMin`, it frees its place for another; in the basket, it counts.
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "play/catching/FallingThing.h"

namespace games::fruitbasket {

class Fruit final : public engine::Cloneable<Fruit, play::catching::FallingThing> {
  public:
    static constexpr float kFallSpeed = 5, kSpin = 50;

    std::vector<std::shared_ptr<engine::Sprite>> fruitsGalery;
    engine::Ref<engine::ui::Image> myImage;

    void Activate() override;
    int picture() const { return picture_; }

  protected:
    float FallSpeed() const override { return kFallSpeed; }
    float SpinSpeed() const override { return kSpin; }
    void OnMissed() override;
    bool Catches(const engine::Vec3& world) const override;
    void OnCaught() override;

  private:
    int picture_ = -1;
};

}  // namespace games::fruitbasket
