/*
 * Compares both rotations of a wheel pair with those remembered in rolled_ and recomposes the
 * visible wheel's angles when either has changed.
 */
#include "world/TrainWheels.h"

#include <algorithm>

void TrainWheels::FixedUpdate() {
    const std::size_t count = std::min(_WheelColliders.size(), _Wheels.size());
    rolled_.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        cr::GameObject* physical = _WheelColliders[i].Get();
        cr::GameObject* visible = _Wheels[i].Get();
        if (!physical || !visible) {
            continue;
        }
        Rolled& last = rolled_[i];
        const cr::Quaternion spun = physical->transform().localRotation();
        // Checking the visible side too lets new steering or camber through. A fresh entry is all
        // zeros, which no rotation equals, so a new pair gets computed.
        if (spun == last.physical && visible->transform().localRotation() == last.visible) {
            continue;
        }
        // The visible wheel's steering and camber, the physics wheel's roll.
        const cr::Vector2 kept = cr::QuaternionToEulerYZ(visible->transform().localRotation());
        visible->transform().SetLocalEulerAngles({cr::QuaternionToEulerX(spun), kept.x, kept.y});
        last.physical = spun;
        // Read back, not reused from the input, because the next comparison is exact.
        last.visible = visible->transform().localRotation();
    }
}
