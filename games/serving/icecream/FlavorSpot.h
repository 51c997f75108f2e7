#pragma once
// One flavour tub: a touch on it puts a scoop of its flavour under the finger, while an order is
// open (the scoop object is active only then).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/TouchReactions.h"

namespace games::icecream {

class CreamManager;
class Flavor;

class FlavorSpot final : public engine::Cloneable<FlavorSpot>, public engine::ui::TouchReactionHandler {
  public:
    engine::Ref<Flavor> flavorObject;
    engine::Ref<CreamManager> myManager;  // dresses the tub in its flavour's colour and topping

    void OnStart(engine::Color c);
    void OnTouchDown() override;
    engine::Color flavor() const { return myFlavor; }

  private:
    engine::Color myFlavor;
};

}  // namespace games::icecream
