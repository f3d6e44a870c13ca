/*
 * Converts math values between the game and Bullet, and turns a Bullet object back into the
 * records it stands for. OwnerOf reads the user index and pointer; the other lookups start from
 * its result or from the body in it.
 */
#include "platform/physics/PhysicsBridge.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

namespace cr::physics {

btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
// The component order differs: Bullet's identity (0, 0, 0, 1) becomes (1, 0, 0, 0) here.
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
btTransform ToBt(const Vector3& position, const Quaternion& rotation) {
    return btTransform(ToBt(rotation), ToBt(position));
}

Owner OwnerOf(const btCollisionObject& object) {
    Owner owner;
    if (object.getUserIndex() == kOwnerCollider) {
        owner.collider = static_cast<ColliderRecord*>(object.getUserPointer());
        owner.body = owner.collider->body;
    } else if (object.getUserIndex() == kOwnerBody) {
        owner.body = static_cast<BodyRecord*>(object.getUserPointer());
    }
    return owner;
}

ColliderRecord* ColliderOf(const Owner& owner, int index) {
    if (owner.collider) {
        return owner.collider;
    }
    if (!owner.body || owner.body->solids.empty()) {
        return nullptr;
    }
    // An index that names no child, such as −1, falls back to the first solid.
    if (index < 0 || index >= static_cast<int>(owner.body->solids.size())) {
        index = 0;
    }
    return owner.body->solids[static_cast<std::size_t>(index)];
}

RailConsist* ConsistOf(const BodyRecord* body) {
    if (!body) {
        return nullptr;
    }
    RailConsist* consist = body->rigidbody->consist();
    return consist && consist->isSimulated() ? consist : nullptr;
}

// The owner must have a collider or a body set; Raycast checks this before it asks.
int LayerOf(const Owner& owner) {
    return owner.collider ? owner.collider->collider->gameObject().layer()
                          : owner.body->rigidbody->gameObject().layer();
}

} // namespace cr::physics
