#pragma once
#include "platform/core/Ref.h"
#include "platform/input/Touch.h"

#include <vector>

namespace cr {

class GameObject;
class InterfaceLayout;

// Hands each finger's changes to the interface elements under it:
// - down: the topmost element hit (InterfaceLayout::Raycast) takes the press, or its nearest
//   ancestor with pointer handlers (PointerHandlers.h); its IPointerDownHandler components run;
// - move: the pressed element's IDragHandler components run, wherever the finger is;
// - up: its IPointerUpHandler components run; when the finger is lifted over the element that
//   took the press, that is a click: IPointerClickHandler components run (Button's onClick),
//   then the click router hears the element's name, unless it is a Button that is not
//   interactable;
// - cancel: as up, never a click.
class PointerRouter {
public:
    void Route(const TouchEvent& event, const InterfaceLayout& layout);
    // Forgets every press (no handler is called).
    void Clear() { presses_.clear(); }

    // The element that takes a press whose topmost hit is `hit`.
    static GameObject& PressTargetOf(GameObject& hit);

private:
    struct Press {
        int fingerId = 0;
        Ref<GameObject> target; // null when the press landed on nothing
        Vector2 pressPosition{0, 0};
    };
    Press* Find(int fingerId);
    void Lift(const TouchEvent& event, const InterfaceLayout& layout);

    std::vector<Press> presses_;
};

} // namespace cr
