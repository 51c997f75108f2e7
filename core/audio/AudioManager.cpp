/*
 * Plays music on source 0 and effects on the sources after it, all of them components of one
 * object. OnCreate claims the static instance and collects the sources; OnFirstFrame then reads
 * the stored sound setting and starts a menu theme. Effects and loops take a source from
 * FreeEffectSource, or from GrowPool when none is idle, and get their loudness from SetVolume.
 * soundPlay and _defaultVolume must agree, so both places that set soundPlay call CheckSound right
 * after.
 */
#include "core/audio/AudioManager.h"

#include "core/audio/AudioPaths.h"
#include "core/settings/DataManager.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace core {
using engine::Log;
using engine::Ref;
using engine::SoundSource;

void AudioManager::Reset() {
    instance_ = nullptr;
    _menuIndex = 0;
    _gameplayIndex = 0;
}

void AudioManager::OnCreate() {
    if (instance_ && instance_.Get() != this) {
        runtime().Destroy(&object());
        return;
    }
    instance_ = this;
    runtime().KeepAcrossLoads(&object());
    _audioSources.clear();
    // Position carries meaning: the first component becomes the music source, the rest the effect
    // pool.
    for (auto* s : object().GetComponents<SoundSource>()) _audioSources.emplace_back(s);
    if (_audioSources.empty()) {
        Log::Warning("the audio manager has no music source; one is added");
        _audioSources.emplace_back(object().AddComponent<SoundSource>());
    }
    _audioSources[0]->SetLoop(true);
    for (size_t i = 1; i < _audioSources.size(); ++i) InitialSetUp(*_audioSources[i]);
}

void AudioManager::OnFirstFrame() {
    // Keeps a copy turned away by OnCreate from drawing a new _menuIndex, which is static and
    // shared.
    if (instance_.Get() != this) return;
    soundPlay = DataManager::SoundOn();
    // Runs before the music starts, so a stored "off" mutes the first theme from its beginning.
    CheckSound(soundPlay);
    _menuIndex = engine::Random::Range(0, static_cast<int>(_menuThemes.size()));
    PlayBackgroundMusic(AudioType::MenuMusic);
}

void AudioManager::CheckSound(bool state) {
    _defaultVolume = state ? 1.0f : 0.0f;
    // Touches the music only; effects already playing keep their volume, and later ones pick up
    // _defaultVolume.
    if (!_audioSources.empty() && _audioSources[0]) _audioSources[0]->SetVolume(state ? 0.25f : 0.0f);
}

void AudioManager::ActiveDeactiveSound() {
    const bool next = !soundPlay;
    DataManager::SetSoundOn(next);
    soundPlay = next;
    CheckSound(soundPlay);
}

void AudioManager::SetVolume(SoundSource& aSource, float clipVolume) {
    // A clip volume of 0 means "use the default", not silence. With sound on, 0.7 gives 0.7 and 0
    // gives 1; with sound off both give 0, because _defaultVolume is 0 then.
    aSource.SetVolume(clipVolume == 0 || !soundPlay ? _defaultVolume : clipVolume);
}

void AudioManager::InitialSetUp(SoundSource& audio) {
    audio.Stop();
    audio.SetLoop(false);
    audio.SetVolume(_defaultVolume);
}

void AudioManager::PlayBackgroundMusic(AudioType type) {
    // The indices are advanced after each play and wrapped here, on the next call: with three
    // themes, playing number 2 leaves 3, which becomes 0.
    if (_menuIndex >= static_cast<int>(_menuThemes.size()) || _menuIndex < 0) _menuIndex = 0;
    if (_gameplayIndex >= static_cast<int>(_gameplayThemes.size()) || _gameplayIndex < 0) _gameplayIndex = 0;
    if (type == AudioType::SoundEffect || _audioSources.empty() || !_audioSources[0]) return;
    auto& list = type == AudioType::GameplayMusic ? _gameplayThemes : _menuThemes;
    int& index = type == AudioType::GameplayMusic ? _gameplayIndex : _menuIndex;
    // An empty list would index past its end: no music then, and the reason in the log.
    if (list.empty()) {
        Log::Warning("no {} themes: no music", type == AudioType::GameplayMusic ? "gameplay" : "menu");
        return;
    }
    SoundSource& music = *_audioSources[0];
    music.clip = list[static_cast<size_t>(index)];
    music.Play();
    ++index;
}

SoundSource* AudioManager::FreeEffectSource() {
    // Starts at 1 so that an effect can't take over the music source, even while the music is
    // stopped.
    for (size_t i = 1; i < _audioSources.size(); ++i)
        if (_audioSources[i] && !_audioSources[i]->isPlaying()) return _audioSources[i].Get();
    return nullptr;
}

SoundSource* AudioManager::GrowPool() {
    auto* s = object().AddComponent<SoundSource>();
    _audioSources.emplace_back(s);
    InitialSetUp(*s);
    return s;
}

void AudioManager::PlaySoundEffect(const std::shared_ptr<engine::SoundClip>& clip, float clipVolume) {
    SoundSource* s = FreeEffectSource();
    if (!s) s = GrowPool();
    s->clip = clip;
    SetVolume(*s, clipVolume);
    s->Play();
}

void AudioManager::PlayLoopedSound(const std::shared_ptr<engine::SoundClip>& clip, float timeToLoop,
                                   AudioType, bool generateNewSource, float clipVolume) {
    SoundSource* s = FreeEffectSource();
    if (!s) {
        if (!generateNewSource) return;
        s = GrowPool();
    }
    s->clip = clip;
    s->SetLoop(true);
    // Through the same volume rule as every effect, so a looped sound is silent while sound is off.
    SetVolume(*s, clipVolume);
    s->Play();
    // The source and the wait are parameters, not captures: a coroutine copies its parameters into
    // its frame, while captures would die with the temporary lambda. The Ref is tested after the
    // wait because the source may be gone by then.
    StartRoutine([](Ref<SoundSource> source, float wait) -> engine::Routine {
        co_await engine::WaitSeconds{wait};
        if (source) source->SetLoop(false);
    }(Ref<SoundSource>(s), timeToLoop));
}

void AudioManager::MainThemeDeactivate() {
    if (!_audioSources.empty() && _audioSources[0]) _audioSources[0]->Stop();
}

void AudioManager::MainThemeActivate() {
    // Plays the clip already on the source, so neither theme index moves.
    if (!_audioSources.empty() && _audioSources[0]) _audioSources[0]->Play();
}

engine::SceneObject* AudioManager::AddToScene(engine::Runtime& rt) {
    auto* o = rt.CreateObject("AudioManager");
    o->AddComponent<SoundSource>();
    auto* m = o->AddComponent<AudioManager>();
    // Clips that fail to load are left out, so a list can end up shorter than its path table, or
    // empty.
    for (auto path : audiopaths::MenuThemes)
        if (auto clip = engine::LoadSound(std::string(path))) m->_menuThemes.push_back(clip);
    for (auto path : audiopaths::GameplayThemes)
        if (auto clip = engine::LoadSound(std::string(path))) m->_gameplayThemes.push_back(clip);
    return o;
}

}  // namespace core
