/*
 * Turns a press into a scene load, followed by a spoken invitation and gameplay music. The scene
 * name is looked up before any of these starts, and both sounds are left out when there is no
 * audio manager.
 */
#include "menus/buttons/LoadSceneButton.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace menus {

void LoadSceneButton::DisableParticles() {
    if (particles) particles->SetActive(false);
}

void LoadSceneButton::ButtonClick() {
    ButtonBase::ButtonClick();
    // A scene this build lacks loads nothing: no voice, no game music over the menu.
    if (!engine::SceneRegistry::Find(gameToGo)) {
        // At most 60 characters of the name reach the log; a shorter name is written whole.
        engine::Log::Warning("button \"{}\": there is no scene \"{}\"; nothing loads", object().name,
                             gameToGo.substr(0, 60));
        return;
    }
    runtime().LoadScene(gameToGo);
    if (auto* audio = core::AudioManager::Instance()) {
        audio->PlaySoundEffect(engine::LoadSound(audiopaths::VoicePath(
                                   audiopaths::VoiceLetsPlay, core::LanguageManager::GetCurrentLanguage())),
                               0.5f);
        audio->PlayBackgroundMusic(core::AudioType::GameplayMusic);
    }
}

}  // namespace menus
