#include "platform/input/KeyBindings.h"

#include "platform/app/Settings.h"
#include "platform/core/Log.h"
#include "platform/input/KeyNames.h"

#include <cassert>

namespace cr {
namespace {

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

} // namespace

void KeyBindings::Load(const Settings& settings) {
    std::vector<Binding> defaults = Defaults();
    std::vector<Binding> loaded;
    for (const Binding& binding : defaults) {
        std::string settingKey = "keys." + binding.action;
        std::string key = settings.GetString(settingKey, binding.key);
        if (!KeyNames::IsKnown(key)) {
            Log::Warning("input", "settings: " + settingKey + ": \"" + key + "\" is not a key name; using \"" +
                                      binding.key + "\"");
            key = binding.key;
        }
        loaded.push_back({binding.action, key});
    }
    Current() = std::move(loaded);
}

void KeyBindings::ResetToDefaults() {
    Current() = Defaults();
}

bool KeyBindings::IsAction(std::string_view action) {
    for (const Binding& binding : Current()) {
        if (binding.action == action) {
            return true;
        }
    }
    return false;
}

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

} // namespace cr
