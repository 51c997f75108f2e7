/*
 * Turns a curve and a pass's progress into the eased fraction, and a curve into its text name.
 * EaseValue settles progress at or beyond the ends first, so the formulas after that need to hold
 * only between 0 and 1, then picks a closed form by switch. The bounce and elastic families share
 * two private helpers, one written as an out curve and the other as an in curve; their other
 * directions come from mirroring, 1 - f(1 - t), and from fitting two half-size copies together. No
 * state is kept between calls.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPiF = 3.14159265358979323846f;

// Four parabolas of equal curvature that meet at height 1, at t = 1/d, 2/d and 2.5/d (about 0.364,
// 0.727 and 0.909). n is d squared, which is what makes the first arc reach exactly 1 at 1/d;
// changing one without the other breaks the joins.
float OutBounce(float t) {
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        // Moves t to the middle of this arc, where the curve is lowest. For t = 0.5 the shifted t
        // is about -0.0455, and 7.5625 * 0.0455^2 + 0.75 gives 0.765625.
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Amplitude 1 means the phase shift is a quarter period.
float ElasticIn(float t, float period) {
    const float s = period / 4;
    const float u = t - 1;
    // At t = 1, u is 0 and the sine is sin(-pi/2) = -1, so the result is 1. At t = 0 the power is
    // still 2^-10, so the formula alone does not quite reach 0.
    return -std::pow(2.0f, 10 * u) * std::sin((u - s) * 2 * kPiF / period);
}
}  // namespace

float EaseValue(Ease ease, float t) {
    // The ends are exact for every curve, so a finished pass lands on its end value.
    if (t <= 0) return 0;
    // InExpo would give about 0.001 at t = 0 and OutExpo about 0.999 at t = 1 without these two
    // returns. They also keep the square roots of the Circ curves from getting a negative
    // argument.
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPiF / 2);
        case Ease::OutSine:
            return std::sin(t * kPiF / 2);
        case Ease::InOutSine:
            return -(std::cos(kPiF * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : -1 + (4 - 2 * t) * t;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1;
            // u runs from -1 to 0, and an odd power keeps its sign, hence the + 1. The even power
            // in OutQuart loses the sign and is subtracted from 1 instead.
            return u * u * u + 1;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4 * t * t * t;
            const float u = 2 * t - 2;
            return u * u * u / 2 + 1;
        }
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1;
            return 1 - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8 * t * t * t * t;
            const float u = t - 1;
            return 1 - 8 * u * u * u * u;
        }
        case Ease::InQuint:
            return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1;
            return u * u * u * u * u + 1;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16 * t * t * t * t * t;
            const float u = 2 * t - 2;
            return u * u * u * u * u / 2 + 1;
        }
        case Ease::InExpo:
            return std::pow(2.0f, 10 * (t - 1));
        case Ease::OutExpo:
            return 1 - std::pow(2.0f, -10 * t);
        case Ease::InOutExpo:
            if (t < 0.5f) return std::pow(2.0f, 20 * t - 10) / 2;
            return (2 - std::pow(2.0f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc: {
            const float u = t - 1;
            return std::sqrt(1 - u * u);
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return (1 - std::sqrt(1 - 4 * t * t)) / 2;
            const float u = 2 * t - 2;
            return (std::sqrt(1 - u * u) + 1) / 2;
        }
        case Ease::InBack: {
            // Negative while t < s / (s + 1), about 0.63, which is the pull backwards before the
            // move.
            const float s = kBackOvershoot;
            return t * t * ((s + 1) * t - s);
        }
        case Ease::OutBack: {
            const float s = kBackOvershoot;
            const float u = t - 1;
            return u * u * ((s + 1) * u + s) + 1;
        }
        case Ease::InOutBack: {
            // Each half is drawn at half height, which would halve the overshoot too. The larger
            // s, about 2.595, brings it back to about 10 %.
            const float s = kBackOvershoot * 1.525f;
            float u = 2 * t;
            if (u < 1) return u * u * ((s + 1) * u - s) / 2;
            u -= 2;
            return (u * u * ((s + 1) * u + s) + 2) / 2;
        }
        case Ease::InElastic:
            return ElasticIn(t, kElasticPeriod);
        case Ease::OutElastic:
            return 1 - ElasticIn(1 - t, kElasticPeriod);
        case Ease::InOutElastic: {
            const float p = kElasticPeriod * 1.5f;
            if (t < 0.5f) return ElasticIn(2 * t, p) / 2;
            return 1 - ElasticIn(2 - 2 * t, p) / 2;
        }
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return (1 - OutBounce(1 - 2 * t)) / 2;
            return (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value that is no enumerator, which then eases linearly. With no default
    // case, a compiler's switch warnings can point out a curve that was added without a formula.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
        case Ease::Linear:
            return "Linear";
        case Ease::InSine:
            return "InSine";
        case Ease::OutSine:
            return "OutSine";
        case Ease::InOutSine:
            return "InOutSine";
        case Ease::InQuad:
            return "InQuad";
        case Ease::OutQuad:
            return "OutQuad";
        case Ease::InOutQuad:
            return "InOutQuad";
        case Ease::InCubic:
            return "InCubic";
        case Ease::OutCubic:
            return "OutCubic";
        case Ease::InOutCubic:
            return "InOutCubic";
        case Ease::InQuart:
            return "InQuart";
        case Ease::OutQuart:
            return "OutQuart";
        case Ease::InOutQuart:
            return "InOutQuart";
        case Ease::InQuint:
            return "InQuint";
        case Ease::OutQuint:
            return "OutQuint";
        case Ease::InOutQuint:
            return "InOutQuint";
        case Ease::InExpo:
            return "InExpo";
        case Ease::OutExpo:
            return "OutExpo";
        case Ease::InOutExpo:
            return "InOutExpo";
        case Ease::InCirc:
            return "InCirc";
        case Ease::OutCirc:
            return "OutCirc";
        case Ease::InOutCirc:
            return "InOutCirc";
        case Ease::InBack:
            return "InBack";
        case Ease::OutBack:
            return "OutBack";
        case Ease::InOutBack:
            return "InOutBack";
        case Ease::InElastic:
            return "InElastic";
        case Ease::OutElastic:
            return "OutElastic";
        case Ease::InOutElastic:
            return "InOutElastic";
        case Ease::InBounce:
            return "InBounce";
        case Ease::OutBounce:
            return "OutBounce";
        case Ease::InOutBounce:
            return "InOutBounce";
    }
    return "?";
}

}  // namespace engine
