#pragma once
#include "platform/core/Component.h"

// A button that pulses: from its start it scales to 1 + newChangeValue on every axis and back,
// forever (linear ping-pong).
class ButtonScaleAnim : public cr::Component {
public:
    float timeForAnim = 0.2f;    // seconds of one way of the pulse
    float newChangeValue = 0.1f; // growth of the scale at the top of the pulse

    void Start() override;
};
