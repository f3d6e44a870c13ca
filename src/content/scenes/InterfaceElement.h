#pragma once
#include "platform/core/Math.h"

#include <string>

namespace cr {

class GameObject;
class RectTransform;

// How the screens' builders lay out an interface element on the 1280 × 720 reference screen.
class InterfaceElement {
public:
    // A new element `name` under `parent`, `size` reference pixels, whose centre lies `offset`
    // reference pixels from `anchor` (a fraction of the parent's rectangle) of its parent.
    static RectTransform& Make(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size);
};

} // namespace cr
