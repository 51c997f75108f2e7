#pragma once
// The pooled falling things of the balloons game, both at the elephant's `speedLevel`: balloons to
// catch, in eight colours that each come once before any comes again (for the whole run), and
// clouds drifting by behind them.
#include <array>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "play/catching/FallingThing.h"

namespace games::balloons {

class BalloonToCollect final : public engine::Cloneable<BalloonToCollect, play::catching::FallingThing> {
  public:
    std::array<engine::Color, 8> myColors{};
    engine::Ref<engine::ui::Image> myImage;

    void Activate() override;
    engine::Color color() const { return myColor; }
    int colourNumber() const { return number_; }

  protected:
    float FallSpeed() const override;
    bool Catches(const engine::Vec3& world) const override;
    void OnCaught() override;

  private:
    engine::Color myColor{};
    int number_ = -1;
};

class Cloud final : public engine::Cloneable<Cloud, play::catching::FallingThing> {
  public:
    static constexpr const char* kPath = "Art/Zedezize/Balloon/nube";
    static constexpr int kKinds = 4;

    engine::Ref<engine::ui::Image> myImage;
    std::vector<std::shared_ptr<engine::Sprite>> sprites;  // nube0..3, loaded by the scene

    void Activate() override;
    int kind() const { return kind_; }

  protected:
    float FallSpeed() const override;

  private:
    int kind_ = -1;
};

}  // namespace games::balloons
