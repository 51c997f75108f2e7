#pragma once
// One of the eight balloons the elephant holds or will hold. From 0.05 s on it trails the elephant
// sideways, keeping its offset (quickly while far, gently while near), leans towards the hand, and
// once shown draws its string from itself to the hand.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/effects/LineRenderer.h"
#include "engine/ui/Graphic.h"

namespace games::balloons {

class BalloonObject final : public engine::Component {
  public:
    static constexpr float kStartDelay = 0.05f;
    static constexpr float kNear = 2, kSlow = 5, kFast = 20;
    static constexpr float kRise = 100, kRiseTime = 1.5f;
    static constexpr float kLineWidth = 0.05f;
    static constexpr int kLineOrder =
        2;  // above the sky, ground, clouds and falling balloons; below held ones

    std::string lineMaterial;  // empty: a plain line of `lineColour`
    engine::Color lineColour{0.45f, 0.45f, 0.55f, 1};

    void OnStart();
    void Initialize(const engine::Color& color);

    bool shown() const { return lineExits; }
    engine::LineRenderer* line() const { return myLine.Get(); }
    engine::ui::Image* image() const { return myImage.Get(); }

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnLateFrame() override;
    void OnDestroyed() override;

  private:
    float dif = 0;
    bool isActive = false;
    engine::Ref<engine::ui::Image> myImage;
    engine::Ref<engine::LineRenderer> myLine;
    bool lineExits = false;
    float speed = kFast;
};

}  // namespace games::balloons
