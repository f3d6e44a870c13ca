/*
 * Forwards a click to the onClick listeners, but only while interactable.
 */
#include "platform/ui/Button.h"

namespace cr {

void Button::OnPointerClick(const PointerEvent&) {
    if (interactable_) {
        onClick.Invoke();
    }
}

} // namespace cr
