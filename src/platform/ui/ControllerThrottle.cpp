/*
 * Turns the trigger's pull into queued touch events on the throttle slider. Follow puts the finger
 * down, moves it and lifts it; Lift and Cancel both end the touch and clear the slider and key,
 * and Cancel does so without moving the slider.
 */
#include "platform/ui/ControllerThrottle.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/Slider.h"

#include <cmath>
#include <optional>
#include <string>

namespace cr {
namespace {

constexpr float kSameValue = 1e-3f; // of the slider's range: closer needs no move

} // namespace

Vector2 ControllerThrottle::PointFor(float value) const {
    return Canvas::ReferenceToScreen(slider_->WorldPointForValue(value));
}

void ControllerThrottle::Follow(float pull) {
    const bool pulled = pull > kTriggerDeadZone;
    if (!slider_ && pulled) {
        std::string problem;
        std::optional<ControlSpot> spot = LocateControl(kThrottleControl, true, problem);
        Slider* slider = spot ? spot->control->GetComponent<Slider>() : nullptr;
        if (!slider) {
            Log::Info("input", "right trigger (throttle): " + (spot ? std::string("not a slider") : problem));
            return;
        }
        slider_ = slider->SelfRefAs<Slider>();
        key_ = nextKey_++;
        // The finger lands at the slider's present value; the same call then goes on to move it to
        // the trigger's.
        value_ = slider->value();
        Input::Queue(InputEvent::TouchDown(key_, Canvas::ReferenceToScreen(spot->world)));
    }
    const Slider* slider = slider_.Get();
    if (!slider) {
        Lift(); // not held, or the slider went away under the finger
        return;
    }
    const float range = slider->maxValue() - slider->minValue();
    // On a slider from 0 to 2 a pull of 0.25 gives 0.5. A released trigger gives the minimum, so
    // the slider is drawn back before the finger lifts.
    const float value = slider->minValue() + (pulled ? pull : 0.0f) * range;
    if (std::fabs(value - value_) > kSameValue * range) {
        value_ = value;
        Input::Queue(InputEvent::TouchMove(key_, PointFor(value)));
    }
    if (!pulled) {
        Lift();
    }
}

void ControllerThrottle::Lift() {
    // The up event needs a living slider to compute its point; without one a finger still down is
    // cancelled, and with no key nothing is queued.
    if (slider_.Get()) {
        Input::Queue(InputEvent::TouchUp(key_, PointFor(value_)));
    } else if (key_) {
        Input::Queue(InputEvent::TouchCancel(key_));
    }
    slider_ = {};
    key_ = 0;
}

void ControllerThrottle::Cancel() {
    if (key_) {
        Input::Queue(InputEvent::TouchCancel(key_)); // the slider stays where it was
    }
    slider_ = {};
    key_ = 0;
}

} // namespace cr
