#pragma once
#include <cstdint>

// The three thresholds of one reward, one per star: half the maximum and 85 % of it, each
// rounded up to a whole number, and the maximum itself.
struct StarThresholds {
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
};

// Derives the thresholds of `maximum` (coins or XP for three stars). The products are taken in
// single precision and then rounded up; for maxima up to 100000 that equals exact decimal
// arithmetic (1000 → 500, 850, 1000; 15 → 8, 13, 15; 0 → 0, 0, 0).
StarThresholds ThresholdsForMaximum(std::int32_t maximum);
