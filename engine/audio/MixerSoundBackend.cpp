#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/audio/Resample.h"
#include "engine/audio/SoundBackend.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kFirstChannels = 16;
// The audio subsystem left up after the default driver found no device: giving it up at once
// costs about 100 ms (ALSA's device watcher winds down), paid at start-up on a machine without
// sound. It goes at the program's end, or before another driver is tried.
bool leftUp = false;
bool leaveToTheExit = false;

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA prints its own error lines on stderr when there is no sound card (eight of them before our
// one warning). The program's warning says it all, so the library is told to keep quiet. It is
// reached by name: SDL loads it at run time too, and a machine without it has nothing to silence.
void SilenceAlsa() {
    static const bool done = [] {
        void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_NOLOAD);
        if (!alsa) alsa = ::dlopen("libasound.so.2", RTLD_NOW);
        if (!alsa) return true;
        using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
        using SetHandler = int (*)(Handler);
        if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler")))
            set(IgnoreAlsaError);
        return true;  // the library stays loaded: the handler must outlive every call
    }();
    (void)done;
}
}  // namespace

std::unique_ptr<MixerSoundBackend> MixerSoundBackend::Open(const char* driver, std::string* error) {
    if (leftUp) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        leftUp = false;
    }
    if (!driver || std::strcmp(driver, "alsa") == 0) SilenceAlsa();
    if (driver) SDL_SetHint(SDL_HINT_AUDIODRIVER, driver);
    const int failed = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (driver) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (failed) {
        if (error) *error = SDL_GetError();
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (error) *error = Mix_GetError();
        Mix_Quit();
        if (driver)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
        else
            leftUp = true;
        return nullptr;
    }
    std::unique_ptr<MixerSoundBackend> b(new MixerSoundBackend());
    Uint16 format = 0;
    Mix_QuerySpec(&b->frequency_, &format, &b->deviceChannels_);
    b->frameBytes_ = b->deviceChannels_ * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
    if (format != AUDIO_S16SYS || b->frameBytes_ <= 0 || b->frequency_ <= 0) {
        if (error) *error = "the device does not take 16-bit samples";
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kFirstChannels);
    return b;
}

void MixerSoundBackend::LeaveDeviceToTheExit() {
    leaveToTheExit = true;
}

MixerSoundBackend::~MixerSoundBackend() {
    // Halting takes the device's lock: past it the mixing thread reads no chunk of ours.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    if (leaveToTheExit) return;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerSoundBackend::ChunkFor(const std::shared_ptr<SoundClip>& clip, float pitch) {
    const int milli = static_cast<int>(std::lround(pitch * 1000));
    const ChunkKey key{clip.get(), milli};
    if (auto it = chunks_.find(key); it != chunks_.end()) return it->second;
    if (undecodable_.count(clip.get())) return nullptr;
    Mix_Chunk* base = nullptr;
    const ChunkKey baseKey{clip.get(), 1000};
    if (auto it = chunks_.find(baseKey); it != chunks_.end()) {
        base = it->second;
    } else {
        SDL_RWops* rw = SDL_RWFromConstMem(clip->bytes.data(), static_cast<int>(clip->bytes.size()));
        base = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        clips_[clip.get()] = clip;
        if (!base) {
            Log::Warning("sound \"{}\" could not be decoded ({}); it plays nothing", clip->name,
                         Mix_GetError());
            undecodable_[clip.get()] = true;
            return nullptr;
        }
        chunks_[baseKey] = base;
    }
    if (milli == 1000) return base;
    Mix_Chunk* pitched = Resample(*base, milli / 1000.0f);
    if (!pitched) return base;
    chunks_[key] = pitched;
    return pitched;
}

Mix_Chunk* MixerSoundBackend::Resample(const Mix_Chunk& source, float pitch) const {
    const int ch = deviceChannels_;
    const size_t inFrames = source.alen / frameBytes_;
    const std::vector<int16_t> pitched =
        ResampleForPitch(reinterpret_cast<const int16_t*>(source.abuf), inFrames, ch, frequency_, pitch);
    if (pitched.empty()) return nullptr;
    const Uint32 bytes = static_cast<Uint32>(pitched.size() * sizeof(int16_t));
    auto* out = static_cast<int16_t*>(SDL_malloc(bytes));
    if (!out) return nullptr;
    std::memcpy(out, pitched.data(), bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(out), bytes);
    if (!chunk) {
        SDL_free(out);
        return nullptr;
    }
    chunk->allocated = 1;  // Mix_FreeChunk frees the samples too
    return chunk;
}

int MixerSoundBackend::FreeChannel() {
    const int count = Mix_AllocateChannels(-1);
    for (int c = 0; c < count; ++c)
        if (!Mix_Playing(c)) return c;
    // Every channel busy: double them (growing never stops what plays).
    Mix_AllocateChannels(count * 2);
    return count;
}

bool MixerSoundBackend::Owns(VoiceId voice, const Voice& v) const {
    auto it = channelOwner_.find(v.channel);
    return it != channelOwner_.end() && it->second == voice;
}

VoiceId MixerSoundBackend::Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch,
                                 bool loop) {
    if (!clip) return 0;
    Mix_Chunk* chunk = ChunkFor(clip, std::clamp(pitch, kMinPitch, kMaxPitch));
    if (!chunk) return 0;
    const int channel = FreeChannel();
    Mix_Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        Log::Warning("sound \"{}\" could not start: {}", clip->name, Mix_GetError());
        return 0;
    }
    const VoiceId id = NextVoiceId();
    const uint32_t passMs = static_cast<uint32_t>(1000.0 * (chunk->alen / frameBytes_) / frequency_);
    voices_[id] = Voice{channel, chunk, SDL_GetTicks64(), std::max<uint32_t>(1, passMs), loop};
    channelOwner_[channel] = id;
    return id;
}

void MixerSoundBackend::Stop(VoiceId voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (Owns(voice, it->second)) {
        Mix_HaltChannel(it->second.channel);
        channelOwner_.erase(it->second.channel);
    }
    voices_.erase(it);
}

bool MixerSoundBackend::Playing(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it != voices_.end() && Owns(voice, it->second) && Mix_Playing(it->second.channel);
}

void MixerSoundBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Owns(voice, it->second)) return;
    Mix_Volume(it->second.channel,
               static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

void MixerSoundBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Owns(voice, it->second)) return;
    Voice& v = it->second;
    if (v.loop == loop) return;
    v.loop = loop;
    if (!loop) {
        // The channel loops for ever; halt it where the current pass ends.
        const uint64_t elapsed = SDL_GetTicks64() - v.startedMs;
        const uint32_t left = v.passMs - static_cast<uint32_t>(elapsed % v.passMs);
        Mix_ExpireChannel(v.channel, static_cast<int>(std::max<uint32_t>(1, left)));
    } else {
        Mix_ExpireChannel(v.channel, -1);
    }
}

void MixerSoundBackend::Advance(double) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        if (!Owns(it->first, v)) {
            it = voices_.erase(it);
            continue;
        }
        if (Mix_Playing(v.channel)) {
            ++it;
            continue;
        }
        if (v.loop) {
            // Looping was switched on during a single pass: start it again, looping.
            if (Mix_PlayChannel(v.channel, v.chunk, -1) >= 0) {
                v.startedMs = SDL_GetTicks64();
                ++it;
                continue;
            }
        }
        channelOwner_.erase(v.channel);
        it = voices_.erase(it);
    }
}

int MixerSoundBackend::ChannelCount() const {
    return Mix_AllocateChannels(-1);
}

int MixerSoundBackend::DecodedBytes(const SoundClip& clip, float pitch) const {
    auto it = chunks_.find({&clip, static_cast<int>(std::lround(pitch * 1000))});
    return it == chunks_.end() ? -1 : static_cast<int>(it->second->alen);
}

int MixerSoundBackend::ChannelVolume(VoiceId voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end() || !Owns(voice, it->second)) return -1;
    return Mix_Volume(it->second.channel, -1);
}

}  // namespace engine
