/*
 * Reads TOML files into one flat map of typed values and answers lookups from it. Load parses the
 * defaults, checks each overlay entry against them by key and type, and swaps the merged map in
 * only when the checks pass, so a failed load leaves the earlier values in place. Problems are
 * appended to the caller's error list. The getters do not convert between types: a mismatch gives
 * the fallback.
 */
#include "platform/app/Settings.h"

#include <toml++/toml.h>

#include <cstdlib>
#include <functional>

namespace cr {
namespace {

std::string Where(const std::string& file, const toml::source_region& region) {
    return file + ":" + std::to_string(region.begin.line);
}

// Flattens a TOML table into dotted keys. Arrays and dates are not settings types.
void Flatten(const toml::table& table, const std::string& prefix, const std::string& file,
             std::map<std::string, Settings::Value, std::less<>>& out, std::vector<std::string>& errors) {
    for (const auto& [name, node] : table) {
        // A root key keeps its bare name, since the prefix is empty there; `width` under
        // `[window]` becomes "window.width".
        std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        if (const toml::table* inner = node.as_table()) {
            Flatten(*inner, key, file, out, errors);
        } else if (node.is_boolean()) {
            out[key] = node.value<bool>().value_or(false);
        } else if (node.is_integer()) {
            // The branch taken here fixes the variant index that Load compares: `1` is stored as
            // long long, `1.0` as double.
            out[key] = node.value<long long>().value_or(0);
        } else if (node.is_floating_point()) {
            out[key] = node.value<double>().value_or(0.0);
        } else if (node.is_string()) {
            out[key] = node.value<std::string>().value_or("");
        } else {
            // An unusable value is reported and skipped while the walk goes on, so one pass lists
            // them all.
            errors.push_back(Where(file, node.source()) + ": " + key + ": not a setting value (use a number, true/false or a string)");
        }
    }
}

// The error list may already hold entries, so success is judged by whether it grew here. On false,
// `out` can still hold the values flattened before and after a bad one, and the caller must drop
// it.
bool ParseFile(const std::string& path, std::map<std::string, Settings::Value, std::less<>>& out,
               std::vector<std::string>& errors) {
    try {
        toml::table table = toml::parse_file(path);
        std::size_t before = errors.size();
        Flatten(table, "", path, out, errors);
        return errors.size() == before;
    } catch (const toml::parse_error& error) {
        const auto& begin = error.source().begin;
        errors.push_back(path + ":" + std::to_string(begin.line) + ": " + std::string(error.description()));
        return false;
    }
}

// The case numbers are positions in Settings::Value, so reordering that variant breaks these names
// and the index checks in Load.
const char* TypeName(const Settings::Value& value) {
    switch (value.index()) {
    case 0: return "true or false";
    case 1: return "a whole number";
    case 2: return "a number";
    default: return "a string";
    }
}

std::string HomeBased(const char* xdgVariable, const char* homeFallback) {
    const char* xdg = std::getenv(xdgVariable);
    // A relative path in the variable is ignored as if it were unset. Without HOME either, the
    // result is relative to the working directory, such as "./.config/cab-ride".
    if (xdg && xdg[0] == '/') {
        return std::string(xdg) + "/cab-ride";
    }
    const char* home = std::getenv("HOME");
    return std::string(home ? home : ".") + "/" + homeFallback + "/cab-ride";
}
} // namespace

bool Settings::Load(const std::string& defaultsPath, const std::optional<std::string>& overlayPath,
                    std::vector<std::string>& errors) {
    std::map<std::string, Value, std::less<>> defaults;
    if (!ParseFile(defaultsPath, defaults, errors)) {
        return false;
    }
    std::map<std::string, Value, std::less<>> merged = defaults;
    if (overlayPath) {
        std::map<std::string, Value, std::less<>> overlay;
        if (!ParseFile(*overlayPath, overlay, errors)) {
            return false;
        }
        std::size_t before = errors.size();
        for (auto& [key, value] : overlay) {
            auto it = defaults.find(key);
            if (it == defaults.end()) {
                errors.push_back(*overlayPath + ": " + key + ": unknown setting");
                continue;
            }
            // A whole number where a number is expected is fine: 1 means 1.0.
            if (it->second.index() == 2 && value.index() == 1) {
                // Only this direction converts: `1` over a default of 0.5 becomes 1.0, while `1.0`
                // over a default of 3 is refused by the type check below.
                value = static_cast<double>(std::get<long long>(value));
            }
            if (it->second.index() != value.index()) {
                errors.push_back(*overlayPath + ": " + key + ": expected " + TypeName(it->second));
                continue;
            }
            merged[key] = value;
        }
        if (errors.size() != before) {
            return false;
        }
    }
    values_ = std::move(merged);
    return true;
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    // The type is tested first because std::get throws when the variant holds another alternative.
    return it != values_.end() && std::holds_alternative<bool>(it->second) ? std::get<bool>(it->second) : fallback;
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<long long>(it->second) ? std::get<long long>(it->second)
                                                                               : fallback;
}

// A default written as `1` is stored as long long and gives the fallback here, so defaults read
// through this getter must be written as floats, such as `1.0`.
double Settings::GetDouble(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                 : std::string(fallback);
}

// Constructed empty on first use, so the getters return their fallbacks until a Load succeeds.
Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::string DefaultSettingsPath() { return HomeBased("XDG_CONFIG_HOME", ".config") + "/settings.toml"; }

} // namespace cr
