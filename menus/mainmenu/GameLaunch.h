#pragma once
// The game button's own press: loads the game's scene with the spoken "let's play" and the
// gameplay music. It stands where the shared scene-loading button will go once that lands; the
// menu drives it through the same few calls (SetSceneName, DisableParticles, enable / disable).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace menus {

class GameLaunch final : public engine::Cloneable<GameLaunch> {
  public:
    engine::Ref<engine::SceneObject> particles;
    std::string gameToGo;

    void SetSceneName(const std::string& name) { gameToGo = name; }
    void DisableParticles();
    void ButtonClick();

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace menus
