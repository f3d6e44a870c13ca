/*
 * Evaluates an ease from keys sorted once at construction: Evaluate settles the ends first, then
 * blends the two keys around t.
 */
#include "platform/tween/EaseCurve.h"

#include <algorithm>

namespace cr {

EaseCurve::EaseCurve(std::vector<EaseKey> keys) : keys_(std::move(keys)) {
    // Stable, so keys sharing a time keep their given order, which decides the values on either
    // side of a jump.
    std::stable_sort(keys_.begin(), keys_.end(), [](const EaseKey& a, const EaseKey& b) { return a.time < b.time; });
}

EaseCurve EaseCurve::EaseInOut() { return EaseCurve({{0, 0, 0, 0}, {1, 1, 0, 0}}); }

float EaseCurve::Evaluate(float t) const {
    if (keys_.empty()) {
        return t;
    }
    if (t <= keys_.front().time) {
        return keys_.front().value;
    }
    if (t >= keys_.back().time) {
        return keys_.back().value;
    }
    // The end checks above leave t strictly inside the keys, so right is neither the first key nor
    // the end, and right - 1 is valid.
    auto right = std::upper_bound(keys_.begin(), keys_.end(), t,
                                  [](float time, const EaseKey& key) { return time < key.time; });
    const EaseKey& b = *right;
    const EaseKey& a = *(right - 1);
    float span = b.time - a.time;
    if (span <= 0) {
        return b.value;
    }
    // Cubic Hermite on the unit interval; tangents are per unit of time, hence the span.
    float u = (t - a.time) / span;
    float u2 = u * u;
    float u3 = u2 * u;
    float h00 = 2 * u3 - 3 * u2 + 1;
    float h10 = u3 - 2 * u2 + u;
    float h01 = -2 * u3 + 3 * u2;
    float h11 = u3 - u2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace cr
