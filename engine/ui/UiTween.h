#pragma once
// Fades of UI graphics (images, raw images, texts) with the tween engine. The graphic is the
// tween's target, so tween::Kill(graphic) / Pause / Play reach these fades like any other tween,
// and a fade of a destroyed graphic ends quietly.
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

inline Tween FadeAlpha(Graphic* g, float endAlpha, float duration) {
    return tween::To(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, endAlpha, duration);
}

inline Tween FadeColor(Graphic* g, Color end, float duration) {
    return tween::To(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, end, duration);
}

}  // namespace engine::ui
