#pragma once
// The sound toggle: shows its picture half a second after the scene starts, then flips it with
// every press.
#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "menus/buttons/ButtonBase.h"

namespace menus {

class SoundButton : public engine::Cloneable<SoundButton, ButtonBase> {
  public:
    static constexpr float kFirstCheckSeconds = 0.5f;
    engine::Ref<engine::ui::Image> myImage;
    std::shared_ptr<engine::Sprite> buttonOn, buttonOff;

    void ButtonClick() override;
    void CheckButtonSprite();

  protected:
    void OnFirstFrame() override;
};

}  // namespace menus
