#pragma once
// One sticker of the album. It lies tilted at its start place; taken, it stands upright, its
// picture lifts and its shadow drops; carried within kSnapDistance of its own silhouette it settles
// there for good, beneath the loose stickers. Let go anywhere else it glides back and tilts again.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "play/sorting/SortPiece.h"

namespace games::silhouette {

class ShapesManager;

class Animal final : public engine::Cloneable<Animal, play::sorting::SortPiece> {
  public:
    static constexpr float kSnapDistance = 0.5f;  // world units
    static constexpr float kRestY = 21;           // the picture's local y at rest
    static constexpr float kLift = 50;            // UI units the picture rises while held
    static constexpr float kHeldScale = 1.1f;
    static constexpr float kLiftTime = 0.2f;
    static constexpr float kSettleTime = 0.35f;
    static constexpr float kHeldShadow = -30, kShadowStep = 5;

    engine::Ref<engine::ui::Image> myImage;  // the sticker picture, a child lifted while held
    engine::Ref<ShapesManager> myManager;

    bool isActive() override { return active; }
    void OnStart(const engine::Vec3& final);

    // Read-only views for tests and the autoplayer.
    engine::Vec3 startPosition() const { return home; }
    engine::Vec3 shapePosition() const { return _myShape; }
    engine::Vec3 currentPosition() const;
    float tilt() const { return _rotation; }
    bool placed() const { return placed_; }

  protected:
    void OnFrame() override;
    void OnPickUp() override;
    void OnLetGo() override;

  private:
    void Place();
    engine::Vec3 _myShape{0, 0, 0};
    float _rotation = 0;
    bool placed_ = false;
};

}  // namespace games::silhouette
