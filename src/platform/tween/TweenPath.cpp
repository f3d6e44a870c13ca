#include "platform/tween/TweenPath.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cr {
namespace {

// Rows of the arc-length table per curved segment: enough that the pace along a sharply bent,
// unevenly spaced path stays within a few tenths of a percent of constant.
constexpr int kSamplesPerCurvedSegment = 64;
// Smallest knot interval, so that coincident control points do not divide by zero.
constexpr float kMinKnotStep = 1e-4f;

float KnotStep(const Vector3& a, const Vector3& b) {
    // Centripetal parametrisation: the square root of the chord length.
    return std::max(std::sqrt(glm::length(b - a)), kMinKnotStep);
}

} // namespace

TweenPath::TweenPath(std::vector<Vector3> points, PathType type, bool closed)
    : points_(std::move(points)), type_(type), closed_(closed) {
    assert(!points_.empty() && "a path needs at least one point");
    int n = static_cast<int>(points_.size());
    int segments = n < 2 ? 0 : (closed_ ? n : n - 1);
    if (type_ == PathType::Curved) {
        auto at = [&](int i) -> Vector3 {
            if (closed_) {
                return points_[(i % n + n) % n];
            }
            // Open ends continue straight on beyond the end points.
            if (i < 0) {
                return 2.0f * points_[0] - points_[1];
            }
            if (i >= n) {
                return 2.0f * points_[n - 1] - points_[n - 2];
            }
            return points_[i];
        };
        for (int s = 0; s < segments; ++s) {
            Span span;
            for (int j = 0; j < 4; ++j) {
                span.p[j] = at(s - 1 + j);
            }
            span.t[0] = 0;
            for (int j = 1; j < 4; ++j) {
                span.t[j] = span.t[j - 1] + KnotStep(span.p[j - 1], span.p[j]);
            }
            spans_.push_back(span);
        }
    }
    pointDistances_.assign(1, 0.0f);
    for (int s = 0; s < segments; ++s) {
        pointDistances_.push_back(0);
    }
    BuildTable();
}

Vector3 TweenPath::Evaluate(int segment, float u) const {
    if (type_ == PathType::Linear) {
        return glm::mix(point(segment), point(segment + 1), u);
    }
    const Span& s = spans_[segment];
    if (u <= 0) {
        return s.p[1];
    }
    if (u >= 1) {
        return s.p[2];
    }
    // Barry and Goldman's pyramid for a Catmull-Rom segment with non-uniform knots.
    const float* t = s.t;
    float x = t[1] + u * (t[2] - t[1]);
    Vector3 a1 = ((t[1] - x) * s.p[0] + (x - t[0]) * s.p[1]) / (t[1] - t[0]);
    Vector3 a2 = ((t[2] - x) * s.p[1] + (x - t[1]) * s.p[2]) / (t[2] - t[1]);
    Vector3 a3 = ((t[3] - x) * s.p[2] + (x - t[2]) * s.p[3]) / (t[3] - t[2]);
    Vector3 b1 = ((t[2] - x) * a1 + (x - t[0]) * a2) / (t[2] - t[0]);
    Vector3 b2 = ((t[3] - x) * a2 + (x - t[1]) * a3) / (t[3] - t[1]);
    return ((t[2] - x) * b1 + (x - t[1]) * b2) / (t[2] - t[1]);
}

void TweenPath::BuildTable() {
    table_.push_back({0, 0, 0});
    int steps = type_ == PathType::Linear ? 1 : kSamplesPerCurvedSegment;
    float distance = 0;
    for (int s = 0; s < segmentCount(); ++s) {
        Vector3 previous = point(s);
        for (int j = 1; j <= steps; ++j) {
            float u = static_cast<float>(j) / static_cast<float>(steps);
            Vector3 here = j == steps ? point(s + 1) : Evaluate(s, u);
            distance += glm::length(here - previous);
            previous = here;
            table_.push_back({distance, s, u});
        }
        pointDistances_[s + 1] = distance;
    }
}

Vector3 TweenPath::PositionAt(float distance) const {
    float total = length();
    if (total <= 0) {
        return point(0);
    }
    if (closed_) {
        distance = std::fmod(distance, total);
        if (distance < 0) {
            distance += total;
        }
    } else {
        distance = std::clamp(distance, 0.0f, total);
    }
    auto next = std::upper_bound(table_.begin(), table_.end(), distance,
                                 [](float d, const Sample& sample) { return d < sample.distance; });
    if (next == table_.end()) {
        return point(segmentCount());
    }
    const Sample& before = *(next - 1);
    // The row before may end the previous segment: the same place as this segment's start.
    float startU = before.segment == next->segment ? before.u : 0.0f;
    float span = next->distance - before.distance;
    float f = span > 0 ? (distance - before.distance) / span : 0.0f;
    return Evaluate(next->segment, startU + f * (next->u - startU));
}

} // namespace cr
