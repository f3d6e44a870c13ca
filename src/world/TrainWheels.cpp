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
        if (spun == last.physical && visible->transform().localRotation() == last.visible) {
            continue;
        }
        cr::Vector3 angles = visible->transform().localEulerAngles();
        angles.x = physical->transform().localEulerAngles().x;
        visible->transform().SetLocalEulerAngles(angles);
        last.physical = spun;
        last.visible = visible->transform().localRotation();
    }
}
