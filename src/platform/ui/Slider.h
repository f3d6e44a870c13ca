#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerHandlers.h"
#include "platform/ui/UiEvent.h"

namespace cr {

class RectTransform;

// A control that sets a value within a range by a finger: horizontal sliders grow from left to
// right, vertical ones from bottom to top. A press on the track jumps the value to the finger; a
// press on the handle keeps the handle's offset from the finger; dragging moves the value with
// the finger (clamped at the ends) until it is lifted.
//
// The track is the handle's parent rectangle when there is a handle, otherwise the slider's own.
// The slider puts the handle's anchors at the value's place along the track and stretches the
// fill's anchors from the start of the track to it. Defaults: range 0 … 1, value 0, horizontal.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    enum class Direction { Horizontal, Vertical };

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    // min above max is a contract error. The value is clamped into the new range.
    void SetRange(float minValue, float maxValue);
    float value() const { return value_; }
    // Clamps into the range; runs onValueChanged when the value changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The value as a fraction 0 … 1 of the range (0 for an empty range).
    float normalizedValue() const;

    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    bool interactable() const { return interactable_; }
    void SetInteractable(bool interactable) { interactable_ = interactable; }

    void SetHandle(RectTransform* handle);
    void SetFill(RectTransform* fill);

    // The world point (reference pixels) on the middle line of the track where `value` lies
    // (clamped into the range): where a finger holds the slider at that value.
    Vector2 WorldPointForValue(float value) const;
    // The value a finger at `worldPoint` would set (clamped).
    float ValueAtWorldPoint(Vector2 worldPoint) const;

    void OnPointerDown(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;

    UiEvent<float> onValueChanged;

private:
    const RectTransform* Track() const;
    float Apply(float value) const;
    void UpdateVisuals();

    float minValue_ = 0;
    float maxValue_ = 1;
    float value_ = 0;
    Direction direction_ = Direction::Horizontal;
    bool interactable_ = true;
    Ref<RectTransform> handle_;
    Ref<RectTransform> fill_;
    float pressOffset_ = 0; // along the track, reference pixels: finger minus handle centre at the press
};

} // namespace cr
