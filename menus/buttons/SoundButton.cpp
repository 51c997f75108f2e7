/*
 * Flips the sound setting on a press and shows the result as one of two sprites. The image stays
 * disabled until a scheduled check picks its first sprite; a press runs the same check at once,
 * after the flip.
 */
#include "menus/buttons/SoundButton.h"

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "core/settings/DataManager.h"
#include "engine/core/SceneObject.h"

namespace menus {

void SoundButton::OnFirstFrame() {
    ButtonBase::OnFirstFrame();
    myImage = object().GetComponent<engine::ui::Image>();
    if (myImage) myImage->SetEnabled(false);
    Schedule("CheckButtonSprite", kFirstCheckSeconds, [this] { CheckButtonSprite(); });
}

void SoundButton::ButtonClick() {
    ButtonBase::ButtonClick();
    core::CloudManager::AddEventBasic(core::CloudManager::BUTTON_SOUND);
    if (auto* audio = core::AudioManager::Instance())
        audio->ActiveDeactiveSound();
    else
        core::DataManager::SetSoundOn(!core::DataManager::SoundOn());
    CheckButtonSprite();
}

void SoundButton::CheckButtonSprite() {
    if (!myImage) return;
    auto* audio = core::AudioManager::Instance();
    // Without an audio manager the saved setting is both flipped and read, so the picture still
    // follows each press.
    const bool on = audio ? audio->soundPlay : core::DataManager::SoundOn();
    myImage->SetEnabled(true);
    myImage->SetSprite(on ? buttonOn : buttonOff);
}

}  // namespace menus
