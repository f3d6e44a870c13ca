/*
 * Turns finger events into handler calls on interface elements. A Down finds the element under the
 * finger and stores it in presses_ under the finger's id; later events of that finger go to the
 * stored element, wherever the finger is. Lift ends the press and decides whether it was a click,
 * which goes to the element's click handlers first and then by name to the click router. The
 * caller supplies a layout already built with its targets.
 */
#include "platform/ui/PointerRouter.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerHandlers.h"

namespace cr {
namespace {

// Only live components count, so an element whose handlers are all disabled is passed over in
// favour of an ancestor.
bool HasPointerHandlers(GameObject& object) {
    bool found = false;
    World::ForEachLiveComponent(object, [&found](Component& c) {
        found = found || dynamic_cast<IPointerDownHandler*>(&c) || dynamic_cast<IPointerUpHandler*>(&c) ||
                dynamic_cast<IDragHandler*>(&c) || dynamic_cast<IPointerClickHandler*>(&c);
    });
    return found;
}

// Calls `call` on every live component of `object` that implements Handler, in creation order.
template <class Handler, class Call>
void Deliver(GameObject& object, Call&& call) {
    World::ForEachLiveComponent(object, [&call](Component& c) {
        if (auto* handler = dynamic_cast<Handler*>(&c)) {
            call(*handler);
        }
    });
}

PointerEvent MakeEvent(const TouchEvent& touch, Vector2 pressPosition, GameObject* pressed) {
    PointerEvent event;
    event.fingerId = touch.fingerId;
    event.position = touch.position;
    event.worldPosition = Canvas::ScreenToReference(touch.position);
    event.delta = touch.delta;
    event.pressPosition = pressPosition;
    event.pressed = pressed;
    return event;
}

} // namespace

GameObject& PointerRouter::PressTargetOf(GameObject& hit) {
    for (Transform* at = &hit.transform(); at; at = at->parent()) {
        if (HasPointerHandlers(at->gameObject())) {
            return at->gameObject();
        }
    }
    // With no handler up the chain the hit element stands for itself, so a click on it can still
    // reach the click router by name.
    return hit;
}

PointerRouter::Press* PointerRouter::Find(int fingerId) {
    for (Press& press : presses_) {
        if (press.fingerId == fingerId) {
            return &press;
        }
    }
    return nullptr;
}

void PointerRouter::Route(const TouchEvent& event, const InterfaceLayout& layout) {
    switch (event.kind) {
    case TouchEvent::Kind::Down: {
        const InterfaceLayout::Target* hit = layout.Raycast(Canvas::ScreenToReference(event.position));
        // A press on nothing is stored too, with an empty target: sliding onto an element
        // afterwards does not press it.
        GameObject* target = hit ? &PressTargetOf(*hit->object) : nullptr;
        Press* press = Find(event.fingerId);
        if (!press) {
            presses_.push_back({});
            press = &presses_.back();
        }
        *press = {event.fingerId, target ? target->SelfRef() : Ref<GameObject>(), event.position};
        if (target) {
            PointerEvent pointer = MakeEvent(event, event.position, target);
            Deliver<IPointerDownHandler>(*target, [&pointer](IPointerDownHandler& h) { h.OnPointerDown(pointer); });
        }
        return;
    }
    case TouchEvent::Kind::Move: {
        Press* press = Find(event.fingerId);
        // The reference is empty if the element has been destroyed since the press; the drag is
        // then dropped. No raycast is made, so dragging goes on outside the element.
        if (GameObject* target = press ? press->target.Get() : nullptr) {
            PointerEvent pointer = MakeEvent(event, press->pressPosition, target);
            Deliver<IDragHandler>(*target, [&pointer](IDragHandler& h) { h.OnDrag(pointer); });
        }
        return;
    }
    case TouchEvent::Kind::Up:
    case TouchEvent::Kind::Cancel:
        Lift(event, layout);
        return;
    }
}

void PointerRouter::Lift(const TouchEvent& event, const InterfaceLayout& layout) {
    Press* press = Find(event.fingerId);
    if (!press) {
        return;
    }
    // Copied out because the erase below invalidates `press`. The entry is gone before any handler
    // runs.
    Ref<GameObject> pressed = press->target;
    Vector2 pressPosition = press->pressPosition;
    presses_.erase(presses_.begin() + (press - presses_.data()));
    GameObject* target = pressed.Get();
    if (!target) {
        return;
    }
    // What lies under the finger is decided before the up handlers run, so a panel that an up
    // handler opens over the element does not swallow the click.
    bool overTarget = false;
    // A cancelled finger still gets its up call, but never a click.
    if (event.kind == TouchEvent::Kind::Up) {
        const InterfaceLayout::Target* hit = layout.Raycast(Canvas::ScreenToReference(event.position));
        overTarget = hit && &PressTargetOf(*hit->object) == target;
    }
    PointerEvent pointer = MakeEvent(event, pressPosition, target);
    Deliver<IPointerUpHandler>(*target, [&pointer](IPointerUpHandler& h) { h.OnPointerUp(pointer); });
    // An up handler may have hidden the element, which also calls off the click.
    if (!overTarget || !target->activeInHierarchy()) {
        return;
    }
    Deliver<IPointerClickHandler>(*target, [&pointer](IPointerClickHandler& h) { h.OnPointerClick(pointer); });
    const Button* button = target->GetComponent<Button>();
    // A Button that is not interactable keeps its name from the click router, though its click
    // handlers were called above. Elements without a Button are always reported.
    if (!button || button->interactable()) {
        std::string name = target->name();
        ClickRouter::Click(name);
    }
}

} // namespace cr
