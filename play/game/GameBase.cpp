/*
 * Reports the active scene as the current screen and then a level begin, and keeps a list of
 * requested sounds beside playing them.
 */
#include "play/game/GameBase.h"

#include "core/audio/AudioManager.h"
#include "core/cloud/CloudManager.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Runtime.h"

namespace play {

void GameBase::OnFirstFrame() {
    core::CloudManager::SetCurrentScreen(runtime().activeSceneName());
    core::CloudManager::AddLevelBegin();
}

void GameBase::PlaySound(std::string_view path, float volume) {
    // Recorded before the audio check, so the list also holds sounds requested while there is no
    // AudioManager.
    sounds_.emplace_back(path);
    if (auto* audio = core::AudioManager::Instance())
        audio->PlaySoundEffect(engine::LoadSound(std::string(path)), volume);
}

int GameBase::SoundCount(std::string_view suffix) const {
    int n = 0;
    for (const auto& s : sounds_) n += s.ends_with(suffix);
    return n;
}

}  // namespace play
