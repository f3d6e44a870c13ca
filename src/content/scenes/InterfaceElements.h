#pragma once
#include "platform/core/Math.h"

#include <string>

namespace cr {

class GameObject;
class RectTransform;

// Parts the scene builders lay their interface out with, in reference pixels of the 1280 × 720
// screen.
class InterfaceElements {
public:
    // A new child object of `parent` named `name`, of `size`, whose centre lies `offset` from the
    // point `anchor` (0 … 1 across and up) of the parent's rectangle.
    static RectTransform& Element(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size);
};

} // namespace cr
