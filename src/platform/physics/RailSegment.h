#pragma once
#include "platform/core/Math.h"

#include <string>

namespace cr {

// The centre line of one piece of track in the piece's own frame: it starts at the origin
// heading +Z with +Y up, and is either straight or a circular arc, either of them rising at a
// constant gradient. Positions are exact (no sampling): `PointAt(s)` for s in metres along the
// centre line, 0 … length().
//
// Arcs turn right (toward +X) for a positive `turnDegrees`. A gradient is rise per metre of
// horizontal run (0.02 = 2 % up); the centre line of a graded piece is a helix or a slope, and
// its length counts the climb.
struct RailSegment {
    enum class Kind { Straight, Arc };

    Kind kind = Kind::Straight;
    float run = 10;        // straights: horizontal length, metres
    float radius = 0;      // arcs: radius of the centre line, metres
    float turnDegrees = 0; // arcs: change of heading, degrees, + to the right
    float gradient = 0;    // rise per metre of horizontal run

    static RailSegment Straight(float run, float gradient = 0);
    static RailSegment Arc(float radius, float turnDegrees, float gradient = 0);

    // Horizontal length and centre-line length, metres.
    float horizontalLength() const;
    float length() const;

    // Local point and unit tangent (direction of increasing s) at `s` metres, clamped to the piece.
    Vector3 PointAt(float s) const;
    Vector3 TangentAt(float s) const;
    // The piece's "up" at s: unit, at right angles to the tangent, in the vertical plane through it.
    Vector3 UpAt(float s) const;
    // The same "up" from the tangent at s (TangentAt(s)), for callers that have it already.
    static Vector3 UpFromTangent(const Vector3& tangent);
    // Heading (yaw about +Y, radians, + to the right) of the tangent at s.
    float HeadingAt(float s) const;
    // Distance along the centre line of the point nearest to `localPoint`.
    float Project(const Vector3& localPoint) const;

    // False, with the reason, for a shape that has no centre line (zero or negative length, an
    // arc without a radius or turn, a non-finite value).
    bool IsValid(std::string* why = nullptr) const;
};

} // namespace cr
