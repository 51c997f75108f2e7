#pragma once
// The end of every game. Win(): the HUD hides and the level end is reported; after TimeToWait the
// balloons rise with distinct pictures, "fx_party" plays and the confetti falls; TimeToWait + 5.3 s
// after the win the popup opens.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace play {

class WinManager final : public engine::Cloneable<WinManager> {
  public:
    static constexpr int kMaxBalloons = 9;
    static constexpr float kMenuDelay = 5.3f;  // after the balloons

    engine::Ref<engine::SceneObject> pieceOfPapers;
    engine::Ref<engine::SceneObject> hud;  // may be empty
    std::vector<engine::Ref<engine::SceneObject>> balloons;
    engine::Ref<engine::SceneObject> popWin;
    float TimeToWait = 0;

    void Win();
    void AwakeTheMenu();
    bool won() const { return won_; }
    // Times Win was called, the refused second calls too (a game calls it exactly once).
    int winCalls() const { return winCalls_; }

  private:
    engine::Routine Papers();
    bool won_ = false;
    int winCalls_ = 0;
};

}  // namespace play
