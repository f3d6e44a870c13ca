#pragma once
#include "platform/ui/PointerEvent.h"

namespace cr {

// What a component on an interface element implements to hear fingers on that element:
//   class BrakeButton : public cr::Component, public cr::IPointerDownHandler, public cr::IPointerUpHandler
// The element that takes a press is the one hit, or its nearest ancestor that has a component
// implementing any of these. Only enabled components on active objects are called, in the order
// they were created.

// The finger came down on the element.
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEvent& event) = 0;
};

// The finger that came down on the element was lifted (or taken away), wherever it is now.
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEvent& event) = 0;
};

// The finger that came down on the element moved; it may have left the element.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEvent& event) = 0;
};

// The finger that came down on the element was lifted over it: a click.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEvent& event) = 0;
};

} // namespace cr
