#pragma once
#include "platform/core/Math.h"

// Bullet's types, declared only: their definitions stay in the physics .cpp files.
class btCollisionObject;
class btQuaternion;
class btTransform;
class btVector3;

namespace cr {
class RailConsist;
} // namespace cr

namespace cr::physics {

struct BodyRecord;
struct ColliderRecord;

// The two ways a Bullet object belongs to the physics world: a collider's own object (static
// colliders and triggers), or a body's object (its compound of solid colliders). Marked in the
// object's user index; the user pointer is the record.
inline constexpr int kOwnerCollider = 1;
inline constexpr int kOwnerBody = 2;

struct Owner {
    ColliderRecord* collider = nullptr; // set for a collider's own object
    BodyRecord* body = nullptr;         // the body it moves with (or the body itself)
};

Owner OwnerOf(const btCollisionObject& object);
// The collider of `owner` that a contact or ray hit: the compound child `index` of a body.
ColliderRecord* ColliderOf(const Owner& owner, int index);
// The consist a body is attached to while that consist runs, or null.
RailConsist* ConsistOf(const BodyRecord* body);
// The layer that decides what the object meets: its collider's object's, or its body's.
int LayerOf(const Owner& owner);

btVector3 ToBt(const Vector3& v);
btQuaternion ToBt(const Quaternion& q);
btTransform ToBt(const Vector3& position, const Quaternion& rotation);
Vector3 FromBt(const btVector3& v);
Quaternion FromBt(const btQuaternion& q);

} // namespace cr::physics
