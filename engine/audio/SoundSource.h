#pragma once
// A sound source on a scene object: one clip at a time, with volume, pitch and looping. Several
// can sit on one object (GetComponents<SoundSource>() lists them in component order). Nothing
// plays on creation. Disabling the source or deactivating its object stops it; a source on an
// object kept across scene loads plays on through the load.
#include <memory>

#include "engine/audio/SoundBackend.h"
#include "engine/audio/SoundClip.h"
#include "engine/core/Component.h"

namespace engine {

class SoundSource final : public Cloneable<SoundSource> {
  public:
    SoundSource() = default;
    SoundSource(const SoundSource& o)
        : Cloneable<SoundSource>(o), clip(o.clip), volume_(o.volume_), pitch_(o.pitch_), loop_(o.loop_) {}

    std::shared_ptr<SoundClip> clip;  // none: Play plays nothing

    // 0..1, applied at once to the sound playing; a fade is a tween of this value.
    float volume() const { return volume_; }
    void SetVolume(float v);
    // Speed and height together (2 = twice as fast, an octave up); taken when Play starts.
    float pitch() const { return pitch_; }
    void SetPitch(float p);
    bool loop() const { return loop_; }
    // Switched off while playing, the clip ends at the end of its current pass.
    void SetLoop(bool loop);

    void Play();  // from the start, restarting if it plays already
    void Stop();
    bool isPlaying() const;
    VoiceId voice() const { return voice_; }  // the backend's voice of the last Play, 0 for none

  protected:
    void OnDisable() override { Stop(); }
    void OnDestroyed() override { Stop(); }

  private:
    SoundBackend* Backend() const;
    float volume_ = 1;
    float pitch_ = 1;
    bool loop_ = false;
    VoiceId voice_ = 0;
};

}  // namespace engine
