#pragma once

namespace cr {

// What a game controller's analogue throttle (the right trigger, SdlControllers) works. Input
// only reads the trigger; the interface side moves the on-screen control it stands for
// (ControllerThrottle), so input never reaches into the interface's controls.
class ThrottleFollower {
public:
    virtual ~ThrottleFollower() = default;
    // Once before a frame in which the trigger moved: its pull, 0 (let go) … 1 (fully pulled).
    virtual void Follow(float pull) = 0;
    // Lets go of the control without a click (the window lost focus); it keeps its value.
    virtual void Cancel() = 0;
};

} // namespace cr
