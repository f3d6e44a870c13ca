#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Easing.h"

// A delayed pulse: each time the object is enabled, after `delayTime` its local scale starts to
// swing between what it is and (x × X, y × Y, z), forever.
class PingPong : public cr::Component {
public:
    float X = 1.3f;         // x scale factor at the top of the pulse
    float Y = 1.3f;         // y scale factor at the top of the pulse
    float time = 0.3f;      // seconds of one way of the pulse
    float delayTime = 0.5f; // seconds from enabling to the first pulse
    cr::EaseType effectType = cr::EaseType::Linear;

    void OnEnable() override;
    void startAnim();
};
