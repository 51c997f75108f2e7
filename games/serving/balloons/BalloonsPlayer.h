#pragma once
// The balloons game as a child plays it: a finger held on the sky and slid sideways so the
// elephant is under the balloon that comes down first (led a little, since the elephant trails the
// finger). It lets the very first balloon go by, watching it, before it starts.
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "play/autoplay/CatchingPlayer.h"

namespace games::balloons {

class BalloonsPlayer final : public play::CatchingPlayer {
  public:
    using CatchingPlayer::CatchingPlayer;
    Status Step() override;

  private:
    engine::Ref<engine::SceneObject> watched_;  // the first balloon, let go by
    bool watchedOne_ = false;
    std::vector<engine::Vec2> balloons_;
};

}  // namespace games::balloons
