/*
 * Finds a control by name and proves that a finger at its press point would reach it. It picks the
 * object, works out the point, then builds a fresh InterfaceLayout, casts a ray there and asks
 * PointerRouter who would take the press. Each refusal writes its reason to `problem` and returns
 * nothing, so `problem` has a meaning only with an empty result.
 */
#include "platform/ui/ControlPress.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

#include <cstdio>
#include <vector>

namespace cr {
namespace {

std::string Quoted(const std::string& text) {
    return "\"" + text + "\"";
}

std::string Point(Vector2 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.y));
    return text;
}

} // namespace

std::optional<ControlSpot> LocateControl(const std::string& name, bool slider, std::string& problem) {
    // Panels share button names ("Retry", "Home" …): the one on a shown canvas is the one a
    // finger can reach.
    std::vector<GameObject*> named = World::HasCurrent() ? World::Current().FindAll(name) : std::vector<GameObject*>{};
    // With no candidate on a shown canvas the first match stays chosen, so the caller reads "not
    // on a shown canvas" instead of "no control named".
    GameObject* control = named.empty() ? nullptr : named.front();
    for (GameObject* candidate : named) {
        if (const Canvas* canvas = Canvas::Of(*candidate); canvas && canvas->isShown()) {
            control = candidate;
            break;
        }
    }
    if (!control) {
        problem = "no control named " + Quoted(name);
        return std::nullopt;
    }
    const RectTransform* element = control->GetComponent<RectTransform>();
    if (!element) {
        problem = Quoted(name) + " is not an interface control (it has no RectTransform)";
        return std::nullopt;
    }
    const Slider* asSlider = control->GetComponent<Slider>();
    // Past this test `asSlider` is non-null whenever `slider` is true, which the press point below
    // relies on.
    if (slider && !asSlider) {
        problem = Quoted(name) + " is not a slider";
        return std::nullopt;
    }
    const Canvas* canvas = Canvas::Of(*control);
    if (!canvas || !canvas->isShown()) {
        problem = "control " + Quoted(name) + " is not on a shown canvas";
        return std::nullopt;
    }
    // A slider is pressed at its current value, not its centre, so the finger starts where the
    // slider stands.
    ControlSpot spot{control, slider ? asSlider->WorldPointForValue(asSlider->value()) : element->worldCenter()};
    InterfaceLayout layout;
    layout.Build();
    const InterfaceLayout::Target* hit = layout.Raycast(spot.world);
    if (!hit) {
        problem = "control " + Quoted(name) + " cannot be pressed: nothing at " + Point(spot.world) + " takes fingers";
        return std::nullopt;
    }
    // The hit may be a child such as a label, so the object that would take the press is compared,
    // not the one hit.
    GameObject& taker = PointerRouter::PressTargetOf(*hit->object);
    if (&taker != control) {
        problem = "control " + Quoted(name) + " is covered by " + Quoted(taker.name()) + " at " + Point(spot.world);
        return std::nullopt;
    }
    return spot;
}

} // namespace cr
