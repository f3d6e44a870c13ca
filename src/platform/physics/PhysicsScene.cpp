/*
 * Mirrors colliders and rigid bodies into a Bullet world, steps it and carries the results back.
 * BuildCollider gives static colliders and triggers an object of their own, while RebuildBody
 * gathers a body's solids into one compound. PrepareBodies, SyncColliders and SyncKinematicBodies
 * push game state in before Simulate; WriteBackBodies and ScanContacts read poses, velocities and
 * contacts after it. The records keep the last pose exchanged, which is how a move by game code is
 * told from one by the simulation. ShouldMeet rules on pairs for both the broadphase and the
 * contact scan.
 */
#include "platform/physics/PhysicsScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsBridge.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"

#include <BulletCollision/CollisionDispatch/btSphereBoxCollisionAlgorithm.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace cr::physics {
namespace {

constexpr float kMaxRayLength = 100000; // metres: "unlimited" rays end here

// The comparison is exact, with no tolerance, so both poses must come from the same calculation
// (WorldPoseOf) for an unmoved object to compare equal. Scale is left out: it is built into the
// shape, not into Bullet's transform.
bool SamePose(const Pose& a, const Pose& b) {
    return a.position == b.position && a.rotation == b.rotation;
}

// A kinematic body's target, handed to Bullet at the start of each step.
class TargetMotionState : public btMotionState {
public:
    explicit TargetMotionState(const btTransform& start) : transform_(start) {}
    void getWorldTransform(btTransform& worldTrans) const override { worldTrans = transform_; }
    void setWorldTransform(const btTransform& worldTrans) override { transform_ = worldTrans; }

private:
    // SetBodyPose writes this target; Bullet reads it when saveKinematicState runs.
    btTransform transform_;
};

// Shape of a collider at its object's scale; null when it has none to give.
std::unique_ptr<btCollisionShape> MakeShape(const ColliderShape& shape, const Vector3& scale,
                                            std::unique_ptr<btTriangleMesh>& triangles) {
    // Primitives take the absolute scale, as a mirrored object has the same extents. The mesh case
    // uses the signed scale instead, so that its triangles really are mirrored.
    Vector3 s = glm::abs(scale);
    // Raises a zero or tiny dimension to 0.0001, so that Bullet does not get a flat box or a
    // sphere without radius.
    auto positive = [](float value) { return std::max(value, 1e-4f); };
    switch (shape.kind) {
    case ColliderShape::Kind::Box: {
        // Bullet wants half extents: size (2, 1, 4) at scale (1, 1, −0.5) gives (1, 0.5, 1).
        Vector3 half = s * shape.size * 0.5f;
        return std::make_unique<btBoxShape>(btVector3(positive(half.x), positive(half.y), positive(half.z)));
    }
    case ColliderShape::Kind::Sphere:
        // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2, 3)
        // becomes 1.5.
        return std::make_unique<btSphereShape>(positive(shape.radius * std::max({s.x, s.y, s.z})));
    case ColliderShape::Kind::Capsule: {
        int axis = std::clamp(shape.axis, 0, 2);
        // The radius follows the larger scale of the two axes across the capsule; the scale along
        // its axis affects the length alone.
        float across = axis == 0 ? std::max(s.y, s.z) : axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y);
        float radius = positive(shape.radius * across);
        // Bullet's height is the straight part between the two cap centres, whereas ours runs from
        // tip to tip. Height 2 with radius 0.5 at scale 1 leaves 1. A capsule shorter than its two
        // caps gets 0 and is in effect a sphere.
        float straight = std::max(0.0f, shape.height * s[axis] - 2 * radius);
        if (axis == 0) {
            return std::make_unique<btCapsuleShapeX>(radius, straight);
        }
        if (axis == 2) {
            return std::make_unique<btCapsuleShapeZ>(radius, straight);
        }
        return std::make_unique<btCapsuleShape>(radius, straight);
    }
    case ColliderShape::Kind::Mesh: {
        if (!shape.mesh || shape.mesh->triangleCount() == 0) {
            return nullptr;
        }
        triangles = std::make_unique<btTriangleMesh>(true, false);
        const TriangleMesh& mesh = *shape.mesh;
        // Indices left over after the last full triple are ignored: 7 indices give two triangles,
        // at t = 0 and t = 3.
        for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
            // A triangle that names a missing vertex is dropped and the rest of the mesh is kept.
            if (i0 >= mesh.vertices.size() || i1 >= mesh.vertices.size() || i2 >= mesh.vertices.size()) {
                continue;
            }
            triangles->addTriangle(ToBt(mesh.vertices[i0] * scale), ToBt(mesh.vertices[i1] * scale),
                                   ToBt(mesh.vertices[i2] * scale), false);
        }
        // If no triangle survived the index check, the mesh counts as empty, and the caller marks
        // the collider inert.
        if (triangles->getNumTriangles() == 0) {
            triangles.reset();
            return nullptr;
        }
        // The shape refers to the triangle mesh rather than copying it, which is why the triangles
        // go back to the caller through the reference: they must outlive the shape.
        auto meshShape = std::make_unique<btBvhTriangleMeshShape>(triangles.get(), true);
        meshShape->setMargin(0.01f);
        return meshShape;
    }
    }
    return nullptr;
}

// The broadphase of a level: moving bodies look for new neighbours once a step, all together,
// tree against tree, rather than each on its own the moment it moves (a train's bodies move
// every step).
std::unique_ptr<btBroadphaseInterface> MakeBroadphase() {
    auto broadphase = std::make_unique<btDbvtBroadphase>();
    broadphase->m_deferedcollide = true;
    return broadphase;
}

// The dynamics world of a level, with the per-step passes that walk every object narrowed to
// what can take part in them. Most objects of a level are static colliders (scenery, zones),
// which never wake: the bounding boxes are refreshed for the others only, in the world's own
// order (the broadphase tree grows the same way), and a step with no free body and no joint
// skips the island and constraint passes, which have nothing to do then.
class SceneDynamicsWorld : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

    void addCollisionObject(btCollisionObject* object, int group, int mask) override {
        btDiscreteDynamicsWorld::addCollisionObject(object, group, mask);
        // Bullet's addRigidBody ends in this virtual call too, so bodies also mark the lists
        // stale. Its removeRigidBody does not pass through the virtual removeCollisionObject,
        // hence the separate override below.
        movingKnown_ = false;
    }
    void removeCollisionObject(btCollisionObject* object) override {
        btDiscreteDynamicsWorld::removeCollisionObject(object);
        movingKnown_ = false;
    }
    void removeRigidBody(btRigidBody* body) override {
        btDiscreteDynamicsWorld::removeRigidBody(body);
        movingKnown_ = false;
    }

    void updateAabbs() override {
        if (m_forceUpdateAllAabbs) {
            btDiscreteDynamicsWorld::updateAabbs();
            return;
        }
        KnowMoving();
        for (btCollisionObject* object : moving_) {
            // The list holds whatever could move; a free body that has fallen asleep stays listed
            // and is skipped here until it wakes.
            if (object->isActive()) {
                updateSingleAabb(object);
            }
        }
    }

    // This is where Bullet works out a kinematic body's velocity, from its previous interpolation
    // transform to the target in its motion state.
    void saveKinematicState(btScalar timeStep) override {
        KnowMoving();
        for (btRigidBody* body : kinematic_) {
            if (body->getActivationState() != ISLAND_SLEEPING) {
                body->saveKinematicState(timeStep);
            }
        }
    }

    void calculateSimulationIslands() override {
        if (!NothingToSolve()) {
            btDiscreteDynamicsWorld::calculateSimulationIslands();
        }
    }

    void solveConstraints(btContactSolverInfo& solverInfo) override {
        if (!NothingToSolve()) {
            btDiscreteDynamicsWorld::solveConstraints(solverInfo);
        }
    }

private:
    // No free body and no joint: islands join free bodies only, and nothing can be pushed.
    bool NothingToSolve() const {
        // Joints and predictive contacts need the solver whatever the bodies are, so either one
        // rules out the shortcut.
        if (m_constraints.size() != 0 || m_predictiveManifolds.size() != 0) {
            return false;
        }
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            if (!m_nonStaticRigidBodies[i]->isKinematicObject()) {
                return false;
            }
        }
        return true;
    }

    // Static colliders sleep from the start and are never woken (nothing pushes them); every
    // other object (bodies, kinematic ones included, and triggers that move with bodies) is
    // listed, in the world's order.
    void KnowMoving() {
        if (movingKnown_) {
            return;
        }
        moving_.clear();
        kinematic_.clear();
        for (int i = 0; i < m_collisionObjects.size(); ++i) {
            btCollisionObject* object = m_collisionObjects[i];
            // A kinematic body has mass 0, so Bullet flags it static as well; the static flag
            // alone would not tell it from scenery.
            bool sleepingScenery = object->isStaticObject() && !object->isKinematicObject() && !object->isActive();
            if (!sleepingScenery) {
                moving_.push_back(object);
            }
            btRigidBody* body = btRigidBody::upcast(object);
            if (body && body->isKinematicObject()) {
                kinematic_.push_back(body);
            }
        }
        movingKnown_ = true;
    }

    // Both lists hold plain pointers to objects in the world, so an add or a removal must clear
    // movingKnown_ before they are used again.
    std::vector<btCollisionObject*> moving_;
    std::vector<btRigidBody*> kinematic_;
    bool movingKnown_ = false;
};

} // namespace

// Starts from the local pose and applies each parent in turn, nearest first. With a parent at (10,
// 0, 0) of scale 2 and no rotation, a child at local (1, 0, 0) ends at (12, 0, 0). The rotation is
// normalised at each level so that rounding does not build up down a deep hierarchy.
Pose WorldPoseOf(const GameObject& object) {
    const Transform& t = object.transform();
    Pose pose{t.localPosition(), t.localRotation(), t.localScale()};
    for (const Transform* parent = t.parent(); parent; parent = parent->parent()) {
        pose.position = parent->localPosition() + parent->localRotation() * (parent->localScale() * pose.position);
        pose.rotation = glm::normalize(parent->localRotation() * pose.rotation);
        pose.scale = parent->localScale() * pose.scale;
    }
    return pose;
}

// Defined here, where Bullet's types are complete, because the unique_ptr members cannot delete
// types that are merely declared in the header.
ColliderRecord::ColliderRecord() = default;
ColliderRecord::~ColliderRecord() = default;
BodyRecord::BodyRecord() = default;
BodyRecord::~BodyRecord() = default;

// Lets only the pairs the physics world reports, or free bodies collide with, reach the narrow phase.
class PairFilter : public btOverlapFilterCallback {
public:
    // With this callback set, Bullet no longer looks at its own group and mask bits, so the
    // default ones AddObject leaves in place have no effect on pairing.
    explicit PairFilter(const PhysicsScene& scene) : scene_(scene) {}
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        return scene_.ShouldMeet(*static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                                 *static_cast<const btCollisionObject*>(proxy1->m_clientObject));
    }

private:
    const PhysicsScene& scene_;
};

PhysicsScene::PhysicsScene()
    : configuration_(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher_(std::make_unique<btCollisionDispatcher>(configuration_.get())), broadphase_(MakeBroadphase()),
      solver_(std::make_unique<btSequentialImpulseConstraintSolver>()), filter_(std::make_unique<PairFilter>(*this)),
      sphereBox_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      boxSphere_(std::make_unique<btSphereBoxCollisionAlgorithm::CreateFunc>()),
      world_(std::make_unique<SceneDynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                                  configuration_.get())) {
    // All bits set: each layer meets each other one until SetLayersMeet clears a pair.
    layerMasks_.fill(0xFFFFFFFFu);
    // Spheres (wheels, balls) against boxes (zones, cars, scenery) by the direct test rather than
    // the general convex one: the pair a train meets most.
    boxSphere_->m_swapped = true;
    // The dispatcher looks the function up by the ordered pair of shape types, so both orders are
    // registered. It keeps bare pointers, and the two functions stay owned by this scene.
    dispatcher_->registerCollisionCreateFunc(SPHERE_SHAPE_PROXYTYPE, BOX_SHAPE_PROXYTYPE, sphereBox_.get());
    dispatcher_->registerCollisionCreateFunc(BOX_SHAPE_PROXYTYPE, SPHERE_SHAPE_PROXYTYPE, boxSphere_.get());
    world_->getPairCache()->setOverlapFilterCallback(filter_.get());
    // Static colliders are asleep and updated only when they move (SyncColliders).
    world_->setForceUpdateAllAabbs(false);
    world_->setGravity(btVector3(0, -9.81f, 0));
}

PhysicsScene::~PhysicsScene() {
    // Records own the objects; any still here are taken out before the world goes.
    for (int i = world_->getNumCollisionObjects() - 1; i >= 0; --i) {
        world_->removeCollisionObject(world_->getCollisionObjectArray()[i]);
    }
}

Vector3 PhysicsScene::gravity() const {
    return FromBt(world_->getGravity());
}

void PhysicsScene::SetGravity(const Vector3& gravity) {
    world_->setGravity(ToBt(gravity));
}

// Keeps the table symmetric: for layers 2 and 5 it changes bit 5 of mask 2 and bit 2 of mask 5, so
// the order of the arguments does not matter. Layer numbers wrap at 32, so 33 means 1.
void PhysicsScene::SetLayersMeet(int a, int b, bool meet) {
    a &= 31;
    b &= 31;
    if (meet) {
        layerMasks_[a] |= 1u << b;
        layerMasks_[b] |= 1u << a;
    } else {
        layerMasks_[a] &= ~(1u << b);
        layerMasks_[b] &= ~(1u << a);
    }
}

// Refusals come first, from the plainest to the most specific, and the layer table has the last
// word. The answer can change while a pair exists, as consists, kinematic flags and layers do, so
// ScanContacts asks again.
bool PhysicsScene::ShouldMeet(const btCollisionObject& objectA, const btCollisionObject& objectB) const {
    Owner a = OwnerOf(objectA);
    Owner b = OwnerOf(objectB);
    if (!a.body && !b.body) {
        return false; // static scenery never meets static scenery
    }
    // A body's own triggers overlap its solids by design and must not report them.
    if (a.body && a.body == b.body) {
        return false;
    }
    RailConsist* consistA = ConsistOf(a.body);
    RailConsist* consistB = ConsistOf(b.body);
    // Vehicles of one running consist do not meet each other.
    if (consistA && consistA == consistB) {
        return false;
    }
    if ((a.collider && a.collider->rail && consistB) || (b.collider && b.collider->rail && consistA)) {
        return false; // the track under a train is not an obstacle
    }
    bool triggerA = a.collider && a.collider->trigger;
    bool triggerB = b.collider && b.collider->trigger;
    // Triggers are exempt from the free-body rule, since they report and do not push: a kinematic
    // car is refused against a static box but can still meet a static trigger zone.
    if (!triggerA && !triggerB) {
        bool freeA = a.body && !a.body->kinematic;
        bool freeB = b.body && !b.body->kinematic;
        if (!freeA && !freeB) {
            return false; // static–kinematic and kinematic–kinematic: the rail solver's business
        }
    }
    return LayersMeet(LayerOf(a), LayerOf(b));
}

// The flag must match the real type of the object, because the cast is not checked.
void PhysicsScene::AddObject(btCollisionObject& object, bool body) {
    if (body) {
        world_->addRigidBody(static_cast<btRigidBody*>(&object));
    } else {
        world_->addCollisionObject(&object);
    }
}

// Needs record.collider and record.body set beforehand, as the body decides between a compound
// part and an object of its own. A record that already has an object in the world must go through
// RemoveCollider first, or the assignment below would destroy an object the world still points to.
void PhysicsScene::BuildCollider(ColliderRecord& record) {
    watchesKnown_ = false;
    Collider& collider = *record.collider;
    GameObject& object = collider.gameObject();
    ColliderShape description = collider.shape();
    Pose pose = WorldPoseOf(object);
    record.trigger = collider.isTrigger();
    record.rail = object.GetComponent<RailPiece>() != nullptr;
    record.inert = false;
    record.childIndex = -1;
    record.synced = pose;
    record.syncedRevision = object.transform().worldRevision();
    record.syncedLayer = object.layer();
    if (description.kind == ColliderShape::Kind::Mesh && record.body) {
        // An inert record leaves here without shape or object, so it must not be listed among a
        // body's solids: RebuildBody hands each solid's shape straight to the compound.
        record.inert = true;
        Log::Warning("physics", "mesh collider on \"" + object.name() +
                                    "\" moves with a rigid body; meshes are static scenery only, it takes no part");
        return;
    }
    record.shape = MakeShape(description, pose.scale, record.triangles);
    if (!record.shape) {
        record.inert = true;
        Log::Warning("physics", "collider on \"" + object.name() + "\" has no triangles; it takes no part");
        return;
    }
    record.shape->setUserPointer(&record);
    // Scaled but not yet rotated: centre (0, 1, 0) at scale 2 is stored as (0, 2, 0). The users of
    // the offset turn it by the object's current rotation.
    record.centerOffset = pose.scale * description.center;
    if (record.body && !record.trigger) {
        return; // a solid of a body: part of its compound (RebuildBody)
    }
    auto own = std::make_unique<btCollisionObject>();
    own->setCollisionShape(record.shape.get());
    own->setWorldTransform(ToBt(pose.position + pose.rotation * record.centerOffset, pose.rotation));
    own->setInterpolationWorldTransform(own->getWorldTransform());
    int flags = 0;
    if (record.trigger) {
        // Contacts are still found, so ScanContacts can report the overlap, but they push nothing.
        flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    }
    if (record.body) {
        // A trigger that moves with a body: it is moved every step and looks for overlaps itself.
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
        own->setActivationState(DISABLE_DEACTIVATION);
    } else {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
        // The static flag and this sleep are what KnowMoving recognises as scenery. Forcing the
        // state bypasses the checks of setActivationState.
        own->forceActivationState(ISLAND_SLEEPING);
    }
    own->setCollisionFlags(flags);
    // Set before the object joins the world, because the pair filter and ray queries identify it
    // through them.
    own->setUserIndex(kOwnerCollider);
    own->setUserPointer(&record);
    record.object = std::move(own);
    AddObject(*record.object, false);
    // updateAabbs passes sleeping scenery by, so the bounding box is brought up to date here.
    world_->updateSingleAabb(record.object.get());
}

// Undoes BuildCollider from the outside in: the object leaves the world before it is destroyed,
// and the shape goes before the triangles it refers to. A solid has no object of its own, but its
// body's compound still points to the shape, so that body must be rebuilt without it, or removed,
// before the next step.
void PhysicsScene::RemoveCollider(ColliderRecord& record) {
    watchesKnown_ = false;
    if (record.object) {
        world_->removeCollisionObject(record.object.get());
        record.object.reset();
    }
    record.shape.reset();
    record.triangles.reset();
    record.childIndex = -1;
}

// Makes the Bullet body anew from the Rigidbody and its current solids, each of which must already
// have a shape from BuildCollider. Mass, constraints, gravity use and the kinematic state are read
// here, so a change to one of them reaches Bullet through a rebuild.
void PhysicsScene::RebuildBody(BodyRecord& record) {
    Rigidbody& rigidbody = *record.rigidbody;
    if (record.object) {
        world_->removeRigidBody(record.object.get());
    }
    Pose pose = WorldPoseOf(rigidbody.gameObject());
    btTransform bodyTransform = ToBt(pose.position, pose.rotation);
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(record.solids.size()));
    for (std::size_t i = 0; i < record.solids.size(); ++i) {
        ColliderRecord& solid = *record.solids[i];
        // The child index must equal the position in solids, since ColliderOf uses it to find the
        // collider that was hit.
        solid.childIndex = static_cast<int>(i);
        Pose at = WorldPoseOf(solid.collider->gameObject());
        btTransform colliderTransform = ToBt(at.position + at.rotation * solid.centerOffset, at.rotation);
        // Child transforms are relative to the body: an unrotated body at (10, 0, 0) with a
        // collider centred at (10, 1, 0) gets a child at (0, 1, 0).
        compound->addChildShape(bodyTransform.inverse() * colliderTransform, solid.shape.get());
    }
    RailConsist* consist = ConsistOf(&record);
    record.kinematic = rigidbody.isKinematic() || consist != nullptr;
    // Mass 0 means immovable to Bullet, so a free body is kept slightly above it even when its own
    // mass is 0.
    float mass = record.kinematic ? 0.0f : std::max(rigidbody.mass(), 1e-6f);
    btVector3 inertia(0, 0, 0);
    // Without solids there is no extent to calculate from; the inertia stays zero, and Bullet then
    // lets no torque turn the body.
    if (mass > 0 && !record.solids.empty()) {
        compound->calculateLocalInertia(mass, inertia);
    }
    std::unique_ptr<btMotionState> motion;
    // A free body gets no motion state: its pose is read straight from the Bullet body in
    // WriteBackBodies.
    if (record.kinematic) {
        motion = std::make_unique<TargetMotionState>(bodyTransform);
    }
    btRigidBody::btRigidBodyConstructionInfo info(mass, motion.get(), compound.get(), inertia);
    info.m_startWorldTransform = bodyTransform;
    info.m_friction = 0.5f;
    info.m_restitution = 0;
    info.m_linearDamping = 0; // drag is ours: (1 − drag × step)
    info.m_angularDamping = 0;
    auto body = std::make_unique<btRigidBody>(info);
    body->setUserIndex(kOwnerBody);
    body->setUserPointer(&record);
    if (record.kinematic) {
        body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
        // Must come before the body is added: Bullet puts bodies flagged static to sleep on
        // joining, but leaves this state alone.
        body->setActivationState(DISABLE_DEACTIVATION);
    } else {
        RigidbodyConstraints c = rigidbody.constraints();
        // A factor of 0 cancels movement along that world axis: FreezePositionY alone gives (1, 0,
        // 1).
        body->setLinearFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezePositionX) ? 0 : 1,
                                        HasFlag(c, RigidbodyConstraints::FreezePositionY) ? 0 : 1,
                                        HasFlag(c, RigidbodyConstraints::FreezePositionZ) ? 0 : 1));
        body->setAngularFactor(btVector3(HasFlag(c, RigidbodyConstraints::FreezeRotationX) ? 0 : 1,
                                         HasFlag(c, RigidbodyConstraints::FreezeRotationY) ? 0 : 1,
                                         HasFlag(c, RigidbodyConstraints::FreezeRotationZ) ? 0 : 1));
        if (!rigidbody.useGravity()) {
            // Has to be set before AddObject, because addRigidBody gives the world's gravity to
            // free bodies without this flag.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
        }
        // The new body starts at rest, so the velocities are carried over and a rebuild does not
        // stop a moving object.
        body->setLinearVelocity(ToBt(rigidbody.velocity()));
        body->setAngularVelocity(ToBt(rigidbody.angularVelocity()));
    }
    record.object = std::move(body); // the old body goes first: it points at the old compound
    record.motion = std::move(motion);
    record.compound = std::move(compound);
    // Recorded as already exchanged, so the next PrepareBodies does not take the pose for a move
    // by game code.
    record.written = pose;
    AddObject(*record.object, true);
}

void PhysicsScene::RemoveBody(BodyRecord& record) {
    if (record.object) {
        world_->removeRigidBody(record.object.get());
    }
    // The body points to both its motion state and its compound, so it is destroyed before them.
    record.object.reset();
    record.motion.reset();
    record.compound.reset();
}

// Needs a built body. Without teleport, a kinematic body keeps its old interpolation transform,
// and Bullet derives a velocity from the distance covered. With teleport both transforms agree, so
// the jump gives no velocity.
void PhysicsScene::SetBodyPose(BodyRecord& record, const Pose& pose, bool teleport) {
    btTransform transform = ToBt(pose.position, pose.rotation);
    if (record.motion) {
        record.motion->setWorldTransform(transform);
    }
    record.object->setWorldTransform(transform);
    if (teleport) {
        record.object->setInterpolationWorldTransform(transform);
    }
    record.written = pose;
}

// Order matters for a free body: a new pose first, then velocities set by game code, then pushes
// on top of them, then drag. An impulse changes the velocity at once and is damped in the same
// step, while a force is kept for Bullet to integrate during Simulate.
void PhysicsScene::PrepareBodies(const std::vector<BodyRecord*>& bodies, float seconds) {
    for (BodyRecord* record : bodies) {
        Rigidbody& rigidbody = *record->rigidbody;
        btRigidBody& body = *record->object;
        if (record->kinematic) {
            // With a running consist the pending pushes are left untouched here; otherwise they
            // are taken and dropped, so they do not pile up and fire when the body becomes free.
            if (!ConsistOf(record)) {
                rigidbody.TakePending(); // nothing pushes a kinematic body
                rigidbody.velocitySet_ = false;
                rigidbody.angularVelocitySet_ = false;
            }
            continue;
        }
        Pose now = WorldPoseOf(rigidbody.gameObject());
        if (!SamePose(now, record->written)) {
            // Game code moved the Transform: the body goes there.
            btTransform transform = ToBt(now.position, now.rotation);
            body.setWorldTransform(transform);
            // Both transforms are set, so the jump is not read as motion; the velocity is kept.
            body.setInterpolationWorldTransform(transform);
            body.activate(true);
            record->written = now;
        }
        if (rigidbody.velocitySet_) {
            body.setLinearVelocity(ToBt(rigidbody.velocity_));
            body.activate(true);
            rigidbody.velocitySet_ = false;
        }
        if (rigidbody.angularVelocitySet_) {
            body.setAngularVelocity(ToBt(rigidbody.angularVelocity_));
            body.activate(true);
            rigidbody.angularVelocitySet_ = false;
        }
        Rigidbody::Pending pending = rigidbody.TakePending();
        // Waking is tied to a real push, as otherwise this pass would keep each resting body
        // awake.
        bool pushed = pending.force != Vector3(0) || pending.impulse != Vector3(0) || pending.torque != Vector3(0) ||
                      pending.angularImpulse != Vector3(0);
        if (pushed) {
            body.activate(true);
            body.applyCentralForce(ToBt(pending.force));
            body.applyTorque(ToBt(pending.torque));
            body.applyCentralImpulse(ToBt(pending.impulse));
            body.applyTorqueImpulse(ToBt(pending.angularImpulse));
        }
        if (body.isActive()) {
            // Speed 10 with drag 0.5 over 0.02 s is multiplied by 0.99 and becomes 9.9. The lower
            // bound stops a large drag from reversing the motion: drag 100 would give −1 and
            // yields 0 instead.
            float linear = std::max(0.0f, 1.0f - rigidbody.drag() * seconds);
            float angular = std::max(0.0f, 1.0f - rigidbody.angularDrag() * seconds);
            body.setLinearVelocity(body.getLinearVelocity() * linear);
            body.setAngularVelocity(body.getAngularVelocity() * angular);
        }
        // Taken after drag but before the step, so collision reports see the approach speed and
        // not what the solver left of it.
        record->stepVelocity = FromBt(body.getLinearVelocity());
    }
}

void PhysicsScene::SyncColliders(const std::vector<ColliderRecord*>& colliders) {
    // Lists records with a Bullet object of their own; a body's solids move with its compound.
    // BuildCollider and RemoveCollider mark the list stale because it holds pointers to their
    // records.
    if (!watchesKnown_) {
        watches_.clear();
        for (ColliderRecord* record : colliders) {
            if (record->object) {
                watches_.push_back({record->gameObject, record, record->syncedRevision, record->syncedLayer});
            }
        }
        watchesKnown_ = true;
    }
    for (Watch& watch : watches_) {
        // Nothing on the way to the root moved since the last look, and the layer is as it was:
        // nothing to tell Bullet (most colliders of a level are scenery and zones that never move).
        const std::uint64_t revision = watch.object->transform().worldRevision();
        if (revision == watch.revision && watch.object->layer() == watch.layer) {
            continue;
        }
        ColliderRecord* record = watch.record;
        GameObject& object = *record->gameObject;
        // When the layer alone changed, the stored pose is still right and the walk up the parents
        // is spared.
        Pose pose = revision == record->syncedRevision ? record->synced : WorldPoseOf(object);
        record->syncedRevision = revision;
        // The revision can differ while the pose ends up the same, in which case Bullet is left
        // alone.
        if (!SamePose(pose, record->synced)) {
            btTransform transform = ToBt(pose.position + pose.rotation * record->centerOffset, pose.rotation);
            record->object->setWorldTransform(transform);
            if (record->body) {
                record->object->setInterpolationWorldTransform(transform);
            }
            world_->updateSingleAabb(record->object.get());
            record->synced = pose;
        }
        if (object.layer() != record->syncedLayer) {
            // Pairs are filtered when they form: take the object out and in again.
            record->syncedLayer = object.layer();
            world_->removeCollisionObject(record->object.get());
            AddObject(*record->object, false);
            world_->updateSingleAabb(record->object.get());
        }
        watch.revision = record->syncedRevision;
        watch.layer = record->syncedLayer;
    }
}

void PhysicsScene::SyncKinematicBodies(const std::vector<BodyRecord*>& bodies, float seconds) {
    for (BodyRecord* record : bodies) {
        if (!record->kinematic || ConsistOf(record)) {
            continue;
        }
        Pose now = WorldPoseOf(record->rigidbody->gameObject());
        // Read before SetBodyPose, which overwrites written.
        Vector3 before = record->written.position;
        SetBodyPose(*record, now, false);
        // Going from x = 1 to x = 1.1 in 0.02 s gives 5 m/s; seconds must be above zero.
        record->stepVelocity = (now.position - before) / seconds;
    }
}

void PhysicsScene::Simulate(float seconds) {
    // With 0 as the maximum of substeps, Bullet takes one step of exactly this length and does no
    // splitting or interpolation of its own.
    world_->stepSimulation(seconds, 0, seconds);
}

void PhysicsScene::WriteBackBodies(const std::vector<BodyRecord*>& bodies) {
    for (BodyRecord* record : bodies) {
        Rigidbody& rigidbody = *record->rigidbody;
        btRigidBody& body = *record->object;
        if (record->kinematic) {
            if (!ConsistOf(record)) {
                // Bullet derived these from the movement during the step; they let game code read
                // a velocity from a body it moves by its Transform.
                rigidbody.velocity_ = FromBt(body.getLinearVelocity());
                rigidbody.angularVelocity_ = FromBt(body.getAngularVelocity());
            }
            continue;
        }
        btVector3 spin = body.getAngularVelocity();
        float limit = rigidbody.maxAngularVelocity();
        // Scales the vector and so keeps the axis of spin: 14 against a limit of 7 is halved.
        if (spin.length() > limit) {
            body.setAngularVelocity(spin * (limit / spin.length()));
        }
        // Written to the fields directly, without raising velocitySet_, so the next PrepareBodies
        // does not take the result for a request.
        rigidbody.velocity_ = FromBt(body.getLinearVelocity());
        rigidbody.angularVelocity_ = FromBt(body.getAngularVelocity());
        // The Transform of a sleeping body is not touched, so its revision stays the same and
        // nothing below it looks moved.
        if (!body.isActive()) {
            continue;
        }
        const btTransform& transform = body.getWorldTransform();
        Transform& target = rigidbody.transform();
        target.SetPosition(FromBt(transform.getOrigin()));
        target.SetRotation(FromBt(transform.getRotation()));
        // Read back through the hierarchy rather than copied from Bullet: converting to local
        // values and back can round, and SamePose would take the difference for a move by game
        // code.
        record->written = WorldPoseOf(rigidbody.gameObject());
    }
}

// Sorts the points of each manifold by collider pair, as a compound can touch with several
// children, and passes each pair to the tracker with its points and relative velocity.
void PhysicsScene::ScanContacts(ContactTracker& contacts) {
    int count = dispatcher_->getNumManifolds();
    for (int i = 0; i < count; ++i) {
        btPersistentManifold* manifold = dispatcher_->getManifoldByIndexInternal(i);
        int points = manifold->getNumContacts();
        if (points == 0) {
            continue;
        }
        const btCollisionObject& objectA = *manifold->getBody0();
        const btCollisionObject& objectB = *manifold->getBody1();
        // The pair may have formed before a layer, consist or kinematic change.
        if (!ShouldMeet(objectA, objectB)) {
            continue;
        }
        Owner ownerA = OwnerOf(objectA);
        Owner ownerB = OwnerOf(objectB);
        std::size_t used = 0; // groups_[0, used) belong to this manifold
        for (int p = 0; p < points; ++p) {
            const btManifoldPoint& point = manifold->getContactPoint(p);
            ColliderRecord* a = ColliderOf(ownerA, point.m_index0);
            ColliderRecord* b = ColliderOf(ownerB, point.m_index1);
            if (!a || !b) {
                continue;
            }
            bool trigger = a->trigger || b->trigger;
            // Bullet keeps points for shapes that are merely close: a distance of 0.01 is a gap
            // and is skipped, −0.01 is an overlap and counts. Solid pairs keep both kinds, with
            // the distance passed along.
            if (trigger && point.getDistance() >= 0) {
                continue; // a trigger reports overlap, not nearness
            }
            auto end = groups_.begin() + static_cast<std::ptrdiff_t>(used);
            auto group =
                std::find_if(groups_.begin(), end, [&](const ContactGroup& g) { return g.a == a && g.b == b; });
            if (group == end) {
                // Groups are reused between manifolds to keep their point buffers. Growing the
                // vector invalidates its iterators, so group is fetched again afterwards.
                if (used == groups_.size()) {
                    groups_.emplace_back();
                }
                group = groups_.begin() + static_cast<std::ptrdiff_t>(used++);
                group->a = a;
                group->b = b;
                group->points.clear();
            }
            if (trigger) {
                continue; // an overlap is all a trigger pair reports
            }
            // Halfway between the two surfaces; the normal stored with it points from B towards A.
            Vector3 at = (FromBt(point.m_positionWorldOnA) + FromBt(point.m_positionWorldOnB)) * 0.5f;
            group->points.push_back({at, FromBt(point.m_normalWorldOnB), point.getDistance()});
        }
        Vector3 velocityA = ownerA.body ? ownerA.body->stepVelocity : Vector3(0);
        Vector3 velocityB = ownerB.body ? ownerB.body->stepVelocity : Vector3(0);
        for (std::size_t g = 0; g < used; ++g) {
            const ContactGroup& group = groups_[g];
            bool trigger = group.a->trigger || group.b->trigger;
            // The velocity is that of A relative to B, matching the order of the two records; a
            // side without a body counts as at rest.
            contacts.Observe(*group.a, *group.b, trigger, group.points.data(), group.points.size(),
                             velocityA - velocityB);
        }
    }
}

std::optional<RaycastHit> PhysicsScene::Raycast(const Ray& ray, float maxDistance, std::uint32_t layerMask,
                                                QueryTriggers triggers) const {
    float length = glm::length(ray.direction);
    // Written as negated comparisons so that NaN is rejected along with zero and negative values.
    if (!(length > 0) || !(maxDistance > 0)) {
        return std::nullopt;
    }
    float reach = std::min(maxDistance, kMaxRayLength);
    Vector3 direction = ray.direction / length;
    btVector3 from = ToBt(ray.origin);
    btVector3 to = ToBt(ray.origin + direction * reach);

    struct Nearest : btCollisionWorld::RayResultCallback {
        Nearest(std::uint32_t mask, QueryTriggers triggers) : mask_(mask), triggers_(triggers) {}
        bool needsCollision(btBroadphaseProxy* proxy) const override {
            Owner owner = OwnerOf(*static_cast<const btCollisionObject*>(proxy->m_clientObject));
            // An object without an owner has no layer, and LayerOf would follow a null body.
            if (!owner.collider && !owner.body) {
                return false;
            }
            if (owner.collider && owner.collider->trigger && triggers_ == QueryTriggers::Ignore) {
                return false;
            }
            return (mask_ >> (LayerOf(owner) & 31)) & 1u;
        }
        btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
            // Bullet drops candidates beyond this fraction, so a later call replaces the hit with
            // a nearer one.
            m_closestHitFraction = result.m_hitFraction;
            m_collisionObject = result.m_collisionObject;
            // For a compound this is the child index, but for a static mesh it is the triangle,
            // which is why it is not passed on below when the object belongs to a collider.
            child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
            normal = normalInWorldSpace ? result.m_hitNormalLocal
                                        : m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
            return result.m_hitFraction;
        }
        std::uint32_t mask_;
        QueryTriggers triggers_;
        int child = -1;
        btVector3 normal{0, 1, 0};
    } nearest(layerMask, triggers);
    world_->rayTest(from, to, nearest);
    if (!nearest.hasHit()) {
        return std::nullopt;
    }
    Owner owner = OwnerOf(*nearest.m_collisionObject);
    ColliderRecord* record = ColliderOf(owner, owner.collider ? -1 : nearest.child);
    if (!record) {
        return std::nullopt;
    }
    RaycastHit hit;
    hit.collider = record->collider;
    hit.rigidbody = record->body ? record->body->rigidbody : nullptr;
    // The fraction is of the shortened ray: 0.25 of a 40 m reach is 10 m. The direction has unit
    // length, so the distance also places the point.
    hit.distance = nearest.m_closestHitFraction * reach;
    hit.point = ray.origin + direction * hit.distance;
    hit.normal = glm::normalize(FromBt(nearest.normal));
    return hit;
}

} // namespace cr::physics
