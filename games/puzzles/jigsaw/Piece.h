#pragma once
// One jigsaw piece: a picture seen through the piece's mask, a shadow under it, and its home (where
// the scene lays it out, assembled). After the scatter it may be dragged; while carried within
// kSnapDistance of home it snaps in for good. Let go anywhere else, it glides back to its scatter
// place.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/grab/IGrababble.h"

namespace games::jigsaw {

class PuzzleManager;

class Piece final : public engine::Cloneable<Piece>, public play::IGrababble {
  public:
    static constexpr float kSnapDistance = 0.5f;  // world units
    static constexpr float kDriftRate = 5.0f;     // share of the way back per second
    static constexpr float kFlightTime = 0.5f;
    static constexpr float kLift = 0.08f;        // added to the scale while held
    static constexpr float kShadowDrop = 30.0f;  // local units the shadow falls while held
    static constexpr float kLiftTime = 0.2f;

    bool grabbed = false;
    engine::Ref<engine::SpriteRenderer> myImage;  // the whole picture; the mask cuts the piece out
    engine::Vec3 mySpot{0, 0, 0};
    engine::Ref<PuzzleManager> myManager;
    engine::Ref<engine::SceneObject> shadow;
    engine::Vec3 finalPos{0, 0, 0};
    bool active = false;
    float initialScale = 1;
    float shadowInitialPos = 0;

    bool isActive() override { return active; }
    void OnGrabb() override;
    void OnRelease() override;
    void SetImage(std::shared_ptr<engine::Sprite> sprite);
    void OnStart();
    // A piece that found no scatter place stays home and counts as placed.
    void StayHome() {
        active = false;
        placed_ = true;
    }

    // Read-only views for tests and the autoplayer.
    engine::Vec3 homePosition() const { return finalPos; }
    engine::Vec3 currentPosition() const;
    bool placed() const { return placed_; }
    const std::shared_ptr<engine::Sprite>& picture() const { return picture_; }  // before the cut

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Snap();
    bool placed_ = false;
    std::shared_ptr<engine::Sprite> picture_;
};

}  // namespace games::jigsaw
