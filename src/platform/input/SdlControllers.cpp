/*
 * Turns SDL controller events into held keys and a throttle pull. Buttons go from number to name,
 * to action, to key, and then press or release that key under a holder name. The left trigger
 * becomes an on/off brake key at once, whereas the right trigger's pull is only stored by Handle
 * and passed on by the next BeginFrame. Trigger state is shared by all open controllers, while
 * button holders are kept apart per controller.
 */
#include "platform/input/SdlControllers.h"

#include "platform/core/Log.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/SdlHeldKeys.h"
#include "platform/input/ThrottleFollower.h"

#include <SDL_gamecontroller.h>

#include <algorithm>

namespace cr {
namespace {

constexpr float kAxisMax = 32767;

// The [controller] table's key of an SDL controller button, empty for one it does not name.
const std::string& ButtonName(int button) {
    static const std::string none;
    const std::vector<std::string>& names = KeyBindings::ButtonNames();
    return button >= 0 && static_cast<std::size_t>(button) < names.size() ? names[static_cast<std::size_t>(button)]
                                                                          : none;
}

// Names who holds a key, for example "pad 0 a". Press, release and removal must build the same
// text, and the controller id keeps the same button on two pads distinct.
std::string HolderOf(std::int32_t controller, int button) {
    return "pad " + std::to_string(controller) + " " + ButtonName(button);
}

// Carries no controller id, as the single `braking_` flag covers every controller's left trigger.
constexpr const char* kBrakeHolder = "left trigger";

} // namespace

// The assertion stops the build if SDL's button count changes, since the name list is indexed by
// SDL's numbers.
SdlControllers::SdlControllers(SdlHeldKeys& keys, ThrottleFollower& throttle) : keys_(keys), throttle_(throttle) {
    static_assert(SDL_CONTROLLER_BUTTON_MAX == 21, "KeyBindings::ButtonNames follows SDL's controller buttons");
}

SdlControllers::~SdlControllers() {
    for (const auto& controller : open_) {
        SDL_GameControllerClose(controller.second);
    }
}

const std::string& SdlControllers::ActionOf(int button) const {
    return KeyBindings::ActionOfButton(ButtonName(button));
}

// Returns true for every controller event kind it lists, even when nothing comes of it, such as a
// stick axis or a button with no action.
bool SdlControllers::Handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED: {
        // `which` is the device index here; later events name the joystick instance.
        if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
            SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
            if (open_.count(id)) {
                // SDL counts opens of the same device, so this close only undoes the extra open
                // and the stored handle stays usable.
                SDL_GameControllerClose(controller); // already open: SDL reports controllers present at start twice
            } else {
                open_[id] = controller;
                const char* name = SDL_GameControllerName(controller);
                Log::Info("input", std::string("game controller connected: ") + (name ? name : "(unnamed)"));
            }
        } else {
            Log::Warning("input", std::string("cannot open a game controller: ") + SDL_GetError());
        }
        return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
        auto it = open_.find(event.cdevice.which);
        if (it != open_.end()) {
            SDL_GameControllerClose(it->second);
            open_.erase(it);
            Log::Info("input", "game controller disconnected");
        }
        // Releases by holder rather than by key, so it needs no lookup of what each button is
        // bound to.
        for (int button = 0; button < SDL_CONTROLLER_BUTTON_MAX; ++button) {
            keys_.ReleaseHolder(HolderOf(event.cdevice.which, button));
        }
        // Its triggers are let go with it (with two controllers, the other one's next move
        // takes them up again).
        Brake(0);
        throttlePull_ = 0;
        // Marks the zero pull as a move, so the next BeginFrame passes it to the throttle.
        throttleMoved_ = true;
        return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
        PressButton(event.cbutton.which, event.cbutton.button, event.type == SDL_CONTROLLERBUTTONDOWN);
        return true;
    case SDL_CONTROLLERAXISMOTION: {
        // Scales to 0 … 1 and cuts negative values to 0: a reading of 16384 gives just over 0.5,
        // enough to brake.
        float pull = std::clamp(static_cast<float>(event.caxis.value) / kAxisMax, 0.0f, 1.0f);
        if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT) {
            throttlePull_ = pull;
            throttleMoved_ = true;
        } else if (event.caxis.axis == SDL_CONTROLLER_AXIS_TRIGGERLEFT) {
            Brake(pull);
        }
        return true;
    }
    default:
        return false;
    }
}

void SdlControllers::PressButton(std::int32_t controller, int button, bool down) {
    // Only the press is diverted. A button without a name is not heard, as there would be nothing
    // to bind.
    if (down && KeyBindings::listeningForButton() && !ButtonName(button).empty()) {
        KeyBindings::HearButton(ButtonName(button)); // the settings screen binds it
        return;
    }
    const std::string& action = ActionOf(button);
    if (action.empty()) {
        return;
    }
    const std::string& key = KeyBindings::KeyFor(action);
    if (down) {
        keys_.Press(key, HolderOf(controller, button));
    } else {
        keys_.Release(key, HolderOf(controller, button));
    }
}

// Two thresholds keep a trigger resting near one of them from flickering the key. Pulls of 0.55,
// 0.4, 0.29 and 0.4 press, hold, release and stay released.
void SdlControllers::Brake(float pull) {
    if (!braking_ && pull >= kBrakePull) {
        braking_ = true;
        keys_.Press(KeyBindings::KeyFor("brake"), kBrakeHolder);
    } else if (braking_ && pull < kBrakeRelease) {
        braking_ = false;
        keys_.Release(KeyBindings::KeyFor("brake"), kBrakeHolder);
    }
}

void SdlControllers::BeginFrame() {
    if (throttleMoved_) {
        throttleMoved_ = false;
        throttle_.Follow(throttlePull_);
    }
}

// Cancels the throttle instead of sending a pull of 0, and drops a move still waiting so the next
// BeginFrame does not send it. The caller must release the held keys itself.
void SdlControllers::ReleaseAll() {
    throttle_.Cancel();
    throttlePull_ = 0;
    throttleMoved_ = false;
    braking_ = false; // the held keys go with everything else the window's devices hold
}

} // namespace cr
