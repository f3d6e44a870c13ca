#pragma once
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cr {

// The game's settings: the defaults file of the data folder, overlaid by the user's file.
// Keys are dotted paths ("window.width"). A user file may only set keys the defaults have, with
// a value of the same type; anything else is reported as "FILE:LINE: key: reason".
class Settings {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    // Loads the defaults and then the overlay (if any). Returns false and fills `errors` when a
    // file is unreadable or wrong; nothing is applied from a wrong overlay.
    bool Load(const std::string& defaultsPath, const std::optional<std::string>& overlayPath,
              std::vector<std::string>& errors);

    bool GetBool(std::string_view key, bool fallback) const;
    long long GetInt(std::string_view key, long long fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;

    // The settings of this run (loaded by the app before the first scene).
    static Settings& Current();

private:
    std::map<std::string, Value, std::less<>> values_;
};

// The user's settings file: $XDG_CONFIG_HOME/cab-ride/settings.toml (or ~/.config/…).
std::string DefaultSettingsPath();

} // namespace cr
