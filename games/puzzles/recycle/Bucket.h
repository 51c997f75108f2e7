#pragma once
// A bin's entrance: it waits out of sight at `_initialPos`'s height and slides into place.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace games::recycle {

class Bucket final : public engine::Cloneable<Bucket> {
  public:
    static constexpr float kSlideTime = 0.4f;
    engine::Vec3 _finalPos{0, 0, 0};
    float _timeForAppear = 0;
    engine::Ref<engine::SceneObject> _initialPos;  // only its y

    bool arrived() const { return arrived_; }

  protected:
    void OnFirstFrame() override;

  private:
    void Appear();
    bool arrived_ = false;
};

}  // namespace games::recycle
