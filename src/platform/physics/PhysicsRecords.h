#pragma once
#include "platform/core/Math.h"

#include <cstdint>
#include <memory>
#include <vector>

// Bullet's types, declared only: the definitions stay in the physics .cpp files.
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btMotionState;
class btRigidBody;
class btTriangleMesh;

namespace cr {
class Collider;
class GameObject;
class Rigidbody;
} // namespace cr

namespace cr::physics {

struct BodyRecord;

// A world position and rotation, with the scale that came down the hierarchy.
struct Pose {
    Vector3 position{0, 0, 0};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1, 1, 1};
};

// One collider while it is in a physics world. Owned by the world; the collider points back to it.
struct ColliderRecord {
    ColliderRecord();
    ~ColliderRecord();

    Collider* collider = nullptr;
    GameObject* gameObject = nullptr; // the collider's own object, read every step
    std::uint64_t syncedRevision = 0; // the Transform's world revision when `synced` was last checked
    int syncedLayer = 0;
    std::uint32_t id = 0;       // join serial: pair keys and event order
    BodyRecord* body = nullptr; // the body it moves with, or null when static
    bool trigger = false;
    bool rail = false;   // a rail piece's own collider: the track, never an obstacle
    bool inert = false;  // takes no part (a mesh on a moving body, an empty mesh)
    int childIndex = -1; // index in the body's compound, or −1 with an object of its own
    std::unique_ptr<btTriangleMesh> triangles;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object; // static colliders and triggers: their own object
    Vector3 centerOffset{0, 0, 0};             // the shape's centre in its object's axes, scaled, metres
    Pose synced;                               // the object's pose last pushed to Bullet
};

// One Rigidbody while it is in a physics world. Its solid colliders form one compound shape.
struct BodyRecord {
    BodyRecord();
    ~BodyRecord();

    Rigidbody* rigidbody = nullptr;
    std::uint32_t id = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btMotionState> motion;
    std::unique_ptr<btRigidBody> object;
    std::vector<ColliderRecord*> solids;   // compound children, by child index
    std::vector<ColliderRecord*> triggers; // trigger colliders that move with it
    bool kinematic = false;                // kinematic in Bullet (own flag, or attached to a consist)
    Pose written;                          // the pose last written to (or read from) the Transform
    Vector3 stepVelocity{0, 0, 0};         // velocity when the step began, for collision reports
};

// World pose of an object, walking its parents once.
Pose WorldPoseOf(const GameObject& object);

} // namespace cr::physics
