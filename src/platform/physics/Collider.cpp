/*
 * Ties a collider's life to its physics world: enabling joins, disabling or destruction leaves,
 * and changes while joined trigger a rebuild. Before joining, changes are just stored.
 */
#include "platform/physics/Collider.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace cr {

Collider::~Collider() {
    if (world_) {
        world_->Leave(*this);
    }
}

void Collider::SetIsTrigger(bool isTrigger) {
    // An unchanged flag returns early, which spares a needless rebuild.
    if (isTrigger_ == isTrigger) {
        return;
    }
    isTrigger_ = isTrigger;
    if (world_) {
        world_->Rebuild(*this);
    }
}

Rigidbody* Collider::attachedRigidbody() const {
    // Null without a record, or when the record has no body.
    return record_ && record_->body ? record_->body->rigidbody : nullptr;
}

void Collider::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::ForMember(gameObject().world())) {
        world->Join(*this);
    }
}

void Collider::OnDisable() {
    if (world_) {
        world_->Leave(*this);
    }
}

void Collider::ShapeChanged() {
    if (world_) {
        world_->Rebuild(*this);
    }
}

} // namespace cr
