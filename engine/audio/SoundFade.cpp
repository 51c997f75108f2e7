/*
 * Tweens a source's volume through two lambdas that test a Ref, reading 0 once the source is gone.
 */
#include "engine/audio/SoundFade.h"

namespace engine::tween {

Tween FadeVolume(SoundSource& source, float to, float duration) {
    Ref<SoundSource> s(&source);
    return To(
        TweenTarget(source), [s] { return s ? s->volume() : 0.0f; },
        [s](const float& v) {
            if (s) s->SetVolume(v);
        },
        to, duration);
}

}  // namespace engine::tween
