#pragma once
#include "platform/core/Component.h"

// A turntable: while enabled, its local heading (the turn about the vertical axis) grows by
// `f_RotationSpeed` every second of game time, the other two angles kept; whatever stands on it
// turns with it.
class CenterBaseRotation : public cr::Component {
public:
    float f_RotationSpeed = 10; // degrees per second

    void Update() override;
};
