#include "platform/core/Random.h"

#include <random>

#include "platform/core/Engine.h"

namespace engine {

namespace {
std::mt19937& Generator() {
    static std::mt19937 gen(Random::kDefaultSeed);
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { gen.seed(Random::kDefaultSeed); });
    }
    return gen;
}

// Rejection sampling instead of a standard distribution: the library's distributions may differ
// between implementations, and a seeded run must pick the same numbers everywhere.
uint32_t Below(uint32_t n) {
    const uint32_t limit = UINT32_MAX - UINT32_MAX % n;
    uint32_t v = 0;
    do {
        v = static_cast<uint32_t>(Generator()());
    } while (v >= limit);
    return v % n;
}
}  // namespace

void Random::InitState(uint32_t seed) { Generator().seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::value() {
    // 2^24 + 1 steps, so both ends of [0, 1] can come out and every step is an exact float.
    return static_cast<float>(Below((1u << 24) + 1u)) / static_cast<float>(1u << 24);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

}  // namespace engine
