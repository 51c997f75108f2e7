#pragma once
// One piece of the animal: the whole picture seen through the piece's mask. States: 0 at home
// before play, 1 gliding to its scatter place, 2 waiting there, 3 placed. From its first arrival it
// may be taken; while carried within `_distanceToSnap` of home it snaps in, whichever of states 1
// and 2 it is in (a piece let go glides back in state 1 and may be caught again on the way).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "play/glide/Glide.h"
#include "play/grab/IGrababble.h"

namespace games::pieces_animal {

class PiecesAnimalManager;

class PieceAnimal final : public engine::Cloneable<PieceAnimal>, public play::IGrababble {
  public:
    static constexpr int kSpeed = 5;             // share of the way per second
    static constexpr float kArriveDistance = 1;  // world units to the scatter place

    engine::Ref<PiecesAnimalManager> myManager;
    engine::Vec3 mySpot{0, 0, 0};
    int state = 0;
    float _distanceToSnap = 1;
    bool _active = false;
    bool _sound = false;
    engine::Vec3 finalPosition{0, 0, 0};
    bool isGrabbed = false;
    engine::Ref<engine::SpriteRenderer> image;  // the picture the mask cuts
    engine::Ref<engine::SceneObject> backing;   // a pale card under a loose piece

    bool isActive() override { return _active; }
    void OnGrabb() override;
    void OnRelease() override;
    void GoingToStart(int speed);
    void SetImage(std::shared_ptr<engine::Sprite> sprite);

    // Read-only views for tests and the autoplayer.
    engine::Vec3 currentPosition() const;
    const std::shared_ptr<engine::Sprite>& picture() const { return picture_; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;

  private:
    void Place();
    play::Glide glide_;
    std::shared_ptr<engine::Sprite> picture_;
};

}  // namespace games::pieces_animal
