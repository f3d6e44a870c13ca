#pragma once
#include "platform/core/Math.h"

#include <string>

namespace cr {

class GameObject;
class RectTransform;

// An interface element as the scenes' interface builders place them on the 1280 × 720 reference
// screen.
class InterfaceElement {
public:
    // A new child of `parent` named `name`, `size` reference pixels, its centre `offset` from
    // `anchor` of the parent's rectangle (fractions: {0, 0} bottom-left, {1, 1} top-right).
    static RectTransform& Make(GameObject& parent, std::string name, Vector2 anchor, Vector2 offset, Vector2 size);
};

} // namespace cr
