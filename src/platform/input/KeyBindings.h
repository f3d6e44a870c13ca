#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cr {

class Settings;

// Which keyboard key does each keyed action of the game, from the `[keys]` table of the settings
// ("keys.back = \"escape\""). The actions and their default keys:
//   back            "escape"  the device back key on a desktop (reaches the screens as "SystemBackButton")
//   camera_forward  "w"       moves the free-hand camera's orbit centre forward
//   camera_back     "s"       moves it back
//   throttle_up     "up"      the driver's controls, pressed as a finger would press them (the
//   throttle_down   "down"    gameplay scene's keyboard controls say how each key works them)
//   brake           "space"
//   reverse         "r"
//   horn            "h"
//   junction_left   "left"
//   junction_right  "right"
//   camera          "c"
//   lights          "l"
//   pause           "p"
//   ok              "return"  answers the tutorial prompt
// On a shown panel the four direction actions (throttle_up/_down, junction_left/_right) move the
// keyboard focus between its buttons and "ok" presses the focused one (the gameplay scene's
// keyboard controls, PanelFocus). Process-wide; read with Input::GetButton(action).
class KeyBindings {
public:
    struct Binding {
        std::string action;
        std::string key; // a KeyNames name
    };

    // Reads every action's key from `settings`. A missing key keeps the default; a key name that
    // is not a KeyNames name is logged once ("input") and keeps the default. A key may serve
    // several actions; each of them acts on it.
    static void Load(const Settings& settings);
    // Every action back to its default key.
    static void ResetToDefaults();

    static bool IsAction(std::string_view action);
    // The key bound to `action`; an unknown action is a contract error (empty name in release).
    static const std::string& KeyFor(std::string_view action);
    static const std::vector<Binding>& All();
};

} // namespace cr
