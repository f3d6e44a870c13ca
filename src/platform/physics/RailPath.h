#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/physics/RailSegment.h"

#include <cstdint>
#include <deque>

namespace cr {

class RailNetwork;
class RailPiece;

// The stretch of track a consist occupies: the pieces its leading axle chose, in order, each
// with the way it is run. Path distance is a number of metres that grows toward the consist's
// front; the trailing axles follow it, so a train never splits however the junctions are set
// behind its leading axle. The path grows at the end the consist runs toward (by route choice)
// and is trimmed behind its last axle.
//
// Each piece's place is kept as it was when the path reached it, so a piece destroyed or moved
// under a train does not throw the train off.
class RailPath {
public:
    struct Pose {
        Vector3 point{0, 0, 0};   // on the centre line
        Vector3 forward{0, 0, 1}; // unit tangent toward growing path distance
        Vector3 up{0, 1, 0};      // unit, at right angles to forward
    };

    // Starts a path of one piece: path distance `distance` lies `alongPiece` metres from the
    // piece's start, and path distance grows toward the piece's end (direction +1) or start (−1).
    void Reset(const RailPiece& piece, float alongPiece, int direction, double distance);
    void Clear() {
        segments_.clear();
        ++revision_;
    }
    bool empty() const { return segments_.empty(); }

    double begin() const; // path distance of the rear end of the path
    double end() const;   // path distance of the front end

    // Grows the path by route choice until it covers `distance`. False when a track end comes
    // first: the path then ends there (a buffer stop).
    bool Cover(double distance, const RailNetwork& network);
    // Drops pieces that lie wholly outside [from, to].
    void Trim(double from, double to);

    // The centre line at a path distance (clamped to the path).
    Pose Evaluate(double distance) const;
    // Evaluate(distance).point and Evaluate(distance).forward alone, for callers that need no more.
    Vector3 PointAt(double distance) const;
    Vector3 ForwardAt(double distance) const;
    // Grows by one whenever the path's pieces change (reset, grown, trimmed, cleared): two
    // evaluations of one distance under the same revision give the same pose.
    std::uint64_t revision() const { return revision_; }
    // The piece under a path distance (null when the path is empty or the piece is gone).
    const RailPiece* PieceAt(double distance) const;
    std::size_t segmentCount() const { return segments_.size(); }

private:
    struct Segment {
        Ref<RailPiece> piece;
        const RailPiece* identity = nullptr; // compared only, never dereferenced
        RailSegment shape;
        Vector3 origin{0, 0, 0};
        Quaternion rotation{1, 0, 0, 0};
        int direction = +1;
        double start = 0; // path distance where this segment begins
        float length = 0;
    };
    static Segment MakeSegment(const RailPiece& piece, int direction, double start);
    const Segment& SegmentAt(double distance) const;
    static Pose PoseOf(const Segment& segment, double distance);
    // The segment's own arc length at a path distance inside it (clamped to it).
    static float LocalS(const Segment& segment, double distance);
    const Segment& ClampedSegmentAt(double& distance) const;

    std::deque<Segment> segments_;
    std::uint64_t revision_ = 0;
};

} // namespace cr
