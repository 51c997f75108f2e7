#pragma once
// One seedable generator (mt19937_64), mapped to ranges by our own code so that a seed gives the
// same draws with every standard library. Integers come from [a, b) (a included, b excluded),
// floats from [a, b] (both ends included); the ends may come in either order.
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    // a included, b excluded: [a, b) when a < b, (b, a] when b < a (Range(5, 2) is 5, 4 or 3);
    // a when they are equal.
    static int Range(int a, int b);
    // Between a and b, both ends included, in either order; a when they are equal.
    static float Range(float a, float b);
    static float Value();  // [0, 1]
    // A whole number in [0, n), every one equally likely (0 when n <= 1).
    static uint64_t Below(uint64_t n);
};

// 2D gradient noise with values in [0, 1]; the same point always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace engine
