/*
 * Computes the geometry of a straight or an arc in closed form, in the piece's own frame.
 * Distances along the centre line are divided by the slope factor, the square root of 1 +
 * gradient², to get horizontal distance, on which the plan shape is worked out; Project goes the
 * other way. The methods do not validate their input, so IsValid should pass first: an arc of zero
 * radius would divide by zero.
 */
#include "platform/physics/RailSegment.h"

#include <algorithm>
#include <cmath>

namespace cr {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDegToRad = kPi / 180.0;

bool Finite(float value) {
    return std::isfinite(value);
}

} // namespace

RailSegment RailSegment::Straight(float run, float gradient) {
    RailSegment segment;
    segment.kind = Kind::Straight;
    segment.run = run;
    segment.gradient = gradient;
    return segment;
}

RailSegment RailSegment::Arc(float radius, float turnDegrees, float gradient) {
    RailSegment segment;
    segment.kind = Kind::Arc;
    segment.radius = radius;
    segment.turnDegrees = turnDegrees;
    segment.gradient = gradient;
    return segment;
}

float RailSegment::horizontalLength() const {
    if (kind == Kind::Straight) {
        return run;
    }
    // Radius 100 and 90 degrees, either way, give about 157.08 metres.
    return static_cast<float>(radius * std::fabs(turnDegrees * kDegToRad));
}

float RailSegment::length() const {
    // A run of 100 at gradient 0.75 climbs 75 and is 125 metres long.
    return static_cast<float>(horizontalLength() * std::sqrt(1.0 + double(gradient) * gradient));
}

Vector3 RailSegment::PointAt(float s) const {
    double slope = std::sqrt(1.0 + double(gradient) * gradient);
    // With that gradient, s = 125 gives a slope factor of 1.25 and h = 100, hence y = 75.
    double h = std::clamp(double(s), 0.0, double(length())) / slope; // horizontal distance
    double y = gradient * h;
    if (kind == Kind::Straight) {
        return {0.0f, static_cast<float>(y), static_cast<float>(h)};
    }
    double side = turnDegrees >= 0 ? 1.0 : -1.0;
    // The angle swept is unsigned; side mirrors x alone, so left and right arcs share the same z.
    double phi = h / radius;
    return {static_cast<float>(side * radius * (1.0 - std::cos(phi))), static_cast<float>(y),
            static_cast<float>(radius * std::sin(phi))};
}

Vector3 RailSegment::TangentAt(float s) const {
    double slope = std::sqrt(1.0 + double(gradient) * gradient);
    if (kind == Kind::Straight) {
        return {0.0f, static_cast<float>(gradient / slope), static_cast<float>(1.0 / slope)};
    }
    double phi = HeadingAt(s);
    // Dividing by the slope factor makes the vector unit length. The signed heading already sends
    // x the right way for left turns.
    return {static_cast<float>(std::sin(phi) / slope), static_cast<float>(gradient / slope),
            static_cast<float>(std::cos(phi) / slope)};
}

Vector3 RailSegment::UpAt(float s) const {
    return UpFromTangent(TangentAt(s));
}

Vector3 RailSegment::UpFromTangent(const Vector3& t) {
    // The vertical, less its share along the tangent.
    Vector3 up = Vector3(0, 1, 0) - t * t.y;
    // A vertical tangent would leave a zero vector here; a finite gradient keeps a horizontal
    // part.
    return glm::normalize(up);
}

float RailSegment::HeadingAt(float s) const {
    if (kind == Kind::Straight) {
        return 0;
    }
    double slope = std::sqrt(1.0 + double(gradient) * gradient);
    double h = std::clamp(double(s), 0.0, double(length())) / slope;
    double side = turnDegrees >= 0 ? 1.0 : -1.0;
    // Not wrapped: a full right turn ends at 2π, not 0.
    return static_cast<float>(side * h / radius);
}

// Works in plan: the height of localPoint is not read.
float RailSegment::Project(const Vector3& localPoint) const {
    double slope = std::sqrt(1.0 + double(gradient) * gradient);
    double run = horizontalLength();
    double h;
    if (kind == Kind::Straight) {
        h = std::clamp(double(localPoint.z), 0.0, run);
    } else {
        double side = turnDegrees >= 0 ? 1.0 : -1.0;
        // Angle swept from the start, seen from the arc's centre at (side × radius, 0, 0).
        double dx = localPoint.x - side * radius;
        double dz = localPoint.z;
        // Multiplying by -side mirrors left arcs onto right ones, so the angle is 0 at the start.
        // For a right arc of radius 100, the point (100, 0, 100) has dx 0 and dz 100, giving 90
        // degrees.
        double phi = std::atan2(dz, -side * dx);
        double sweep = std::fabs(turnDegrees * kDegToRad);
        if (phi < 0 || phi > sweep) {
            // Outside the arc: the nearer end.
            double toStart = std::hypot(localPoint.x, localPoint.z);
            Vector3 end = PointAt(length());
            double toEnd = std::hypot(localPoint.x - end.x, localPoint.z - end.z);
            phi = toStart <= toEnd ? 0.0 : sweep;
        }
        h = phi * radius;
    }
    return static_cast<float>(h * slope);
}

bool RailSegment::IsValid(std::string* why) const {
    auto fail = [&](const char* reason) {
        if (why) {
            *why = reason;
        }
        return false;
    };
    // This has to come first: comparisons with NaN are false, so the range tests below would let
    // it through. Fields the kind does not use are checked as well.
    if (!Finite(run) || !Finite(radius) || !Finite(turnDegrees) || !Finite(gradient)) {
        return fail("a value is not a finite number");
    }
    if (kind == Kind::Straight && run <= 0) {
        return fail("a straight needs a positive length");
    }
    if (kind == Kind::Arc && radius <= 0) {
        return fail("an arc needs a positive radius");
    }
    if (kind == Kind::Arc && (turnDegrees == 0 || std::fabs(turnDegrees) > 360)) {
        return fail("an arc turns by more than 0 and at most 360 degrees");
    }
    return true;
}

} // namespace cr
