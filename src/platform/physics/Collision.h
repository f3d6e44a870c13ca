#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace cr {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// One point where two solid colliders touch, as the receiving side sees it.
struct ContactPoint {
    Vector3 point{0, 0, 0};  // world position, midway between the two surfaces
    Vector3 normal{0, 1, 0}; // unit, from the other collider toward this one
    float separation = 0;    // metres between the surfaces; negative while they overlap
    Collider* thisCollider = nullptr;
    Collider* otherCollider = nullptr;
};

// What OnCollisionEnter receives: the other side of a new contact. Valid only during the call;
// keep Refs (collider->SelfRef()) to hold on to anything.
struct Collision {
    Collider* collider = nullptr;       // the other object's collider
    Rigidbody* rigidbody = nullptr;     // the body it moves with, or null when it is static
    std::vector<ContactPoint> contacts; // at least one
    Vector3 relativeVelocity{0, 0, 0};  // this side's velocity minus the other's, m/s, at the contact

    GameObject& gameObject() const; // the other collider's object
    Transform& transform() const;
};

} // namespace cr
