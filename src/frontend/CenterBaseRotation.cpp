/*
 * Adds speed times frame time to the heading, so the turning rate ignores frame rate.
 */
#include "frontend/CenterBaseRotation.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

void CenterBaseRotation::Update() {
    cr::Vector3 angles = transform().localEulerAngles();
    angles.y += cr::Time::deltaTime() * f_RotationSpeed;
    transform().SetLocalEulerAngles(angles);
}
