#pragma once
// Where sounds go: the SDL_mixer device in windowed runs, the virtual clock in headless runs and
// tests. A backend plays voices (one per playing source); ids are never reused, so an id from a
// stopped or replaced voice simply reads as not playing.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/SoundClip.h"

struct Mix_Chunk;

namespace engine {

using VoiceId = uint64_t;

class SoundBackend {
  public:
    virtual ~SoundBackend() = default;
    virtual std::string name() const = 0;
    // Starts the clip from its beginning; 0 when it cannot be played.
    virtual VoiceId Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch, bool loop) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual bool Playing(VoiceId voice) const = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    // Looping switched off while playing ends the voice after its current pass.
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Once per frame, with the frame's unscaled length.
    virtual void Advance(double seconds) = 0;

  protected:
    static VoiceId NextVoiceId();
};

// Plays nothing; each voice runs on the runtime's clock and ends when its clip would.
class VirtualSoundBackend final : public SoundBackend {
  public:
    std::string name() const override { return "virtual"; }
    VoiceId Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool Playing(VoiceId voice) const override { return Find(voice) != nullptr; }
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Advance(double seconds) override;

    // Seconds into the clip, for tests; -1 when not playing.
    double Position(VoiceId voice) const;
    float Volume(VoiceId voice) const;
    int VoiceCount() const { return static_cast<int>(voices_.size()); }

  private:
    struct Voice {
        double length;
        double position = 0;
        float volume;
        float pitch;
        bool loop;
    };
    // Sorted by id, in a vector rather than a map: a sound started in play (a bounce, a pop)
    // then takes no heap allocation once the list has grown to the most voices at once.
    std::vector<std::pair<VoiceId, Voice>> voices_;
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice) { return const_cast<Voice*>(std::as_const(*this).Find(voice)); }
};

// SDL_mixer on an audio device: a channel per voice, grown on demand. SDL_mixer has no pitch,
// so a pitched voice plays a resampled copy of its clip, made once per clip and pitch.
class MixerSoundBackend final : public SoundBackend {
  public:
    // Opens the device (SDL's choice, or the named driver such as "dummy"); nullptr and a reason
    // when there is none.
    static std::unique_ptr<MixerSoundBackend> Open(const char* driver, std::string* error);
    // The process is about to end: a backend closed from now on stops its voices and frees its
    // sounds but leaves the device open, so its thread, which then holds nothing, is not waited on
    // (closing it waits out a whole buffer: tens of milliseconds at every window's exit).
    static void LeaveDeviceToTheExit();
    ~MixerSoundBackend() override;

    std::string name() const override { return "mixer"; }
    VoiceId Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch, bool loop) override;
    void Stop(VoiceId voice) override;
    bool Playing(VoiceId voice) const override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetLoop(VoiceId voice, bool loop) override;
    void Advance(double seconds) override;

    // For tests and diagnostics.
    int ChannelCount() const;
    int DecodedCount() const { return static_cast<int>(chunks_.size()); }
    int DecodedBytes(const SoundClip& clip, float pitch) const;  // -1 when not decoded
    int ChannelVolume(VoiceId voice) const;                      // 0..128, -1 when not playing

  private:
    MixerSoundBackend() = default;
    struct Voice {
        int channel;
        Mix_Chunk* chunk;
        uint64_t startedMs;
        uint32_t passMs;
        bool loop;
    };
    using ChunkKey = std::pair<const SoundClip*, int>;  // pitch in thousandths
    Mix_Chunk* ChunkFor(const std::shared_ptr<SoundClip>& clip, float pitch);
    Mix_Chunk* Resample(const Mix_Chunk& source, float pitch) const;
    int FreeChannel();
    bool Owns(VoiceId voice, const Voice& v) const;

    std::map<VoiceId, Voice> voices_;
    std::map<int, VoiceId> channelOwner_;
    std::map<ChunkKey, Mix_Chunk*> chunks_;
    std::map<const SoundClip*, std::shared_ptr<SoundClip>> clips_;  // keeps keyed clips alive
    std::map<const SoundClip*, bool> undecodable_;
    int frequency_ = 0, deviceChannels_ = 0, frameBytes_ = 0;
};

// Pitches outside this range are clamped.
inline constexpr float kMinPitch = 0.25f, kMaxPitch = 4.0f;

}  // namespace engine
