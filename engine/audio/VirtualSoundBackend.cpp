/*
 * Simulates playback without sound by moving a position through each voice's length on every
 * Advance. Start adds a voice to a vector sorted by id, and lookups bisect it, so insertion has to
 * keep that order. A voice leaves the list when its clip runs out or Stop is called, and its id is
 * then no longer found.
 */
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
    // Shared across backends and starting at 1, since 0 means no voice.
    static std::atomic<VoiceId> next{1};
    return next++;
}

VoiceId VirtualSoundBackend::Start(const std::shared_ptr<SoundClip>& clip, float volume, float pitch,
                                   bool loop) {
    if (!clip) return 0;
    const VoiceId id = NextVoiceId();
    const Voice v{clip->length, 0, volume, std::clamp(pitch, kMinPitch, kMaxPitch), loop};
    auto at = std::lower_bound(voices_.begin(), voices_.end(), id,
                               [](const auto& e, VoiceId k) { return e.first < k; });
    if (at != voices_.end() && at->first == id)
        at->second = v;
    else
        voices_.insert(at, {id, v});  // ids only grow: in practice at the end
    return id;
}

const VirtualSoundBackend::Voice* VirtualSoundBackend::Find(VoiceId voice) const {
    auto at = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const auto& e, VoiceId k) { return e.first < k; });
    return at != voices_.end() && at->first == voice ? &at->second : nullptr;
}

void VirtualSoundBackend::Stop(VoiceId voice) {
    auto at = std::lower_bound(voices_.begin(), voices_.end(), voice,
                               [](const auto& e, VoiceId k) { return e.first < k; });
    if (at != voices_.end() && at->first == voice) voices_.erase(at);
}

void VirtualSoundBackend::SetVolume(VoiceId voice, float volume) {
    if (Voice* v = Find(voice)) v->volume = volume;
}

void VirtualSoundBackend::SetLoop(VoiceId voice, bool loop) {
    if (Voice* v = Find(voice)) v->loop = loop;
}

void VirtualSoundBackend::Advance(double seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        v.position += seconds * v.pitch;
        if (v.position + kSlack < v.length) {
            ++it;
            continue;
        }
        // Zero length is excluded because fmod by 0 gives NaN; such a voice is dropped at its
        // first Advance.
        if (v.loop && v.length > 0) {
            // The overshoot carries into the next pass: length 1 and position 1.25 give about
            // 0.25. Adding the slack here too wraps a position just under the length to near 0,
            // where it would otherwise stay and wrap again next frame.
            v.position = std::fmod(v.position + kSlack, v.length);
            ++it;
            continue;
        }
        it = voices_.erase(it);
    }
}

double VirtualSoundBackend::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : -1;
}

float VirtualSoundBackend::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : -1;
}

}  // namespace engine
