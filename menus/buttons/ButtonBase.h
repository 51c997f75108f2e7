#pragma once
// The base of every pressable control: the button shrinks while the finger is on it and clicks
// with a sound. Derived buttons override ButtonClick, which is wired to the UI button on the same
// object while this component is enabled (a disabled ButtonBase has no click behaviour).
//
// The UI layer hands a pointer down or up to every enabled handler on the object, so the
// ui::Button beside it takes the press for its pressed look on its own, whichever was added first.
#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"

namespace menus {

class ButtonBase : public engine::Cloneable<ButtonBase>,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler {
  public:
    float scaleToRest = 0.1f;
    engine::Ref<engine::ui::Button> thisButton;
    std::shared_ptr<engine::SoundClip> audioButton;  // none: a silent click
    float _scale = 1;
    float originalScale = 1;

    void OnPointerDown(const engine::ui::PointerEvent& e) override;
    void OnPointerUp(const engine::ui::PointerEvent& e) override;
    virtual void ButtonClick();

  protected:
    void OnFirstFrame() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Clicked() { ButtonClick(); }
};

}  // namespace menus
