#pragma once
#include "platform/core/Math.h"

#include <optional>
#include <string>

namespace cr {

class GameObject;

// A control a finger is about to press, and where: the point in reference pixels (origin
// bottom-left, y up). Canvas::ReferenceToScreen turns it into the screen point of a touch.
struct ControlSpot {
    GameObject* control = nullptr;
    Vector2 world{0, 0};
};

// Finds the active control `name` and checks that a finger at its press point would press it:
// its centre, or for a slider the place of its current value. Sets `problem` (what and why) and
// returns nothing when the control is missing, not on a shown canvas, or covered by another
// element. Automation fingers and the built-in driver press controls only where this allows.
std::optional<ControlSpot> LocateControl(const std::string& name, bool slider, std::string& problem);

} // namespace cr
