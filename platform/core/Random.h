#pragma once
// The engine's uniform integer source. One shared generator, seedable so that a run (and a
// test) can be repeated exactly; every engine reset reseeds it with the default seed.
#include <cstdint>

namespace engine {

class Random {
public:
    static constexpr uint32_t kDefaultSeed = 5489u;

    static void InitState(uint32_t seed);
    // An integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A float in [0, 1], both ends included.
    static float value();
    // A float in [min, max] (either order).
    static float Range(float min, float max);
};

}  // namespace engine
