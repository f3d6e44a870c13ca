#pragma once
#include <vector>

namespace cr {

// One key of an EaseCurve: the curve passes through (time, value) with the given slopes
// (value per unit of time) on its left and right.
struct EaseKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

// A designer-drawn ease: keys joined by cubic Hermite pieces, evaluated over tween progress
// 0 … 1. Before the first key it holds the first value, after the last the last one. An ease
// that is to start and end on its targets has keys (0, 0) and (1, 1).
class EaseCurve {
public:
    // Keys in any order; they are sorted by time. An empty list reads as the linear ease.
    explicit EaseCurve(std::vector<EaseKey> keys);
    // Keys (0, 0) and (1, 1) with flat tangents: a smooth start and a smooth stop.
    static EaseCurve EaseInOut();

    float Evaluate(float t) const;

private:
    std::vector<EaseKey> keys_; // sorted by time
};

} // namespace cr
