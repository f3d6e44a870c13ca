#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Math.h"

#include <SDL_events.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>

namespace cr {

class SdlHeldKeys;
class Slider;

// Game controllers through SDL's controller API, working the same controls the keyboard does.
// A controller is opened when SDL reports it added and closed when it goes. Its buttons stand in
// for keys: each button that KeyBindings gives an action (the settings' [controller] table,
// "controller.a = \"ok\"") holds the key of that action (the "ok" key, Return by default) for as
// long as it is held, so the gameplay screen's keyboard controls press the control a finger
// would. While KeyBindings listens for a button, a button that goes down is heard there instead.
// The triggers are analogue:
//   right trigger  the throttle: a finger on the throttle slider (kThrottleControl) follows the
//                  trigger, released = the slider's minimum, fully pulled = its maximum; it
//                  comes down when the trigger is pulled and lifts when it is let go, and the
//                  slider keeps the value it was left at;
//   left trigger   holds the "brake" key while pulled past kBrakePull (let go below kBrakeRelease).
// Nothing is pressed while the control is hidden or covered (LocateControl refuses).
class SdlControllers {
public:
    static constexpr const char* kThrottleControl = "Accelerometer"; // the gameplay screen's throttle slider
    static constexpr float kTriggerDeadZone = 0.05f; // of the trigger's travel
    static constexpr float kBrakePull = 0.5f;
    static constexpr float kBrakeRelease = 0.3f;

    // Holds keys through `keys`, which must outlive it.
    explicit SdlControllers(SdlHeldKeys& keys);
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Handles controller events (added, removed, buttons, axes); false for any other event.
    bool Handle(const SDL_Event& event);
    // Once before each frame: moves the throttle finger to the right trigger's place.
    void BeginFrame();
    // Lets go of everything (the window lost focus); the triggers count as released.
    void ReleaseAll();

    // The action of an SDL controller button, empty when it has none.
    const std::string& ActionOf(int button) const;

private:
    void PressButton(std::int32_t controller, int button, bool down);
    void Brake(float pull);
    void LiftThrottle();
    Vector2 ThrottlePoint(float pull) const;

    SdlHeldKeys& keys_;
    std::map<std::int32_t, SDL_GameController*> open_;            // by joystick instance id
    float throttlePull_ = 0;      // right trigger, 0 … 1, last reported
    bool throttleMoved_ = false;  // since the last frame
    bool braking_ = false;
    Ref<Slider> throttle_;        // the slider the throttle finger holds, while it is down
    std::int64_t throttleKey_ = 0;
    float throttleValue_ = 0;     // where the finger holds the slider now
    std::int64_t nextKey_ = std::int64_t(1) << 57; // the throttle finger's touch keys count up from here
};

} // namespace cr
