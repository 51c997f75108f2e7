#pragma once
// One place on the served cone: hidden until a matching scoop fills it. Its first child (the
// flavour's topping) is shown and hidden with the image.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace games::icecream {

class IceSpot final : public engine::Cloneable<IceSpot> {
  public:
    engine::Ref<engine::ui::Image> myImage;

    // The colour only; the place stays hidden.
    void SetFlavor(engine::Color c);
    // Hides the image and its first child, and puts the place back at the scale it pops from, so
    // the next order's scoops pop in again.
    void DeactivateSpot();
    void Show();

    engine::ui::Image* image();
    engine::Color color();
    bool shown();
    float restingScale() const { return restScale_; }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    float restScale_ = 1;
};

}  // namespace games::icecream
