#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace cr {

// How a path joins its points, with the values scenes store.
enum class PathType {
    Linear = 0, // straight segments
    Curved = 1, // a smooth curve through every point (centripetal Catmull-Rom)
};

// The shape of a path tween: a line through points, measured along its arc so it can be walked at
// constant speed. Path point k (0 … segmentCount()) is where segment k starts; on a closed path
// the last one is the first point again.
class TweenPath {
public:
    // At least one point. Consecutive equal points make a segment of length 0.
    TweenPath(std::vector<Vector3> points, PathType type, bool closed);

    PathType type() const { return type_; }
    bool closed() const { return closed_; }
    int segmentCount() const { return static_cast<int>(pointDistances_.size()) - 1; }
    // Length of the whole path along the arc, in world units.
    float length() const { return pointDistances_.back(); }
    // Distance along the arc from the start to path point k (0 … segmentCount()).
    float pointDistance(int k) const { return pointDistances_[k]; }
    // Position of path point k; exactly the point given.
    Vector3 point(int k) const { return points_[k % static_cast<int>(points_.size())]; }

    // Position at `distance` along the arc, clamped to the path (wrapped around on a closed one).
    // A distance that is exactly a path point's gives that point exactly.
    Vector3 PositionAt(float distance) const;

private:
    // One row of the arc-length table: at `distance` along the arc the curve is at parameter `u`
    // of segment `segment`.
    struct Sample {
        float distance;
        int segment;
        float u;
    };

    Vector3 Evaluate(int segment, float u) const;
    void BuildTable();

    std::vector<Vector3> points_;
    PathType type_;
    bool closed_;
    // Per curved segment: the four control points and the centripetal knots t0 … t3.
    struct Span {
        Vector3 p[4];
        float t[4];
    };
    std::vector<Span> spans_;
    std::vector<Sample> table_;          // rising distance, segment and parameter
    std::vector<float> pointDistances_;  // distance of each path point, segmentCount() + 1 entries
};

} // namespace cr
