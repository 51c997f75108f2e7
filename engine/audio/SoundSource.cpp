/*
 * Forwards a source's settings and play requests to the runtime's sound backend, with a voice id
 * as the link to the playing sound. Setters store the value as well, so it also applies to the
 * next Play.
 */
#include "engine/audio/SoundSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

namespace engine {

SoundBackend* SoundSource::Backend() const {
    auto* s = runtime().FindService<SoundSystem>();
    return s ? &s->backend() : nullptr;
}

void SoundSource::SetVolume(float v) {
    volume_ = std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : volume_;
    if (voice_)
        if (auto* b = Backend()) b->SetVolume(voice_, volume_);
}

void SoundSource::SetPitch(float p) {
    if (std::isfinite(p)) pitch_ = std::clamp(p, kMinPitch, kMaxPitch);
}

void SoundSource::SetLoop(bool loop) {
    loop_ = loop;
    if (voice_)
        if (auto* b = Backend()) b->SetLoop(voice_, loop);
}

void SoundSource::Play() {
    // Comes before the checks, so the old voice ends even if nothing new can start.
    Stop();
    if (!clip || !isActiveAndEnabled()) return;
    voice_ = SoundSystem::Of(runtime()).backend().Start(clip, volume_, pitch_, loop_);
}

void SoundSource::Stop() {
    if (!voice_) return;
    if (auto* b = Backend()) b->Stop(voice_);
    voice_ = 0;
}

// The id outlives a clip that ran out, so the backend has to be asked.
bool SoundSource::isPlaying() const {
    if (!voice_) return false;
    auto* b = Backend();
    return b && b->Playing(voice_);
}

}  // namespace engine
