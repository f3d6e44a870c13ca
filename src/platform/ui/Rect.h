#pragma once
#include "platform/core/Math.h"

namespace cr {

// An axis-aligned rectangle: `min` is the bottom-left corner, `max` the top-right one (y up).
struct Rect {
    Vector2 min{0, 0};
    Vector2 max{0, 0};

    Vector2 size() const { return max - min; }
    Vector2 center() const { return (min + max) * 0.5f; }
    // Edges included, so a press on the border of a control counts.
    bool Contains(Vector2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }

    friend bool operator==(const Rect&, const Rect&) = default;
};

} // namespace cr
