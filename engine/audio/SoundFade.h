#pragma once
// A source's volume tweened (the fades the games ask for: to 0 at once, to 0 over 5 s).
#include "engine/audio/SoundSource.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Fades `source`'s volume to `to` over `duration` seconds (default easing). The tween belongs to
// the source: Kill(source) stops it, and it ends quietly if the source is destroyed.
Tween FadeVolume(SoundSource& source, float to, float duration);

}  // namespace engine::tween
