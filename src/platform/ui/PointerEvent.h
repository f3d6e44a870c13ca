#pragma once
#include "platform/core/Math.h"

namespace cr {

class GameObject;

// One finger's press, move or release as an interface element's handlers receive it.
struct PointerEvent {
    int fingerId = 0;              // Touch::fingerId of the finger
    Vector2 position{0, 0};        // screen pixels, origin bottom-left, y up
    Vector2 worldPosition{0, 0};   // the same point in interface world units (reference pixels)
    Vector2 delta{0, 0};           // screen pixels moved since this finger's previous event
    Vector2 pressPosition{0, 0};   // screen pixels where the finger came down
    GameObject* pressed = nullptr; // the element that took the press; valid during the call only
};

} // namespace cr
