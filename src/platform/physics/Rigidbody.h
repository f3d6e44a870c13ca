#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"

#include <cstdint>

namespace cr {

class PhysicsWorld;
class RailConsist;
namespace physics {
struct BodyRecord;
class PhysicsScene;
class RailSolver;
} // namespace physics

// Axes a free body may not move along or turn about (world axes). Flags combine with |.
enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
    FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
    FreezeAll = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4) | (1u << 5) | (1u << 6),
};
inline RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
inline bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

// Force: newtons (or newton-metres) acting over the next physics step. Impulse: newton-seconds
// (or N·m·s) applied at once in the next physics step.
enum class ForceMode { Force, Impulse };

// A body that physics moves. It carries the colliders on its object and on descendants that have
// no body of their own, and joins the physics world at once when enabled on an active object
// (a body added at run time takes part from the next physics step on).
//
// Three ways to move:
// - free (default): gravity, forces, contacts and drag move it; its Transform follows the body
//   after each physics step (setting the Transform teleports it);
// - kinematic: it goes where game code puts its Transform and pushes free bodies out of the way;
// - attached to a RailConsist: the rail solver places it on the track every step. Its torques and
//   forces drive the consist, its mass and drag act on it, `velocity` reads the train's motion
//   (speed × track direction), kinematic mode holds the whole consist, and constraints do not
//   apply (releasing them leaves it on the track). SetVelocity sets the train's speed to the
//   velocity's share along the track; the spin of an attached body is the solver's, not settable.
//
// Setters take effect at the next physics step; getters read the state the last step left.
class Rigidbody : public Component {
public:
    static constexpr float kDefaultMaxAngularVelocity = 7; // rad/s, as engines usually cap it

    float mass() const { return mass_; }
    void SetMass(float kilograms);
    // Linear drag: each step the velocity is multiplied by (1 − drag × step), clamped at 0. 1/s.
    float drag() const { return drag_; }
    void SetDrag(float perSecond);
    // The same for the angular velocity. Default 0.05.
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float perSecond);
    // rad/s. A free body never spins faster; an attached wheel caps its train's speed at this × radius.
    float maxAngularVelocity() const { return maxAngularVelocity_; }
    void SetMaxAngularVelocity(float radiansPerSecond);
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    // m/s and rad/s, world axes.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    // Forces in world axes (AddForce, AddTorque) or this body's own axes, taken as they stand at
    // the call (AddRelative…). They act in the next physics step and are then used up.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    // The consist this body is attached to, or null.
    RailConsist* consist() const { return consist_; }

    void OnEnable() final;
    void OnDisable() final;
    ~Rigidbody() override;

private:
    friend class PhysicsWorld;
    friend class physics::PhysicsScene;
    friend class physics::RailSolver;
    friend class RailConsist;

    // Forces and impulses gathered since the last step, world axes.
    struct Pending {
        Vector3 force{0, 0, 0};          // N
        Vector3 impulse{0, 0, 0};        // N·s
        Vector3 torque{0, 0, 0};         // N·m
        Vector3 angularImpulse{0, 0, 0}; // N·m·s
    };
    Pending TakePending();
    void SettingsChanged();

    float mass_ = 1;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    bool velocitySet_ = false;        // SetVelocity since the last step
    bool angularVelocitySet_ = false; // SetAngularVelocity since the last step
    Pending pending_;

    RailConsist* consist_ = nullptr;        // set and cleared by the consist
    PhysicsWorld* world_ = nullptr;         // the world it has joined, or null
    physics::BodyRecord* record_ = nullptr; // its entry there; owned by that world
};

} // namespace cr
