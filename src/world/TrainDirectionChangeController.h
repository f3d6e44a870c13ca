#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

// On the junction slider ("DirectionChangeSlider"), next to its Slider: when the finger that
// pushed the slider lifts, the slider springs back to its rest value 0, so a push is only taken
// while it is held.
class TrainDirectionChangeController : public cr::Component, public cr::IPointerUpHandler {
public:
    void OnPointerUp(const cr::PointerEvent& event) override;
};
