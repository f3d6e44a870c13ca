/*
 * Keeps one generator for the whole process and turns its raw 32-bit draws into floats and ranges.
 * Since all callers share its state, an added or dropped draw shifts every later result.
 */
#include "platform/core/Random.h"

namespace cr {
namespace {
struct Pcg32 {
    std::uint64_t state = 0;
    std::uint64_t increment = 1442695040888963407ULL;
    std::uint64_t seed = Random::kDefaultSeed;

    void Seed(std::uint64_t s) {
        seed = s;
        state = 0;
        Next();
        state += s;
        Next();
    }
    std::uint32_t Next() {
        std::uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        auto xorshifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        auto rot = static_cast<std::uint32_t>(old >> 59u);
        // The mask turns a shift of 32, undefined for 32-bit values, into 0 when rot is 0.
        return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
    }
};

Pcg32& Generator() {
    static Pcg32 generator = [] {
        Pcg32 g;
        g.Seed(Random::kDefaultSeed);
        return g;
    }();
    return generator;
}
} // namespace

void Random::Seed(std::uint64_t seed) { Generator().Seed(seed); }
std::uint64_t Random::seed() { return Generator().seed; }
std::uint32_t Random::NextUInt() { return Generator().Next(); }

float Random::value() {
    // 24 random bits over 2^24 − 1, so both ends can come up.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>(0xFFFFFF);
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int maxExclusive) {
    // An empty range draws nothing, so the sequence stays where it was.
    if (maxExclusive <= min) {
        return min;
    }
    // Widened first because the difference of two ints can overflow an int.
    auto span = static_cast<std::uint32_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint32_t limit = (0xFFFFFFFFu / span) * span;
    // For a span of 10 the limit is 4294967290, so the six highest draws are thrown away.
    std::uint32_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<std::int64_t>(min) + draw % span);
}

} // namespace cr
