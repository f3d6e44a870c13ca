#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"

namespace cr {

class RectTransform;

// Something an interface element draws over its rectangle (a Text or an Image): a colour with
// opacity, and whether it takes presses. An element has at most one graphic; only elements with
// an enabled graphic that is a raycast target are hit by fingers (a Button or Slider needs one on
// its own object or on a child).
class Graphic : public Component, public Tintable {
public:
    void Awake() override;

    Color color() const override { return color_; }
    void SetColor(const Color& color) override { color_ = color; }
    // Whether fingers hit this element (default true). A label over a control can turn it off
    // so presses fall through to what lies below.
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool target) { raycastTarget_ = target; }

private:
    Color color_{1, 1, 1, 1};
    bool raycastTarget_ = true;
};

} // namespace cr
