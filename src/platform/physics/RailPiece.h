#pragma once
#include "platform/core/Component.h"
#include "platform/physics/RailSegment.h"

namespace cr {

class PhysicsWorld;

// A piece of track: a RailSegment placed by its object's Transform (position and rotation; the
// object's scale is not applied). Put the piece in place before it is enabled: it joins the
// track network in OnEnable, reading where its ends are, and leaves in OnDisable.
//
// A piece is live while it is enabled on an active object and its collider (the object's first
// Collider, when it has one) is enabled: trains continue only onto live pieces, so enabling and
// disabling piece colliders is how junctions switch. Pieces join where their ends meet within
// 1 cm with tangents aligned (within 3°, so a change of gradient of up to 5 % still joins).
class RailPiece : public Component {
public:
    static constexpr float kJoinDistance = 0.01f; // metres
    static constexpr float kJoinAngleDegrees = 3;

    RailPiece() = default;
    explicit RailPiece(const RailSegment& segment) : segment_(segment) {}

    const RailSegment& segment() const { return segment_; }
    float length() const { return segment_.length(); }

    // World centre line at s metres from the start end (clamped): point, unit tangent toward the
    // end, and unit up.
    Vector3 PointAt(float s) const;
    Vector3 TangentAt(float s) const;
    Vector3 UpAt(float s) const;

    bool isLive() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    RailSegment segment_;
    PhysicsWorld* world_ = nullptr; // the world whose network it joined, or null
};

} // namespace cr
