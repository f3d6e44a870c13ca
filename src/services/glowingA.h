#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

// A two-colour blink of the object's picture: every f_Targettimer seconds the picture switches
// between _color1 and _color2.
class glowingA : public cr::Component {
public:
    cr::Color _color1;          // shown while colorTag is 0
    cr::Color _color2;          // shown while colorTag is 1
    float f_Targettimer = 0.5f; // seconds each colour stays
    float f_timer = 0;          // seconds since the last switch
    int colorTag = 0;           // 0 or 1: which colour is shown

    void Update() override;
};
