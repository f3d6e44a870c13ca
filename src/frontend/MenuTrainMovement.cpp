/*
 * Each frame measures the first wheel's speed, then eases one torque value shared by all the
 * wheels and applies it below the cap. That value carries over between frames, so the push builds
 * up gradually.
 */
#include "frontend/MenuTrainMovement.h"

#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>

void MenuTrainMovement::Update() {
    if (_WheelRigidBodys.empty()) {
        return;
    }
    if (const cr::Rigidbody* probe = _WheelRigidBodys.front().Get()) {
        const cr::Vector3 velocity = probe->velocity();
        // At 4.9 m/s the square 24.01 truncates to 24, and 24 / 5 gives 4. currentMaxSpeed is
        // therefore compared with about a fifth of the squared speed, not with metres per second.
        const auto squared = static_cast<std::int32_t>(glm::dot(velocity, velocity));
        m_fTrainSpeed = static_cast<float>(squared / 5);
    }
    const float factor = cr::Time::deltaTime();
    const auto target = static_cast<float>(_iConstantForMoveVelocity);
    for (const cr::Ref<cr::Rigidbody>& wheelRef : _WheelRigidBodys) {
        _fTrainMoveVelocity += (target - _fTrainMoveVelocity) * factor;
        cr::Rigidbody* wheel = wheelRef.Get();
        if (wheel && m_fTrainSpeed < currentMaxSpeed) {
            wheel->AddRelativeTorque({_fTrainMoveVelocity, 0, 0});
        }
    }
}
