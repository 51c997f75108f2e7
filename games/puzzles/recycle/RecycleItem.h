#pragma once
// One piece of rubbish. It waits raised and tilted, falls onto the floor when its turn comes, and
// may be carried from the moment the last piece has started falling. Carried within
// `_snapDistance` of the mouth of the bin of its own colour it drops in (while the finger is still
// down) with a little bounce; let go anywhere else it glides back to its place on the floor.
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "play/sorting/SortPiece.h"

namespace games::recycle {

class RecycleManager;

class RecycleItem final : public engine::Cloneable<RecycleItem, play::sorting::SortPiece> {
  public:
    static constexpr float kFallTime = 1.4f;
    static constexpr float kBinSpread = 1.5f;  // world units either side of the bin's centre
    static constexpr float kBounceScale = 1.2f;
    static constexpr float kBounceTime = 0.2f;

    engine::Ref<engine::SceneObject> comeFromPos;  // only its y: the height it falls from
    engine::Ref<engine::SceneObject> target;       // the picture of the bin of its colour
    engine::Ref<engine::SceneObject> maxY;         // only its y: where it rests in a bin
    engine::Ref<RecycleManager> myManager;
    engine::Ref<engine::ui::Image> myImage;
    float _snapDistance = 1.4f;  // world units

    void BeginAnimation();
    void SetActive(bool value) { active = value; }

    // Read-only views for tests and the autoplayer.
    engine::Vec3 currentPosition() const;
    engine::Vec3 floorPosition() const { return home; }
    engine::Vec3 binPosition() const;  // the mouth of its own bin
    bool inBin() const { return inBin_; }

  protected:
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPickUp() override;

  private:
    void DropIntoBin();
    bool inBin_ = false;
};

}  // namespace games::recycle
