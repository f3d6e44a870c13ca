/*
 * Pushes every wheel body that still resolves with the same local X torque, skipping the missing
 * ones.
 */
#include "traffic/Train_ai.h"

void Train_ai::FixedUpdate() {
    const cr::Vector3 torque(static_cast<float>(_iConstantForMoveVelocity), 0, 0);
    for (const cr::Ref<cr::Rigidbody>& entry : _WheelRigidBodys) {
        if (cr::Rigidbody* wheel = entry.Get()) {
            wheel->AddRelativeTorque(torque, cr::ForceMode::Force);
        }
    }
}
