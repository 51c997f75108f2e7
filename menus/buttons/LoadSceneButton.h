#pragma once
// A game button: loads its game's scene, invites the child to play in the current language and
// switches to gameplay music (the voice and music play on through the load).
#include <string>

#include "engine/core/Ref.h"
#include "menus/buttons/ButtonBase.h"

namespace menus {

class LoadSceneButton : public engine::Cloneable<LoadSceneButton, ButtonBase> {
  public:
    engine::Ref<engine::SceneObject> particles;
    std::string gameToGo;

    void SetSceneName(const std::string& name) { gameToGo = name; }
    void DisableParticles();
    void ButtonClick() override;
};

}  // namespace menus
