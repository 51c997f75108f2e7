#pragma once
// The one scoop the child carries. A touched tub colours it and it is held: every frame it sits
// right under the finger; it snaps into its place the moment it touches it with the right colour
// (held or just released), and vanishes when the finger lifts anywhere else.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"

namespace games::icecream {

class CreamManager;
class IceSpot;

class Flavor final : public engine::Cloneable<Flavor> {
  public:
    static constexpr float kSnapDistance = 1;  // world units, in x and y
    static constexpr float kPopTime = 0.5f;

    engine::Ref<CreamManager> myManager;
    engine::Ref<engine::SceneObject> shine;

    void SetFlavor(engine::Color c);
    void SetTarget(IceSpot& spot);

    // Read-only views for tests and the player.
    bool held() const { return active; }
    engine::Color color();
    IceSpot* targetSpot() const { return target.Get(); }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    friend class CreamManager;
    engine::ui::Image* image();
    void Hide();
    engine::Ref<engine::ui::Image> myImage;
    engine::Ref<IceSpot> target;
    bool active = false;
};

}  // namespace games::icecream
