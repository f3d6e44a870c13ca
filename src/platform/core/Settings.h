#pragma once
#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace cr {

// The game's settings: the defaults file of the data folder, overlaid by the user's file.
// Keys are dotted paths ("window.width"). A user file may only set keys the defaults have, with
// a value of the same type; anything else is reported as "FILE:LINE: key: reason".
//
// The settings screen changes them while the game runs (Set) and writes the user's file (Save).
// Whoever applies a setting (the window, the sound) compares revision() with the one it last
// applied, so a change takes effect at once without anyone registering for it.
class Settings {
public:
    using Value = std::variant<bool, long long, double, std::string>;

    // Loads the defaults and then the overlay (if any). Returns false and fills `errors` when a
    // file is unreadable or wrong; nothing is applied from a wrong overlay. Each file is checked
    // before it is parsed: at most 256 KiB, nested at most 8 levels. Every number must be finite
    // and inside its key's range; a number in the defaults without a range is an error too.
    bool Load(const std::string& defaultsPath, const std::optional<std::string>& overlayPath,
              std::vector<std::string>& errors);

    bool GetBool(std::string_view key, bool fallback) const;
    long long GetInt(std::string_view key, long long fallback) const;
    double GetDouble(std::string_view key, double fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback) const;
    // The value of `key`, or none for a key the defaults do not have.
    std::optional<Value> Get(std::string_view key) const;

    // Changes one setting for this run (Save keeps it). Only keys of the defaults, with a value
    // of their type (a whole number where a number is expected counts as that number), inside
    // the key's range where it has one (volumes 0 … 1, "interface.scale" 0.75 … 2). Returns an
    // empty string, or why nothing changed ("audio.master_volume: 1.5 is above 1").
    std::string Set(std::string_view key, const Value& value);
    // Counts the changes made by Load and Set: it moves whenever a value may have changed.
    std::uint64_t revision() const { return revision_; }

    // The user's file that Save writes: the one the run was started with (--settings FILE), or
    // the default path when the run had none. Empty: Save refuses.
    const std::string& userFile() const { return userFile_; }
    void SetUserFile(std::string path) { userFile_ = std::move(path); }
    // Writes the user's file: every key the file held when loaded and every key Set since,
    // nothing else. It is written beside itself under a temporary name and then renamed over
    // the old one, so a crash leaves either the old file or the new one, never half of one. The
    // folder is made when missing. Returns false with `error` ("cannot write FILE: reason").
    bool Save(std::string& error) const;

    // A value as it is written in a settings file ("0.5", "true", "\"h\"").
    static std::string Format(const Value& value);

    // The settings of this run (loaded by the app before the first scene).
    static Settings& Current();

private:
    std::map<std::string, Value, std::less<>> values_;
    std::map<std::string, Value, std::less<>> defaults_;
    std::set<std::string, std::less<>> userKeys_; // keys the user's file held or Set changed
    std::string userFile_;
    std::uint64_t revision_ = 0;
};

// The user's settings file: $XDG_CONFIG_HOME/cab-ride/settings.toml (or ~/.config/…).
std::string DefaultSettingsPath();

} // namespace cr
