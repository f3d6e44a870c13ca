/*
 * Keeps a chain of track pieces laid end to end along a path distance, and turns such a distance
 * into a point, a direction and an up vector. Reset lays the first piece, Cover adds pieces at
 * either end by asking the RailNetwork, and Trim drops them again; Cover can grow nothing until
 * Reset has run. Queries clamp the distance, find its segment and evaluate that segment's own copy
 * of shape and placement. Neighbouring segments share a boundary, and a change to the deque also
 * raises revision_.
 */
#include "platform/physics/RailPath.h"

#include "platform/core/GameObject.h"
#include "platform/physics/RailNetwork.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cassert>

namespace cr {
namespace {

constexpr double kCoverTolerance = 1e-9; // metres of path distance

} // namespace

RailPath::Segment RailPath::MakeSegment(const RailPiece& piece, int direction, double start) {
    Segment segment;
    // Poses are computed from the copies below. The Ref serves PieceAt alone, and the raw pointer
    // tells the network which piece is being left.
    segment.piece = const_cast<RailPiece&>(piece).SelfRefAs<RailPiece>();
    segment.identity = &piece;
    segment.shape = piece.segment();
    segment.origin = piece.transform().position();
    segment.rotation = piece.transform().rotation();
    segment.direction = direction;
    segment.start = start;
    segment.length = piece.length();
    return segment;
}

// With length 20, alongPiece 5 and distance 100, direction +1 gives start 95 and direction -1
// gives start 85, as 15 metres then lie behind. A direction of zero or less counts as -1.
void RailPath::Reset(const RailPiece& piece, float alongPiece, int direction, double distance) {
    segments_.clear();
    ++revision_;
    float length = piece.length();
    float along = std::clamp(alongPiece, 0.0f, length);
    // Path distance grows along the piece (direction +1) or against it.
    double start = direction > 0 ? distance - along : distance - (length - along);
    segments_.push_back(MakeSegment(piece, direction > 0 ? +1 : -1, start));
}

double RailPath::begin() const {
    return segments_.empty() ? 0.0 : segments_.front().start;
}

double RailPath::end() const {
    return segments_.empty() ? 0.0 : segments_.back().start + segments_.back().length;
}

// When this returns false, pieces added before the track ran out stay in the path.
bool RailPath::Cover(double distance, const RailNetwork& network) {
    if (segments_.empty()) {
        return false;
    }
    // The tolerance keeps rounding in the summed lengths from demanding one more piece when the
    // distance sits right at the end.
    while (end() < distance - kCoverTolerance) {
        const Segment& last = segments_.back();
        // A piece run backwards is left at its start, where the tangent points into the piece;
        // multiplying by direction turns the heading outward. The last argument of Continue is 1
        // when leaving by the piece's end, 0 by its start.
        float exitAt = last.direction > 0 ? last.length : 0.0f;
        Vector3 point = last.origin + last.rotation * last.shape.PointAt(exitAt);
        Vector3 heading = last.rotation * last.shape.TangentAt(exitAt) * static_cast<float>(last.direction);
        RailLink link = network.Continue(point, heading, last.identity, last.direction > 0 ? 1 : 0);
        if (!link.piece) {
            return false;
        }
        segments_.push_back(MakeSegment(*link.piece, link.direction, end()));
        ++revision_;
    }
    while (begin() > distance + kCoverTolerance) {
        const Segment& first = segments_.front();
        float entryAt = first.direction > 0 ? 0.0f : first.length;
        Vector3 point = first.origin + first.rotation * first.shape.PointAt(entryAt);
        Vector3 backward = first.rotation * first.shape.TangentAt(entryAt) * static_cast<float>(-first.direction);
        RailLink link = network.Continue(point, backward, first.identity, first.direction > 0 ? 0 : 1);
        if (!link.piece) {
            return false;
        }
        // Running back into it one way means path distance grows through it the other way.
        segments_.push_front(MakeSegment(*link.piece, -link.direction, begin() - link.piece->length()));
        ++revision_;
    }
    return true;
}

void RailPath::Trim(double from, double to) {
    // The last remaining segment stays whatever the range, since Cover needs one to grow from. A
    // segment that just touches the range stays too.
    while (segments_.size() > 1 && segments_.front().start + segments_.front().length < from) {
        segments_.pop_front();
        ++revision_;
    }
    while (segments_.size() > 1 && segments_.back().start > to) {
        segments_.pop_back();
        ++revision_;
    }
}

const RailPath::Segment& RailPath::SegmentAt(double distance) const {
    assert(!segments_.empty() && "RailPath: the path is empty");
    // A shared boundary belongs to the later segment: with 0 to 10 and 10 to 30, distance 10 gives
    // the second. Distance 30 falls through to the last one.
    for (const Segment& segment : segments_) {
        if (distance < segment.start + segment.length) {
            return segment;
        }
    }
    return segments_.back();
}

float RailPath::LocalS(const Segment& segment, double distance) {
    // For a reversed segment of length 20 starting at 85, distance 90 is 5 metres in, so s is 15.
    double local = std::clamp(distance - segment.start, 0.0, static_cast<double>(segment.length));
    return static_cast<float>(segment.direction > 0 ? local : segment.length - local);
}

RailPath::Pose RailPath::PoseOf(const Segment& segment, double distance) {
    float s = LocalS(segment, distance);
    Vector3 tangent = segment.shape.TangentAt(s);
    Pose pose;
    pose.point = segment.origin + segment.rotation * segment.shape.PointAt(s);
    pose.forward = segment.rotation * tangent * static_cast<float>(segment.direction);
    // The unreversed tangent will do: flipping its sign leaves the result of UpFromTangent the
    // same.
    pose.up = segment.rotation * RailSegment::UpFromTangent(tangent);
    return pose;
}

// Also writes the clamped distance back to the caller. The path must not be empty, which callers
// check first.
const RailPath::Segment& RailPath::ClampedSegmentAt(double& distance) const {
    distance = std::clamp(distance, begin(), end());
    return SegmentAt(distance);
}

RailPath::Pose RailPath::Evaluate(double distance) const {
    if (segments_.empty()) {
        return {};
    }
    const Segment& segment = ClampedSegmentAt(distance);
    return PoseOf(segment, distance);
}

Vector3 RailPath::PointAt(double distance) const {
    if (segments_.empty()) {
        return Pose{}.point;
    }
    const Segment& segment = ClampedSegmentAt(distance);
    return segment.origin + segment.rotation * segment.shape.PointAt(LocalS(segment, distance));
}

Vector3 RailPath::ForwardAt(double distance) const {
    if (segments_.empty()) {
        return Pose{}.forward;
    }
    const Segment& segment = ClampedSegmentAt(distance);
    return segment.rotation * segment.shape.TangentAt(LocalS(segment, distance)) *
           static_cast<float>(segment.direction);
}

const RailPiece* RailPath::PieceAt(double distance) const {
    if (segments_.empty()) {
        return nullptr;
    }
    return SegmentAt(std::clamp(distance, begin(), end())).piece.Get();
}

} // namespace cr
