#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PanelFocus.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cr {

class Slider;

// The keyboard as a player's hand on the gameplay screen: each keyed action of KeyBindings puts
// a finger on its control, queued to the input system at the control's press point exactly as a
// touch would land, so the controls' own handlers decide what happens (a refused press — the
// control hidden or covered, LocateControl — changes nothing). Its fingers use touch keys of
// their own, apart from the device's, the scripts' and the built-in driver's.
//
//   throttle_up / throttle_down  the throttle slider ("Accelerometer"): a press moves it one step
//                                (kThrottleStep) at once; held past kThrottleRepeatDelay it keeps
//                                moving at kThrottleRate until the key is let go or the slider
//                                reaches its end. The finger stays on the slider while the key is
//                                held, as a thumb would, and the slider keeps its value after.
//   brake, reverse, horn         "BrakeButton", "ReverseButton", "Horn": held while the key is held
//   junction_left / _right       "DirectionChangeSlider": pushed to its left / right end while held;
//                                it springs back on release, as from a finger
//   camera, lights               a tap of "CameraButton", "Light" when the key goes down
//   pause                        a tap of "PauseButton", or of "Resume" while the pause panel covers it
//   ok                           a tap of the prompt's "InsOkButton", or of "Halt" when that is shown
//
// While a panel is shown (a layer of the gameplay panels' sort orders, GameplayInterfaceBuilder:
// from kPanelLayerOrder up to below kPromptLayerOrder, so a new panel at those orders works
// without code), the direction keys and "ok" work its buttons instead (PanelFocus):
//   throttle_up / throttle_down, junction_left / junction_right  move the focus up, down, left,
//                                right (a first press focuses the panel's default: panelDefaults);
//                                on a focused slider, the keys along it step its value
//   ok                           presses the focused button (with nothing focused yet, focuses
//                                the default)
// The other keys keep their controls there ("pause" resumes on the pause panel). The focus is
// dropped when the panel closes.
//
// "back" (Escape) is not handled here: the input system reports it as the device's back key.
// One finger per control: a key whose control another key already holds is ignored. Fingers lift
// when their key is let go, and all of them when the component is disabled or destroyed. Times
// are unscaled, so the keys also work while the world is held (a prompt, the pause panel).
class KeyboardControls : public Component {
public:
    static constexpr float kThrottleStep = 0.1f;        // of the throttle's range, per press
    static constexpr float kThrottleRepeatDelay = 0.3f; // seconds a key is held before the throttle runs on
    static constexpr float kThrottleRate = 0.5f;        // of the throttle's range per second, running on

    // The controls a panel focuses first, where it has one of them (the way on).
    static const std::vector<std::string>& panelDefaults();

    KeyboardControls();

    void Update() override;
    void OnDisable() override;

private:
    enum class Gesture {
        Tap,      // down and up at once
        Hold,     // down while the key is held
        Throttle, // on the slider while held, moving it step by step and then steadily
        Push,     // on the slider while held, at one of its ends
    };
    struct Keyed {
        const char* action; // a KeyBindings action
        Gesture gesture;
        std::vector<const char*> controls; // the first one a finger can press is pressed
        float direction;                   // Throttle and Push: +1 up / right, −1 down / left
    };
    struct Finger {
        std::string action;
        std::string control;
        Ref<Slider> slider; // Throttle and Push: the slider it holds
        std::int64_t touchKey = 0;
        Vector2 screen{0, 0};  // where it touches now, screen pixels
        float startValue = 0;  // sliders: the value under the finger when it came down
        float value = 0;       // sliders: the value it holds the slider at now
        float heldSeconds = 0; // unscaled seconds since it came down
    };

    static const std::vector<Keyed>& Actions();
    // Works the shown panel with this frame's key presses; false when no panel is shown.
    bool WorkPanel();
    void Press(const Keyed& keyed);
    void Follow(Finger& finger, const Keyed& keyed);
    void Lift(const Finger& finger);
    bool Holds(const std::string& control) const;

    std::vector<Finger> fingers_; // one per held key
    PanelFocus focus_;
};

} // namespace cr
