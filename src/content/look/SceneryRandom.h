#pragma once
#include <cstdint>
#include <string>

namespace cr {

// The scenery's own random numbers (PCG32, the XSH RR variant): seeded per level, so the same
// level is dressed the same on every platform, and apart from the game's shared Random, so that
// dressing a level never changes the game's own draws.
class SceneryRandom {
public:
    explicit SceneryRandom(std::uint64_t seed) {
        Next();
        state_ += seed;
        Next();
    }

    std::uint32_t Next() {
        const std::uint64_t old = state_;
        state_ = old * 6364136223846793005ULL + kIncrement;
        const auto shifted = static_cast<std::uint32_t>(((old >> 18u) ^ old) >> 27u);
        const auto rotation = static_cast<std::uint32_t>(old >> 59u);
        return (shifted >> rotation) | (shifted << ((32u - rotation) & 31u));
    }
    // Uniform in [0, 1).
    float Value() { return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f); }
    // Uniform in [min, max).
    float Range(float min, float max) { return min + (max - min) * Value(); }

    // A hash of `text` that is the same on every platform (FNV-1a, 32 bits).
    static std::uint32_t Hash(const std::string& text) {
        std::uint32_t hash = 2166136261u;
        for (const char c : text) {
            hash = (hash ^ static_cast<std::uint8_t>(c)) * 16777619u;
        }
        return hash;
    }

private:
    static constexpr std::uint64_t kIncrement = 1442695040888963407ULL;
    std::uint64_t state_ = 0;
};

} // namespace cr
