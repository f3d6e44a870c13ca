#pragma once
#include <optional>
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
// keyboard controls, PanelFocus).
// Process-wide; read with Input::GetButton(action).
//
// Game controller buttons stand in for the keys of actions: the `[controller]` table names each
// button's action ("controller.x = \"horn\""), and the button holds that action's key.
//
// The settings screen remaps both while the game runs (SetKey, SetButtonAction); a change acts
// from the next key or button press.
class KeyBindings {
public:
    struct Binding {
        std::string action;
        std::string key; // a KeyNames name
    };
    struct ButtonBinding {
        std::string button; // a `[controller]` key: "a", "dpad_up", "left_shoulder", …
        std::string action; // an action of the [keys] table, or empty for none
    };
    // The controller buttons, in the order of SDL's controller button numbers.
    static const std::vector<std::string>& ButtonNames();

    // Reads every action's key and every button's action from `settings`. A missing key keeps
    // the default; a key name that is not a KeyNames name is logged once ("input") and keeps the
    // default; a button whose action is not an action is logged and does nothing. A key may
    // serve several actions; each of them acts on it.
    static void Load(const Settings& settings);
    // Every action back to its default key; no button does anything.
    static void ResetToDefaults();

    static bool IsAction(std::string_view action);
    // The key bound to `action`; an unknown action is a contract error (empty name in release).
    static const std::string& KeyFor(std::string_view action);
    static const std::vector<Binding>& All();

    // Binds `key` to `action`. Returns why not ("\"f13\" is not a key name"), or empty.
    static std::string SetKey(std::string_view action, const std::string& key);
    // The action that `key` serves first (in the order of All), or empty.
    static std::string ActionOfKey(std::string_view key);

    static const std::vector<ButtonBinding>& Buttons();
    // The action of a controller button; empty when it has none or is not a button.
    static const std::string& ActionOfButton(std::string_view button);
    // Gives `button` the `action` (empty: none). Returns why not, or empty.
    static std::string SetButtonAction(std::string_view button, const std::string& action);

    // While listening, a controller button that goes down presses nothing: it is heard here
    // instead, for the settings screen to bind (its release goes on as usual). Stopping forgets
    // a button heard and not taken.
    static void ListenForButton(bool listen);
    static bool listeningForButton();
    // A controller reports the button that went down while listening.
    static void HearButton(const std::string& button);
    // The button heard since the last call, once.
    static std::optional<std::string> TakeHeardButton();

    // While the settings screen catches keys for a binding, the keys drive and focus nothing
    // (the keyboard controls skip them); it holds this on through the frame that catches the
    // key, so the caught key acts nowhere else.
    static void CatchKeys(bool catching);
    static bool catchingKeys();
};

} // namespace cr
