/*
 * Shrinks a button while it is pressed and forwards the UI button's click to the virtual
 * ButtonClick. The rest scale read on the first frame is what each release restores, and listening
 * follows the component's enabling.
 */
#include "menus/buttons/ButtonBase.h"

#include "core/audio/AudioManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace menus {
using engine::Vec3;

void ButtonBase::OnFirstFrame() {
    originalScale = transform().localScale().x;
}

void ButtonBase::OnEnable() {
    thisButton = object().GetComponent<engine::ui::Button>();
    if (thisButton) thisButton->onClick.AddListener(this, &ButtonBase::Clicked);
}

void ButtonBase::OnDisable() {
    // Paired with OnEnable, so enabling again leaves one listener and not two.
    if (thisButton) thisButton->onClick.RemoveListener(this, &ButtonBase::Clicked);
}

void ButtonBase::OnPointerDown(const engine::ui::PointerEvent&) {
    // An idle pulse on the button stops for good at the first press.
    engine::tween::Pause(transform());
    // Subtracted, not multiplied: a rest scale of 2 shrinks to 1.9.
    _scale = originalScale - scaleToRest;
    transform().SetLocalScale(Vec3(_scale));
}

void ButtonBase::OnPointerUp(const engine::ui::PointerEvent&) {
    _scale = originalScale;
    transform().SetLocalScale(Vec3(_scale));
}

void ButtonBase::ButtonClick() {
    if (!audioButton) return;
    if (auto* audio = core::AudioManager::Instance()) audio->PlaySoundEffect(audioButton, 0);
}

}  // namespace menus
