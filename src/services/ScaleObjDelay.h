#pragma once
#include "platform/core/Component.h"
#include "platform/tween/Easing.h"
#include "platform/tween/TweenParams.h"

// Delayed breathing: each time the object is enabled, after `_delay` its x and y scale drop to
// (_xx, _yy) and it tweens back to the scale it had, looping as `_looptype` says.
class ScaleObjDelay : public cr::Component {
public:
    float _xx = 0.9f;   // x scale the breath starts from
    float _yy = 0.9f;   // y scale the breath starts from
    float _time = 1.0f; // seconds of one way
    float _delay = 0;   // seconds from enabling to the first breath
    cr::EaseType _easetype = cr::EaseType::Linear;
    cr::LoopType _looptype = cr::LoopType::PingPong;

    void OnEnable() override;
    void StartAnim();
};
