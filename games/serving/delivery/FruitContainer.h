#pragma once
// One crate of fruit: a touch on it puts a fruit of its kind under the finger (its collider is
// switched on only once the order has been shown).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/TouchReactions.h"

namespace games::delivery {

class FruitGrabbed;

class FruitContainer final : public engine::Cloneable<FruitContainer>,
                             public engine::ui::TouchReactionHandler {
  public:
    std::string type;  // "FruitType1", "FruitType2" or "FruitType3"
    engine::Ref<FruitGrabbed> fruit;

    void OnTouchDown() override;
};

}  // namespace games::delivery
