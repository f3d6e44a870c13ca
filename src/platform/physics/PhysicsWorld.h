#pragma once
#include "platform/core/Math.h"
#include "platform/physics/Raycast.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace cr {

class Collider;
class RailConsist;
class RailNetwork;
class RailPiece;
class Rigidbody;
class World;

// The physics of one World: collision detection, trigger overlaps, contacts, ray casts and the
// motion of free bodies (over Bullet), plus the track network and the rail solver that moves
// trains along it.
//
// One PhysicsWorld per World, not per Scene: the objects of the active scene and of the
// persistent set (DontDestroyOnLoad) must meet each other, and a scene being built in the
// background takes no part anyway (its components get no OnEnable until it becomes active);
// unloading a scene destroys its objects, which takes their colliders out.
//
// Colliders, bodies, rail pieces and consists join the physics world of their object's World
// while they are enabled on an active object. Create the PhysicsWorld (MakePhysicsSystem does)
// before the first scene starts; members enabled while there is none take no part (logged once).
//
// Step(seconds), once per fixed step, in this order:
//  1. settings, velocities and forces set by game code since the last step reach the bodies;
//  2. the rail solver moves every consist (in the order they joined) and places its bodies;
//  3. static colliders and kinematic bodies follow their objects' Transforms;
//  4. free bodies move (drag, gravity, forces, contacts); their Transforms follow them;
//  5. trigger exits and enters, then collision enters of the step are delivered, in a fixed
//     order, to the live components of both objects and of the objects owning the rigid bodies.
// A collider that leaves (disabled, object deactivated or destroyed) while inside a trigger
// delivers its exits at once, while it still exists.
class PhysicsWorld {
public:
    explicit PhysicsWorld(World& world);
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The physics world of `world`, or null.
    static PhysicsWorld* Find(const World& world);
    // The physics world of World::Current(); contract error when there is none.
    static PhysicsWorld& Current();

    World& world() const { return *world_; }

    void Step(float seconds);

    // The nearest collider along the ray within `maxDistance` metres whose object's layer is in
    // `layerMask`, or nothing. Sees colliders where the last step left them, and static colliders
    // where their objects are now.
    std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = kUnlimitedDistance,
                                      std::uint32_t layerMask = kAllLayers,
                                      QueryTriggers triggers = QueryTriggers::Hit);

    // m/s², default (0, −9.81, 0).
    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    // Whether colliders on these two layers meet (contacts and triggers). All pairs meet by
    // default. A change applies to pairs from the next step on.
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    const RailNetwork& rails() const;

    std::size_t colliderCount() const;
    std::size_t bodyCount() const;

private:
    friend class Collider;
    friend class Rigidbody;
    friend class RailConsist;
    friend class RailPiece;

    static PhysicsWorld* ForMember(const World& world);
    void Join(Collider& collider);
    void Leave(Collider& collider);
    void Rebuild(Collider& collider);
    void Join(Rigidbody& body);
    void Leave(Rigidbody& body);
    void Refresh(Rigidbody& body);
    void Join(RailConsist& consist);
    void Leave(RailConsist& consist);
    void Join(RailPiece& piece);
    void Leave(RailPiece& piece);

    struct Impl;
    World* world_;
    std::unique_ptr<Impl> impl_;
};

} // namespace cr
