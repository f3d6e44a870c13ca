#pragma once
#include <cstdint>

namespace cr {

// The one seeded source of randomness of the process (PCG32). Every random choice of the game
// draws from it, so the same seed gives the same run on every platform: the generator and the
// conversions to ranges are our own, not the standard library's distributions.
class Random {
public:
    static constexpr std::uint64_t kDefaultSeed = 20261222;

    static void Seed(std::uint64_t seed);
    static std::uint64_t seed();
    // Uniform in [0, 1].
    static float value();
    // Uniform in [min, max] (floats); the order of the bounds does not matter.
    static float Range(float min, float max);
    // Uniform whole number in [min, max) — max excluded; returns min when max <= min.
    static int Range(int min, int maxExclusive);
    // The next raw 32 bits.
    static std::uint32_t NextUInt();
};

} // namespace cr
