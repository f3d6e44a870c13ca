#pragma once
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/ThrottleFollower.h"

#include <cstdint>

namespace cr {

class Slider;

// A game controller's throttle trigger as a finger on the throttle slider (kThrottleControl):
// released = the slider's minimum, fully pulled = its maximum. The finger comes down when the
// trigger is pulled past kTriggerDeadZone and lifts when it is let go, and the slider keeps the
// value it was left at. Nothing is pressed while the slider is hidden or covered (LocateControl
// refuses). The finger's touches are queued to Input, so the frame's pointer routing applies them.
class ControllerThrottle final : public ThrottleFollower {
public:
    static constexpr const char* kThrottleControl = "Accelerometer"; // the gameplay screen's throttle slider
    static constexpr float kTriggerDeadZone = 0.05f;                 // of the trigger's travel

    void Follow(float pull) override;
    void Cancel() override;

private:
    void Lift();
    Vector2 PointFor(float value) const;

    Ref<Slider> slider_;                           // the slider the finger holds, while it is down
    std::int64_t key_ = 0;                         // the finger's touch key while it is down
    float value_ = 0;                              // where the finger holds the slider now
    std::int64_t nextKey_ = std::int64_t(1) << 57; // the finger's touch keys count up from here
};

} // namespace cr
