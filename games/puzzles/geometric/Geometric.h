#pragma once
// One shape of the sorter. It drops in from above the board, waits until the last shape has
// landed, then may be carried; carried within kSnapDistance of the hole of its own kind it drops in
// and shrinks away while the finger is still down. Let go anywhere else, it glides back to where it
// rested.
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "play/sorting/SortPiece.h"

namespace games::geometric {

class GeometricManager;

class Geometric final : public engine::Cloneable<Geometric, play::sorting::SortPiece> {
  public:
    static constexpr float kSnapDistance = 0.5f;                                    // world units
    static constexpr float kRestShadow = -10, kHeldShadow = -30, kShadowStep = 10;  // UI units
    static constexpr float kLift = 50;  // UI units the picture rises while held
    static constexpr float kHeldScale = 1.2f;
    static constexpr float kLiftTime = 0.2f;
    static constexpr float kSettleTime = 0.1f;
    static constexpr float kSwallowTime = 0.7f;

    std::string type;
    engine::Ref<engine::SceneObject> mySpot;  // the hole of its kind
    engine::Ref<GeometricManager> myManager;
    engine::Ref<engine::ui::Image> myImage;  // the picture, a child lifted while held

    void OnStart();
    void Initialize() { active = true; }

    // Read-only views for tests and the autoplayer.
    engine::Vec3 finalPos() const { return home; }
    engine::Vec3 currentPosition() const;
    engine::Vec3 spotPosition() const;
    bool placed() const { return placed_; }

  protected:
    void OnFrame() override;
    void OnPickUp() override;
    void OnLetGo() override;

  private:
    void Place();
    bool placed_ = false;
};

}  // namespace games::geometric
