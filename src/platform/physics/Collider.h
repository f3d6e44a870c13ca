#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <memory>

namespace cr {

class PhysicsWorld;
class Rigidbody;
struct TriangleMesh;
namespace physics {
struct ColliderRecord;
class PhysicsScene;
class RailSolver;
} // namespace physics

// What a collider is made of, in its object's local space (before the object's scale), for the
// physics world to build. Plain data; the physics world reads it when the collider joins and
// when the collider reports a change.
struct ColliderShape {
    enum class Kind { Box, Sphere, Capsule, Mesh };
    Kind kind = Kind::Box;
    Vector3 center{0, 0, 0};                  // offset of the shape's centre from the object's origin, metres
    Vector3 size{1, 1, 1};                    // box: full edge lengths, metres
    float radius = 0.5f;                      // sphere and capsule, metres
    float height = 2;                         // capsule: end to end, caps included, metres
    int axis = 1;                             // capsule: 0 = x, 1 = y, 2 = z
    std::shared_ptr<const TriangleMesh> mesh; // mesh colliders only
};

// A solid or trigger volume on a GameObject. A collider takes part in physics while it is
// enabled on an active object: it joins the physics world of its World in OnEnable and leaves
// in OnDisable (so disabling it, deactivating its object or destroying it ends its contacts, and
// a trigger it was inside reports an exit).
//
// It moves with the nearest Rigidbody on its object or an ancestor (read when it joins or when
// such a body joins or leaves); without one it is static: it stays where its object is, and the
// physics world follows the object if game code moves it (checked every physics step). The
// object's scale is read when the collider joins or its shape changes.
//
// Layers: the object's layer (0 … 31) decides, through the physics world's layer matrix, which
// colliders meet, and which ray casts see it.
class Collider : public Component {
public:
    ~Collider() override;

    // A trigger reports OnTriggerEnter / OnTriggerExit instead of touching: nothing bounces off it.
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    // The body this collider moves with, or null while it is static or not in a physics world.
    Rigidbody* attachedRigidbody() const;

    // This collider's shape in its object's local space.
    virtual ColliderShape shape() const = 0;

    void OnEnable() final;
    void OnDisable() final;

protected:
    // Subclasses call this after a change of their dimensions; the physics world rebuilds the shape.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class physics::PhysicsScene;
    friend class physics::RailSolver;
    bool isTrigger_ = false;
    PhysicsWorld* world_ = nullptr;             // the world it has joined, or null
    physics::ColliderRecord* record_ = nullptr; // its entry there; owned by that world
};

} // namespace cr
