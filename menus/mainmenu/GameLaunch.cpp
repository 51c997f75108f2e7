/*
 * Ties a menu button's click to the load of the scene named in gameToGo. The listener is added in
 * OnEnable and removed in OnDisable, so a disabled launcher stops reacting to its button. A
 * missing button, particle object or audio manager is skipped.
 */
#include "menus/mainmenu/GameLaunch.h"

#include "core/audio/AudioManager.h"
#include "core/audio/AudioPaths.h"
#include "core/localization/LanguageManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace menus {

void GameLaunch::OnEnable() {
    if (auto* b = object().GetComponent<engine::ui::Button>()) b->onClick.AddListener(this, &GameLaunch::ButtonClick);
}

void GameLaunch::OnDisable() {
    if (auto* b = object().GetComponent<engine::ui::Button>()) b->onClick.RemoveListener(this, &GameLaunch::ButtonClick);
}

void GameLaunch::DisableParticles() {
    if (auto p = particles.Get()) p->SetActive(false);
}

void GameLaunch::ButtonClick() {
    // One load per press: a second press before the load lands would only repeat it.
    if (runtime().scenePending()) return;
    // The load is requested before the audio lookup, so the scene changes even without an audio
    // manager.
    runtime().LoadScene(gameToGo);
    if (auto* audio = core::AudioManager::Instance()) {
        const auto voice = audiopaths::VoicePath(audiopaths::VoiceLetsPlay, core::LanguageManager::GetCurrentLanguage());
        audio->PlaySoundEffect(engine::LoadSound(voice), 0.5f);
        audio->PlayBackgroundMusic(core::AudioType::GameplayMusic);
    }
}

}  // namespace menus
