/*
 * Holds a body's settings, velocities and gathered forces, and tells the joined physics world when
 * a setting changes. Mass, kinematic mode, gravity and constraints go through SettingsChanged,
 * while drag and the spin limit are only stored. Forces add up in pending_ until TakePending hands
 * them over. Enabling joins a world; disabling or destroying leaves it.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"

#include <algorithm>
#include <cassert>

namespace cr {

Rigidbody::~Rigidbody() {
    if (world_) {
        world_->Leave(*this);
    }
}

void Rigidbody::SetMass(float kilograms) {
    assert(kilograms > 0 && "Rigidbody::SetMass: a mass is positive");
    // With asserts compiled out, zero or a negative mass becomes 1e-6 kg, so the stored mass stays
    // above zero.
    mass_ = std::max(kilograms, 1e-6f);
    SettingsChanged();
}

void Rigidbody::SetDrag(float perSecond) {
    drag_ = std::max(0.0f, perSecond);
}

void Rigidbody::SetAngularDrag(float perSecond) {
    angularDrag_ = std::max(0.0f, perSecond);
}

void Rigidbody::SetMaxAngularVelocity(float radiansPerSecond) {
    maxAngularVelocity_ = std::max(0.0f, radiansPerSecond);
}

void Rigidbody::SetIsKinematic(bool kinematic) {
    if (isKinematic_ == kinematic) {
        return;
    }
    isKinematic_ = kinematic;
    SettingsChanged();
}

void Rigidbody::SetUseGravity(bool use) {
    if (useGravity_ == use) {
        return;
    }
    useGravity_ = use;
    SettingsChanged();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    if (constraints_ == constraints) {
        return;
    }
    constraints_ = constraints;
    SettingsChanged();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    // The flag tells a velocity set by a caller from one that merely stands in the field, even if
    // both are equal.
    velocitySet_ = true;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    angularVelocitySet_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    (mode == ForceMode::Force ? pending_.force : pending_.impulse) += force;
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    AddForce(transform().TransformDirection(force), mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    (mode == ForceMode::Force ? pending_.torque : pending_.angularImpulse) += torque;
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    AddTorque(transform().TransformDirection(torque), mode);
}

Rigidbody::Pending Rigidbody::TakePending() {
    Pending taken = pending_;
    // Clearing as the sums are taken keeps a force from acting twice.
    pending_ = Pending{};
    return taken;
}

void Rigidbody::SettingsChanged() {
    // Before joining, the new value just stays in its field.
    if (world_) {
        world_->Refresh(*this);
    }
}

void Rigidbody::OnEnable() {
    // Without a physics world the body stays unjoined.
    if (PhysicsWorld* world = PhysicsWorld::ForMember(gameObject().world())) {
        world->Join(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_) {
        world_->Leave(*this);
    }
}

} // namespace cr
