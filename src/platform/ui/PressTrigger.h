#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cr {

// Tells listeners when a finger comes down on its element, next to whatever the element itself
// does with the press (a slider still takes it). The scene binds the listeners, as a designer
// binds a press to a handler.
class PressTrigger : public Component, public IPointerDownHandler {
public:
    UiEvent<> onPointerDown;

    void OnPointerDown(const PointerEvent&) override { onPointerDown.Invoke(); }
};

} // namespace cr
