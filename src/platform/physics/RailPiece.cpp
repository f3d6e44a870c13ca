/*
 * Places a RailSegment in the world through its object's transform and ties its membership of the
 * PhysicsWorld to being enabled. The world pointer set in OnEnable doubles as the sign of having
 * joined: isLive and OnDisable both rely on it.
 */
#include "platform/physics/RailPiece.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace cr {

Vector3 RailPiece::PointAt(float s) const {
    const Transform& t = transform();
    return t.position() + t.rotation() * segment_.PointAt(s);
}

Vector3 RailPiece::TangentAt(float s) const {
    return transform().rotation() * segment_.TangentAt(s);
}

Vector3 RailPiece::UpAt(float s) const {
    return transform().rotation() * segment_.UpAt(s);
}

bool RailPiece::isLive() const {
    // A piece with an invalid segment never gets a world, so it is not live even while enabled.
    if (!isActiveAndEnabled() || !world_) {
        return false;
    }
    const Collider* collider = gameObject().GetComponent<Collider>();
    return !collider || collider->enabled();
}

void RailPiece::OnEnable() {
    std::string why;
    if (!segment_.IsValid(&why)) {
        Log::Warning("physics", "rail piece \"" + gameObject().name() + "\" is not track: " + why);
        return;
    }
    world_ = PhysicsWorld::ForMember(gameObject().world());
    if (world_) {
        world_->Join(*this);
    }
}

void RailPiece::OnDisable() {
    // Null when OnEnable refused the segment or found no world, so there is nothing to leave.
    if (world_) {
        world_->Leave(*this);
        world_ = nullptr;
    }
}

} // namespace cr
