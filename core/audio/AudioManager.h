#pragma once
// The one sound player: background music cycling through theme lists, and overlapping effects on
// a pool of sources that grows on demand. Kept across scene loads; reached through Instance().
#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace core {

enum class AudioType { MenuMusic = 0, GameplayMusic = 1, SoundEffect = 2 };

class AudioManager final : public engine::Component {
  public:
    static AudioManager* Instance() { return instance_.Get(); }

    std::vector<std::shared_ptr<engine::SoundClip>> _menuThemes;
    std::vector<std::shared_ptr<engine::SoundClip>> _gameplayThemes;
    float _defaultVolume = 1;
    std::vector<engine::Ref<engine::SoundSource>> _audioSources;
    bool soundPlay = true;

    static inline int _menuIndex = 0;
    static inline int _gameplayIndex = 0;

    void PlaySoundEffect(const std::shared_ptr<engine::SoundClip>& clip, float clipVolume = 0);
    void PlayBackgroundMusic(AudioType type);
    void PlayLoopedSound(const std::shared_ptr<engine::SoundClip>& clip, float timeToLoop, AudioType channel,
                         bool generateNewSource, float clipVolume = 0);
    void ActiveDeactiveSound();
    void CheckSound(bool state);
    void SetVolume(engine::SoundSource& aSource, float clipVolume);
    void InitialSetUp(engine::SoundSource& audio);
    void MainThemeDeactivate();
    void MainThemeActivate();

    // Places the audio manager object in the scene being built: one music source and the shipped
    // theme lists. A second copy (from a scene loaded later) removes itself.
    static engine::SceneObject* AddToScene(engine::Runtime& rt);
    // Forgets the instance and the theme counters (tests).
    static void Reset();

  protected:
    void OnCreate() override;
    void OnFirstFrame() override;

  private:
    engine::SoundSource* FreeEffectSource();
    engine::SoundSource* GrowPool();
    static inline engine::Ref<AudioManager> instance_;
};

}  // namespace core
