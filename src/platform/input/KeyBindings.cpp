/*
 * Keeps three process-wide tables or states in function-local statics: the key of each action, the
 * action of each controller button, and what the settings screen is listening for. Loading or
 * resetting replaces both tables, while the setters edit one entry in place and return an error
 * text, or an empty string on success. Lookups scan the tables from the front, so order decides
 * when a key is bound twice. A button reaches a key in two steps, first its action and then that
 * action's key.
 */
#include "platform/input/KeyBindings.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/input/KeyNames.h"

#include <cassert>

namespace cr {
namespace {

// This list fixes which actions exist and their order, because Load walks it and SetKey only
// changes keys. An action missing here cannot be bound from the settings.
std::vector<KeyBindings::Binding> Defaults() {
    return {{"back", "escape"},
            {"camera_forward", "w"},
            {"camera_back", "s"},
            {"throttle_up", "up"},
            {"throttle_down", "down"},
            {"brake", "space"},
            {"reverse", "r"},
            {"horn", "h"},
            {"junction_left", "left"},
            {"junction_right", "right"},
            {"camera", "c"},
            {"lights", "l"},
            {"pause", "p"},
            {"ok", "return"}};
}

std::vector<KeyBindings::Binding>& Current() {
    static std::vector<KeyBindings::Binding> bindings = Defaults();
    return bindings;
}

// One entry per controller button, so SetButtonAction only has to find an entry and never adds
// one.
std::vector<KeyBindings::ButtonBinding> NoButtons() {
    std::vector<KeyBindings::ButtonBinding> buttons;
    for (const std::string& name : KeyBindings::ButtonNames()) {
        buttons.push_back({name, ""});
    }
    return buttons;
}

std::vector<KeyBindings::ButtonBinding>& CurrentButtons() {
    static std::vector<KeyBindings::ButtonBinding> buttons = NoButtons();
    return buttons;
}

// `on` and `heard` serve button listening and `keys` serves key catching; the two modes are
// switched separately.
struct Listening {
    bool on = false;
    bool keys = false;
    std::optional<std::string> heard;
};
Listening& Listen() {
    static Listening listening;
    return listening;
}

} // namespace

// Both tables are built aside and then moved in whole. That replaces the old entries, so
// references obtained earlier from KeyFor or ActionOfButton must not be kept across this call.
void KeyBindings::Load(const Settings& settings) {
    std::vector<Binding> defaults = Defaults();
    std::vector<Binding> loaded;
    for (const Binding& binding : defaults) {
        std::string settingKey = "keys." + binding.action;
        std::string key = settings.GetString(settingKey, binding.key);
        // A bad name costs only its own action: with keys.horn set to "f13", horn goes back to "h"
        // and the other actions keep what the settings gave them.
        if (!KeyNames::IsKnown(key)) {
            Log::Warning("input", "settings: " + settingKey + ": \"" + key + "\" is not a key name; using \"" +
                                      binding.key + "\"");
            key = binding.key;
        }
        loaded.push_back({binding.action, key});
    }
    Current() = std::move(loaded);

    std::vector<ButtonBinding> buttons = NoButtons();
    for (ButtonBinding& button : buttons) {
        std::string settingKey = "controller." + button.button;
        std::string action = settings.GetString(settingKey, "");
        // Empty is a valid choice meaning no action, so it passes without a warning.
        if (!action.empty() && !IsAction(action)) {
            Log::Warning("input", settingKey + ": \"" + action +
                                      "\" is not an action of the [keys] table; the button does nothing");
            action.clear();
        }
        button.action = action;
    }
    CurrentButtons() = std::move(buttons);
}

void KeyBindings::ResetToDefaults() {
    Current() = Defaults();
    CurrentButtons() = NoButtons();
}

// The position in this list is the button number: SdlControllers indexes it directly, so 0 is "a"
// and 11 is "dpad_up". Inserting or reordering names would shift the buttons after them.
const std::vector<std::string>& KeyBindings::ButtonNames() {
    static const std::vector<std::string> names = {
        "a",
        "b",
        "x",
        "y",
        "back",
        "guide",
        "start",
        "left_stick",
        "right_stick",
        "left_shoulder",
        "right_shoulder",
        "dpad_up",
        "dpad_down",
        "dpad_left",
        "dpad_right",
        "misc",
        "paddle1",
        "paddle2",
        "paddle3",
        "paddle4",
        "touchpad",
    };
    return names;
}

bool KeyBindings::IsAction(std::string_view action) {
    for (const Binding& binding : Current()) {
        if (binding.action == action) {
            return true;
        }
    }
    return false;
}

// Returns a reference into the live table, so a later SetKey for the same action shows through it.
const std::string& KeyBindings::KeyFor(std::string_view action) {
    for (const Binding& binding : Current()) {
        if (binding.action == action) {
            return binding.key;
        }
    }
    assert(false && "KeyBindings::KeyFor: unknown action");
    static const std::string none;
    return none;
}

const std::vector<KeyBindings::Binding>& KeyBindings::All() {
    return Current();
}

// The key is checked first, so when both arguments are wrong the message is about the key. A key
// already serving another action is accepted, and that action keeps it too.
std::string KeyBindings::SetKey(std::string_view action, const std::string& key) {
    if (!KeyNames::IsKnown(key)) {
        return "\"" + key + "\" is not a key name";
    }
    for (Binding& binding : Current()) {
        if (binding.action == action) {
            binding.key = key;
            return {};
        }
    }
    return "\"" + std::string(action) + "\" is not an action";
}

// With horn also set to "space", this returns "brake" for "space", because brake stands earlier in
// the table.
std::string KeyBindings::ActionOfKey(std::string_view key) {
    for (const Binding& binding : Current()) {
        if (binding.key == key) {
            return binding.action;
        }
    }
    return {};
}

const std::vector<KeyBindings::ButtonBinding>& KeyBindings::Buttons() {
    return CurrentButtons();
}

const std::string& KeyBindings::ActionOfButton(std::string_view button) {
    for (const ButtonBinding& binding : CurrentButtons()) {
        if (binding.button == button) {
            return binding.action;
        }
    }
    static const std::string none;
    return none;
}

std::string KeyBindings::SetButtonAction(std::string_view button, const std::string& action) {
    if (!action.empty() && !IsAction(action)) {
        return "\"" + action + "\" is not an action";
    }
    for (ButtonBinding& binding : CurrentButtons()) {
        if (binding.button == button) {
            binding.action = action;
            return {};
        }
    }
    return "\"" + std::string(button) + "\" is not a controller button";
}

// Starting clears the heard button as well, so a new listen never begins with an old answer.
void KeyBindings::ListenForButton(bool listen) {
    Listen().on = listen;
    Listen().heard.reset();
}

bool KeyBindings::listeningForButton() {
    return Listen().on;
}

// Only the latest button is kept: if two go down before TakeHeardButton is called, the second
// replaces the first.
void KeyBindings::HearButton(const std::string& button) {
    if (Listen().on) {
        Listen().heard = button;
    }
}

void KeyBindings::CatchKeys(bool catching) {
    Listen().keys = catching;
}

bool KeyBindings::catchingKeys() {
    return Listen().keys;
}

std::optional<std::string> KeyBindings::TakeHeardButton() {
    std::optional<std::string> heard = std::move(Listen().heard);
    // Moving from an optional leaves it holding a moved-from string, so without this reset the
    // next call would report a button again.
    Listen().heard.reset();
    return heard;
}

} // namespace cr
