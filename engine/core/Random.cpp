#include "engine/core/Random.h"

#include <array>
#include <cmath>
#include <random>

namespace engine {
namespace {
std::mt19937_64& Gen() {
    static std::mt19937_64 g(20261223u);
    return g;
}
}  // namespace

void Random::Seed(uint64_t seed) {
    Gen().seed(seed);
}

// Draws are mapped from the generator's 64-bit output by our own code, not by the standard
// library's distributions (whose mappings differ between libraries), so a seed replays the same
// on every platform. mt19937_64's own output is fixed by the C++ standard.
uint64_t Random::Below(uint64_t n) {
    if (n <= 1) return 0;
    // Rejection keeps every residue equally likely: drop the top partial block of outputs.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % n;
    uint64_t x;
    do x = Gen()();
    while (x >= limit);
    return x % n;
}

int Random::Range(int a, int b) {
    if (a == b) return a;
    const int64_t span = static_cast<int64_t>(b) - a;  // never overflows in 64 bits
    const uint64_t k = Below(static_cast<uint64_t>(span < 0 ? -span : span));
    // a included, b excluded, whichever end is larger.
    return static_cast<int>(span > 0 ? a + static_cast<int64_t>(k) : a - static_cast<int64_t>(k));
}

float Random::Range(float a, float b) {
    if (a == b) return a;
    // 2^24 + 1 evenly spaced steps from a to b, both ends included, whichever end is larger.
    constexpr uint64_t kSteps = uint64_t{1} << 24;
    const double t = static_cast<double>(Below(kSteps + 1)) / static_cast<double>(kSteps);
    return static_cast<float>(a + (static_cast<double>(b) - a) * t);
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

namespace {
const std::array<int, 512>& Perm() {
    static const std::array<int, 512> p = [] {
        std::array<int, 256> base{};
        for (int i = 0; i < 256; ++i) base[i] = i;
        // A fixed shuffle so the noise field never changes between runs or builds.
        uint32_t s = 1013904223u;
        for (int i = 255; i > 0; --i) {
            s = s * 1664525u + 1013904223u;
            std::swap(base[i], base[s % static_cast<uint32_t>(i + 1)]);
        }
        std::array<int, 512> out{};
        for (int i = 0; i < 512; ++i) out[i] = base[i & 255];
        return out;
    }();
    return p;
}
float Fade(float t) {
    return t * t * t * (t * (t * 6 - 15) + 10);
}
float Grad(int h, float x, float y) {
    switch (h & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}
}  // namespace

float PerlinNoise(float x, float y) {
    const auto& p = Perm();
    const float fx = std::floor(x), fy = std::floor(y);
    const int xi = static_cast<int>(fx) & 255, yi = static_cast<int>(fy) & 255;
    const float xf = x - fx, yf = y - fy;
    const float u = Fade(xf), v = Fade(yf);
    const int aa = p[p[xi] + yi], ab = p[p[xi] + yi + 1], ba = p[p[xi + 1] + yi], bb = p[p[xi + 1] + yi + 1];
    const float x1 = std::lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), u);
    const float x2 = std::lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), u);
    const float n = std::lerp(x1, x2, v);  // about [-1, 1]
    const float r = (n + 1.0f) * 0.5f;
    return r < 0 ? 0 : (r > 1 ? 1 : r);
}

}  // namespace engine
