#include "state/StarThresholds.h"

#include <cmath>

StarThresholds ThresholdsForMaximum(std::int32_t maximum) {
    const float m = static_cast<float>(maximum);
    // The products of a 32-bit maximum stay within its range, so the casts back are exact.
    return StarThresholds{
        static_cast<std::int32_t>(std::ceil(m * 0.5f)),
        static_cast<std::int32_t>(std::ceil(m * 0.85f)),
        maximum,
    };
}
