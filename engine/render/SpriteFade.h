#pragma once
// A sprite renderer's alpha tweened, as UI graphics fade with ui::FadeAlpha.
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace engine::tween {

// Fades `r`'s alpha to `to` over `duration` seconds (default easing). The tween belongs to the
// renderer: Kill(&r) stops it, and it ends quietly if the renderer is destroyed.
inline Tween FadeAlpha(SpriteRenderer& r, float to, float duration) {
    SpriteRenderer* p = &r;
    return To(
        TweenTarget(p), [p] { return p->color.a; }, [p](float a) { p->color.a = a; }, to, duration);
}

}  // namespace engine::tween
