#pragma once
#include "platform/core/Component.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cr {

// A control that does something when clicked: a finger that came down on it is lifted over it.
// Its `onClick` listeners run, and then the click router hears the element's name. While not
// interactable it still takes presses (fingers do not fall through it) but clicks do nothing.
class Button : public Component, public IPointerClickHandler {
public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void OnPointerClick(const PointerEvent& event) override;

    UiEvent<> onClick;

private:
    bool interactable_ = true;
};

} // namespace cr
