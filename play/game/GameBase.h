#pragma once
// The base of every mini-game manager: on its first frame it reports the game's screen and a level
// begin. A derived manager overrides OnFirstFrame and calls GameBase::OnFirstFrame() first.
#include "engine/core/Component.h"

namespace play {

class GameBase : public engine::Component {
  protected:
    void OnFirstFrame() override;
};

}  // namespace play
