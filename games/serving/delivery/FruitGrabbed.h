#pragma once
// The fruit the child carries. Every frame while carried it sits right under the finger; the
// moment it touches the delivery spot, if its kind is still wanted, it lands in the basket (a copy
// at a random place and tilt) and is counted. Otherwise, once let go, it flies back to where the
// crate was touched and vanishes.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace games::delivery {

class DeliverManager;

class FruitGrabbed final : public engine::Cloneable<FruitGrabbed> {
  public:
    static constexpr float kReach = 1;        // world units, in x and y
    static constexpr float kReturnRate = 10;  // of the gap, per second
    static constexpr float kTilt = 30;        // degrees either way, in the basket

    engine::Ref<engine::SceneObject> target;
    engine::Ref<DeliverManager> myManager;
    engine::Ref<engine::SceneObject> bucketSpot;
    engine::Ref<engine::SceneObject> fruitPrefab;

    void Active(const std::string& kind, engine::Vec3 pos);

    // Read-only views for tests and the player.
    bool carried() const { return active; }
    const std::string& kind() const { return currentType; }

  protected:
    void OnFrame() override;

  private:
    void Deliver();
    bool active = false;
    engine::Vec3 initialPos{0, 0, 0};
    std::string currentType;
    engine::Ref<engine::ui::Image> image;
};

}  // namespace games::delivery
