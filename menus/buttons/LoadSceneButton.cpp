#include "menus/buttons/LoadSceneButton.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace menus {

void LoadSceneButton::DisableParticles() {
    if (particles) particles->SetActive(false);
}

void LoadSceneButton::ButtonClick() {
    ButtonBase::ButtonClick();
    // An unknown scene loads nothing (the engine logs it); the voice and music start all the same.
    runtime().LoadScene(gameToGo);
    if (auto* audio = core::AudioManager::Instance()) {
        audio->PlaySoundEffect(engine::LoadSound(audiopaths::VoicePath(
                                   audiopaths::VoiceLetsPlay, core::LanguageManager::GetCurrentLanguage())),
                               0.5f);
        audio->PlayBackgroundMusic(core::AudioType::GameplayMusic);
    }
}

}  // namespace menus
