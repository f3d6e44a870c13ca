#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"

// On the gameplay screen's horn button: the horn sounds while a finger holds the button, and
// every frame of the hold offers the horn to the gameplay manager, so holding it before or while
// the train enters a horn zone takes that zone's reward in its first frame inside.
class HornCheckScript : public cr::Component, public cr::IPointerDownHandler, public cr::IPointerUpHandler {
public:
    // True while a finger holds the button.
    bool isHornClick = false;

    void OnPointerDown(const cr::PointerEvent& event) override;
    void OnPointerUp(const cr::PointerEvent& event) override;
    void Update() override;
};
