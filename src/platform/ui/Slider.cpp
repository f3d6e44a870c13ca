/*
 * Keeps a number within a range and maps it to and from a point on a track. The pointer handlers
 * turn the finger's world position into a value with ValueAtWorldPoint and pass it to SetValue,
 * which clamps it, updates the visuals and then notifies listeners. The handle and fill are moved
 * through their anchors alone, leaving the placing to RectTransform. Both directions share this
 * code by indexing vectors with AxisOf.
 */
#include "platform/ui/Slider.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace cr {
namespace {
int AxisOf(Slider::Direction direction) {
    return direction == Slider::Direction::Horizontal ? 0 : 1;
}
} // namespace

void Slider::SetRange(float minValue, float maxValue) {
    assert(minValue <= maxValue && "Slider::SetRange: the minimum is above the maximum");
    minValue_ = minValue;
    maxValue_ = maxValue;
    SetValue(value_);
    // SetValue returns early when the value still fits, yet its fraction may differ: 5 moves from
    // 0.5 to 0.25 when the range 0 to 10 becomes 0 to 20.
    UpdateVisuals();
}

float Slider::Apply(float value) const {
    // NaN is caught first because std::clamp would let it through, and NaN never equals value_ in
    // SetValue.
    return std::isnan(value) ? minValue_ : std::clamp(value, minValue_, maxValue_);
}

void Slider::SetValue(float value) {
    float clamped = Apply(value);
    // This also ends the recursion when a listener sets the same value again.
    if (clamped == value_) {
        return;
    }
    value_ = clamped;
    UpdateVisuals();
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Apply(value);
    UpdateVisuals();
}

float Slider::normalizedValue() const {
    return maxValue_ > minValue_ ? (value_ - minValue_) / (maxValue_ - minValue_) : 0.0f;
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetHandle(RectTransform* handle) {
    handle_ = handle ? handle->SelfRefAs<RectTransform>() : Ref<RectTransform>();
    UpdateVisuals();
}

void Slider::SetFill(RectTransform* fill) {
    fill_ = fill ? fill->SelfRefAs<RectTransform>() : Ref<RectTransform>();
    UpdateVisuals();
}

const RectTransform* Slider::Track() const {
    // The handle's anchors are fractions of its parent, so measuring on that same rectangle keeps
    // finger and handle in step.
    if (const RectTransform* handle = handle_.Get()) {
        if (Transform* parent = handle->transform().parent()) {
            if (const RectTransform* area = parent->gameObject().GetComponent<RectTransform>()) {
                return area;
            }
        }
    }
    return gameObject().GetComponent<RectTransform>();
}

Vector2 Slider::WorldPointForValue(float value) const {
    const RectTransform* track = Track();
    if (!track) {
        return Vector2(transform().position());
    }
    float fraction = maxValue_ > minValue_ ? (Apply(value) - minValue_) / (maxValue_ - minValue_) : 0.0f;
    Rect local = track->rect();
    Vector2 point = local.center();
    int axis = AxisOf(direction_);
    // On a track from -100 to 100 with range 0 to 10, value 2.5 gives fraction 0.25 and lands at
    // -100 + 0.25 * 200 = -50.
    point[axis] = local.min[axis] + fraction * local.size()[axis];
    return Vector2(track->transform().TransformPoint({point.x, point.y, 0}));
}

float Slider::ValueAtWorldPoint(Vector2 worldPoint) const {
    const RectTransform* track = Track();
    // With no usable track or range the current value is returned, so a drag changes nothing.
    if (!track || maxValue_ <= minValue_) {
        return value_;
    }
    Rect local = track->rect();
    int axis = AxisOf(direction_);
    float extent = local.size()[axis];
    if (extent <= 0) {
        return value_;
    }
    Vector3 inTrack = track->transform().InverseTransformPoint({worldPoint.x, worldPoint.y, 0});
    // On that same track, a local coordinate of 50 gives 150 / 200 = 0.75, hence 7.5.
    float fraction = std::clamp((inTrack[axis] - local.min[axis]) / extent, 0.0f, 1.0f);
    return minValue_ + fraction * (maxValue_ - minValue_);
}

void Slider::OnPointerDown(const PointerEvent& event) {
    if (!interactable_) {
        return;
    }
    // Cleared on each accepted press, or a press on the track would inherit the offset of an
    // earlier one.
    pressOffset_ = 0;
    if (const RectTransform* handle = handle_.Get(); handle && handle->gameObject().activeInHierarchy()) {
        Rect onHandle = handle->worldRect();
        if (onHandle.Contains(event.worldPosition)) {
            int axis = AxisOf(direction_);
            // A press at 305 on a handle centred at 300 stores 5; OnDrag subtracts it, so the
            // handle does not jump.
            pressOffset_ = event.worldPosition[axis] - onHandle.center()[axis];
        }
    }
    OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
    if (!interactable_) {
        return;
    }
    Vector2 point = event.worldPosition;
    point[AxisOf(direction_)] -= pressOffset_;
    SetValue(ValueAtWorldPoint(point));
}

void Slider::UpdateVisuals() {
    float fraction = normalizedValue();
    int axis = AxisOf(direction_);
    if (RectTransform* handle = handle_.Get()) {
        Vector2 min = handle->anchorMin();
        Vector2 max = handle->anchorMax();
        // Only the sliding axis is written; the anchors across the track stay as they were set.
        min[axis] = max[axis] = fraction;
        handle->SetAnchors(min, max);
    }
    if (RectTransform* fill = fill_.Get()) {
        Vector2 min = fill->anchorMin();
        Vector2 max = fill->anchorMax();
        min[axis] = 0;
        max[axis] = fraction;
        fill->SetAnchors(min, max);
    }
}

} // namespace cr
