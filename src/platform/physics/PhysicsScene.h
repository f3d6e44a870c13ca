#pragma once
#include "platform/core/Math.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsRecords.h"
#include "platform/physics/Raycast.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class btBroadphaseInterface;
struct btCollisionAlgorithmCreateFunc;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;

namespace cr::physics {

class ContactTracker;
class PairFilter;

// The Bullet side of a physics world: the dynamics world, the shapes and objects of colliders
// and bodies, the step, the contact scan and ray casts (the RailSolver works on its world too).
// The records themselves are owned by the PhysicsWorld; this class builds and removes their
// Bullet objects.
//
// Pairs that Bullet considers (everything else is filtered out before the narrow phase):
// colliders on layers that meet, not of the same body or consist, at least one of them moving
// with a body, and either a trigger among them or a free body among them. A consist's own
// contacts with static and kinematic solids are found by the RailSolver (Bullet skips those).
class PhysicsScene {
public:
    PhysicsScene();
    ~PhysicsScene();
    PhysicsScene(const PhysicsScene&) = delete;
    PhysicsScene& operator=(const PhysicsScene&) = delete;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);
    void SetLayersMeet(int a, int b, bool meet);
    bool LayersMeet(int a, int b) const { return (layerMasks_[a & 31] >> (b & 31)) & 1u; }

    // Builds the shape of a collider (scaled by its object) and, unless it is a solid of a body,
    // its own object in the world. A solid of a body is built here and joins by RebuildBody.
    void BuildCollider(ColliderRecord& record);
    // Removes the collider's own object from the world and frees its shape.
    void RemoveCollider(ColliderRecord& record);
    // (Re)creates the body's compound from its solids and its Bullet body, keeping its motion.
    void RebuildBody(BodyRecord& record);
    void RemoveBody(BodyRecord& record);

    // Step parts, in the order PhysicsWorld::Step calls them (the rail solver moves the consists
    // between PrepareBodies and SyncColliders).
    void PrepareBodies(const std::vector<BodyRecord*>& bodies, float seconds);
    void SyncColliders(const std::vector<ColliderRecord*>& colliders);
    void SyncKinematicBodies(const std::vector<BodyRecord*>& bodies, float seconds);
    void Simulate(float seconds);
    void WriteBackBodies(const std::vector<BodyRecord*>& bodies);
    void ScanContacts(ContactTracker& contacts);

    // Puts a body's Bullet object where its Transform now is (a kinematic body's target);
    // `teleport` skips the sweep, so the move gives it no velocity.
    void SetBodyPose(BodyRecord& record, const Pose& pose, bool teleport);

    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                      QueryTriggers triggers) const;

private:
    friend class PairFilter;
    friend class RailSolver;

    bool ShouldMeet(const btCollisionObject& a, const btCollisionObject& b) const;
    void AddObject(btCollisionObject& object, bool body);

    std::unique_ptr<btCollisionConfiguration> configuration_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btBroadphaseInterface> broadphase_;
    std::unique_ptr<btConstraintSolver> solver_;
    std::unique_ptr<PairFilter> filter_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> sphereBox_;
    std::unique_ptr<btCollisionAlgorithmCreateFunc> boxSphere_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::array<std::uint32_t, 32> layerMasks_{};

    // The touching points of one collider pair within one manifold, kept between steps so that
    // scanning the contacts allocates nothing once the level has run a while.
    struct ContactGroup {
        ColliderRecord* a = nullptr;
        ColliderRecord* b = nullptr;
        std::vector<RawContact> points;
    };
    std::vector<ContactGroup> groups_;

    // SyncColliders' first look at each collider with an object of its own, side by side in
    // memory: its object and the revision and layer last seen. Made anew after any collider was
    // built or removed.
    struct Watch {
        const GameObject* object = nullptr;
        ColliderRecord* record = nullptr;
        std::uint64_t revision = 0;
        int layer = 0;
    };
    std::vector<Watch> watches_;
    bool watchesKnown_ = false;
};

} // namespace cr::physics
