#include "content/input/KeyboardControls.h"

#include "content/scenes/GameplayInterfaceBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ControlPress.h"
#include "platform/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace cr {
namespace {

// Keyboard fingers count up from here: below the built-in driver's (2^61 up) and the scripts'
// (2^62 up), far above any device's.
std::int64_t NextTouchKey() {
    static std::int64_t next = std::int64_t(1) << 60;
    return next++;
}

constexpr float kSameValue = 1e-4f; // slider values closer than this need no move

// The keys that work a shown panel, and what each does there.
struct PanelKey {
    const char* action;
    bool press;                      // presses the focused button; else moves the focus
    PanelFocus::Direction direction; // moves
};
const PanelKey kPanelKeys[] = {
    {"throttle_up", false, PanelFocus::Direction::Up},
    {"throttle_down", false, PanelFocus::Direction::Down},
    {"junction_left", false, PanelFocus::Direction::Left},
    {"junction_right", false, PanelFocus::Direction::Right},
    {"ok", true, PanelFocus::Direction::Up},
};

bool IsPanelKey(const char* action) {
    for (const PanelKey& key : kPanelKeys) {
        if (std::string_view(key.action) == action) {
            return true;
        }
    }
    return false;
}

bool IsPanelLayer(const Canvas& canvas) {
    return canvas.sortOrder() >= GameplayInterfaceBuilder::kPanelLayerOrder &&
           canvas.sortOrder() < GameplayInterfaceBuilder::kPromptLayerOrder;
}

} // namespace

const std::vector<std::string>& KeyboardControls::panelDefaults() {
    static const std::vector<std::string> defaults = {"Resume", "NextLevel", "PlayOn",
                                                      "Retry",  "Later",     "HostOverlayClose"};
    return defaults;
}

KeyboardControls::KeyboardControls() : focus_({IsPanelLayer, panelDefaults(), "FocusRing", 8}) {
}

const std::vector<KeyboardControls::Keyed>& KeyboardControls::Actions() {
    static const std::vector<Keyed> actions = {
        {"throttle_up", Gesture::Throttle, {"Accelerometer"}, 1},
        {"throttle_down", Gesture::Throttle, {"Accelerometer"}, -1},
        {"brake", Gesture::Hold, {"BrakeButton"}, 0},
        {"reverse", Gesture::Hold, {"ReverseButton"}, 0},
        {"horn", Gesture::Hold, {"Horn"}, 0},
        {"junction_left", Gesture::Push, {"DirectionChangeSlider"}, -1},
        {"junction_right", Gesture::Push, {"DirectionChangeSlider"}, 1},
        {"camera", Gesture::Tap, {"CameraButton"}, 0},
        {"lights", Gesture::Tap, {"Light"}, 0},
        {"pause", Gesture::Tap, {"PauseButton", "Resume"}, 0},
        {"ok", Gesture::Tap, {"InsOkButton", "Halt"}, 0},
    };
    return actions;
}

void KeyboardControls::Update() {
    // Let-go keys lift their fingers first, so another key pressed this frame finds the control
    // free (throttle up let go as throttle down comes down).
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        if (!Input::GetButton(it->action)) {
            Lift(*it);
            it = fingers_.erase(it);
        } else {
            ++it;
        }
    }
    for (Finger& finger : fingers_) {
        finger.heldSeconds += Time::unscaledDeltaTime();
        for (const Keyed& keyed : Actions()) {
            if (finger.action == keyed.action) {
                Follow(finger, keyed);
            }
        }
    }
    if (KeyBindings::catchingKeys()) {
        return; // the settings screen takes the keys for a binding
    }
    const bool onPanel = WorkPanel();
    if (Input::keysDown().empty()) {
        return; // no key went down this frame: nothing to press (the usual frame)
    }
    for (const Keyed& keyed : Actions()) {
        if (Input::GetButtonDown(keyed.action) && !(onPanel && IsPanelKey(keyed.action))) {
            Press(keyed);
        }
    }
}

bool KeyboardControls::WorkPanel() {
    if (!focus_.Track()) {
        return false;
    }
    if (Input::keysDown().empty()) {
        return true;
    }
    for (const PanelKey& key : kPanelKeys) {
        if (!Input::GetButtonDown(key.action)) {
            continue;
        }
        if (key.press) {
            focus_.Press();
        } else {
            focus_.Move(key.direction);
        }
    }
    return true;
}

void KeyboardControls::OnDisable() {
    focus_.Clear();
    for (const Finger& finger : fingers_) {
        Lift(finger);
    }
    fingers_.clear();
}

void KeyboardControls::Press(const Keyed& keyed) {
    const bool onSlider = keyed.gesture == Gesture::Throttle || keyed.gesture == Gesture::Push;
    std::string problems; // why each control refused, for the log
    for (const char* control : keyed.controls) {
        if (Holds(control)) {
            return; // another key has its finger there
        }
        std::string problem;
        std::optional<ControlSpot> spot = LocateControl(control, onSlider, problem);
        if (!spot) {
            problems += (problems.empty() ? "" : "; ") + problem;
            continue;
        }
        Finger finger;
        finger.action = keyed.action;
        finger.control = control;
        finger.touchKey = NextTouchKey();
        finger.screen = Canvas::ReferenceToScreen(spot->world);
        Input::QueueDerived(InputEvent::TouchDown(finger.touchKey, finger.screen));
        if (keyed.gesture == Gesture::Tap) {
            // The input system lifts it in the frame after it came down: a click.
            Input::QueueDerived(InputEvent::TouchUp(finger.touchKey, finger.screen));
            return;
        }
        if (Slider* slider = onSlider ? spot->control->GetComponent<Slider>() : nullptr) {
            finger.slider = slider->SelfRefAs<Slider>();
            finger.startValue = finger.value = slider->value();
        }
        fingers_.push_back(std::move(finger));
        Follow(fingers_.back(), keyed);
        return;
    }
    // Nothing to press now (a panel covers the control, or it is not shown): the key does nothing.
    Log::Info("input", "key \"" + KeyBindings::KeyFor(keyed.action) + "\" (" + keyed.action + "): " + problems);
}

void KeyboardControls::Follow(Finger& finger, const Keyed& keyed) {
    const Slider* slider = finger.slider.Get();
    if (!slider) {
        return; // a button's finger rests where it came down
    }
    float target = keyed.direction > 0 ? slider->maxValue() : slider->minValue();
    if (keyed.gesture == Gesture::Throttle) {
        float runOn = std::max(0.0f, finger.heldSeconds - kThrottleRepeatDelay);
        float travel = (kThrottleStep + kThrottleRate * runOn) * (slider->maxValue() - slider->minValue());
        target = std::clamp(finger.startValue + keyed.direction * travel, slider->minValue(), slider->maxValue());
    }
    if (std::fabs(target - finger.value) < kSameValue) {
        return;
    }
    finger.value = target;
    finger.screen = Canvas::ReferenceToScreen(slider->WorldPointForValue(target));
    Input::QueueDerived(InputEvent::TouchMove(finger.touchKey, finger.screen));
}

void KeyboardControls::Lift(const Finger& finger) {
    Input::QueueDerived(InputEvent::TouchUp(finger.touchKey, finger.screen));
}

bool KeyboardControls::Holds(const std::string& control) const {
    return std::any_of(fingers_.begin(), fingers_.end(),
                       [&control](const Finger& finger) { return finger.control == control; });
}

} // namespace cr
