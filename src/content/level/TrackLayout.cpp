/*
 * Measures runs along the rails and looks up parts of a level's track. Run lengths are summed from
 * the segments on each call, so no stored total can go stale. Lookups by name give the first
 * match, or null, as a pointer into the layout's own vectors.
 */
#include "content/level/TrackLayout.h"

#include <cmath>

namespace cr {

namespace {
constexpr float kDegreesToRadians = 3.14159265358979f / 180.0f;
} // namespace

float TrackSegment::TrackLength() const {
    if (kind == SegmentKind::Straight) {
        return length;
    }
    const float slope = gradient / 100.0f;
    // Radius 100, angle 90 and gradient 10 give 157.08 m in plan, times sqrt(1.01), about 157.86
    // m.
    return radius * angle * kDegreesToRadians * std::sqrt(1.0f + slope * slope);
}

float TrackRun::TrackLength() const {
    return DistanceToSegment(segments.size());
}

float TrackRun::DistanceToSegment(std::size_t index) const {
    float distance = 0.0f;
    // An index beyond the last segment yields the whole run's length.
    for (std::size_t i = 0; i < index && i < segments.size(); ++i) {
        distance += segments[i].TrackLength();
    }
    return distance;
}

const TrackRun* TrackLayout::FindRun(const std::string& name) const {
    for (const TrackRun& run : runs) {
        if (run.name == name) {
            return &run;
        }
    }
    return nullptr;
}

const JunctionDefinition* TrackLayout::FindJunction(const std::string& name) const {
    for (const JunctionDefinition& junction : junctions) {
        if (junction.name == name) {
            return &junction;
        }
    }
    return nullptr;
}

bool TrackLayout::PieceLiveAtStart(const std::string& run, std::int32_t piece) const {
    for (const JunctionDefinition& junction : junctions) {
        const PieceGroup& branch = junction.branch;
        // The end is exclusive: firstPiece 0 with count 3 covers pieces 0, 1 and 2.
        if (branch.run == run && piece >= branch.firstPiece && piece < branch.firstPiece + branch.count) {
            return false;
        }
    }
    return true;
}

} // namespace cr
