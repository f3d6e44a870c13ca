#pragma once
#include <SDL_events.h>

#include <cstdint>
#include <map>
#include <string>

namespace cr {

class SdlHeldKeys;
class ThrottleFollower;

// Game controllers through SDL's controller API, working the same controls the keyboard does.
// A controller is opened when SDL reports it added and closed when it goes. Its buttons stand in
// for keys: each button that KeyBindings gives an action (the settings' [controller] table,
// "controller.a = \"ok\"") holds the key of that action (the "ok" key, Return by default) for as
// long as it is held, so the gameplay screen's keyboard controls press the control a finger
// would. While KeyBindings listens for a button, a button that goes down is heard there instead.
// The triggers are analogue:
//   right trigger  the throttle: its pull goes to a ThrottleFollower once before each frame in
//                  which it moved (the interface's ControllerThrottle works the throttle slider);
//   left trigger   holds the "brake" key while pulled past kBrakePull (let go below kBrakeRelease).
class SdlControllers {
public:
    static constexpr float kBrakePull = 0.5f;
    static constexpr float kBrakeRelease = 0.3f;

    // Holds keys through `keys` and moves the throttle through `throttle`; both must outlive it.
    SdlControllers(SdlHeldKeys& keys, ThrottleFollower& throttle);
    ~SdlControllers();
    SdlControllers(const SdlControllers&) = delete;
    SdlControllers& operator=(const SdlControllers&) = delete;

    // Handles controller events (added, removed, buttons, axes); false for any other event.
    bool Handle(const SDL_Event& event);
    // Once before each frame: hands the right trigger's new pull, if it moved, to the throttle.
    void BeginFrame();
    // Lets go of everything (the window lost focus); the triggers count as released.
    void ReleaseAll();

    // The action of an SDL controller button, empty when it has none.
    const std::string& ActionOf(int button) const;

private:
    void PressButton(std::int32_t controller, int button, bool down);
    void Brake(float pull);

    SdlHeldKeys& keys_;
    ThrottleFollower& throttle_;
    std::map<std::int32_t, SDL_GameController*> open_; // by joystick instance id
    float throttlePull_ = 0;                           // right trigger, 0 … 1, last reported
    bool throttleMoved_ = false;                       // since the last frame
    bool braking_ = false;
};

} // namespace cr
