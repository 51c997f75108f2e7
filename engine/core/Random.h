#pragma once
// One seedable generator. Integers come from [a, b) (upper bound excluded), floats from [a, b].
#include <cstdint>

namespace engine {

class Random {
  public:
    static void Seed(uint64_t seed);
    static int Range(int minInclusive, int maxExclusive);        // a when b <= a
    static float Range(float minInclusive, float maxInclusive);  // both ends can come out
    static float Value();                                        // [0, 1]
};

// 2D gradient noise with values in [0, 1]; the same point always gives the same value.
float PerlinNoise(float x, float y);

}  // namespace engine
