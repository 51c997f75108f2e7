#include "engine/core/Random.h"

#include <array>
#include <cmath>
#include <mutex>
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

int Random::Range(int a, int b) {
    if (b <= a) return a;
    std::uniform_int_distribution<int> d(a, b - 1);
    return d(Gen());
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    // 2^24 evenly spaced steps including both ends.
    const uint64_t steps = 1u << 24;
    std::uniform_int_distribution<uint64_t> d(0, steps);
    const double t = static_cast<double>(d(Gen())) / static_cast<double>(steps);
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
