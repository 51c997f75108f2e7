#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/audio/SoundBackend.h"

namespace engine {

namespace {
// A clip ending within this of a frame boundary ends on that frame (the runtime's own slack).
constexpr double kSlack = 1e-6;
}  // namespace

VoiceId SoundBackend::NextVoiceId() {
    static std::atomic<VoiceId> next{1};
    return next++;
}

VoiceId VirtualSoundBackend::Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch,
                                   bool loop) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    voices_[id] = Voice{clip->length, 0, volume, std::clamp(pitch, kMinPitch, kMaxPitch), loop};
    return id;
}

void VirtualSoundBackend::SetVolume(VoiceId voice, float volume) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.volume = volume;
}

void VirtualSoundBackend::SetLoop(VoiceId voice, bool loop) {
    auto it = voices_.find(voice);
    if (it != voices_.end()) it->second.loop = loop;
}

void VirtualSoundBackend::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += seconds * v.pitch;
        if (v.position + kSlack < v.length) {
            ++it;
            continue;
        }
        if (v.loop && v.length > 0) {
            v.position = std::fmod(v.position + kSlack, v.length);
            ++it;
            continue;
        }
        it = voices_.erase(it);
    }
}

double VirtualSoundBackend::Position(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.position;
}

float VirtualSoundBackend::Volume(VoiceId voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? -1 : it->second.volume;
}

}  // namespace engine
