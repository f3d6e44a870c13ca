#include "platform/core/Settings.h"

#include <toml++/toml.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include <fcntl.h>
#include <unistd.h>

namespace cr {
namespace {

std::string Where(const std::string& file, const toml::source_region& region) {
    return file + ":" + std::to_string(region.begin.line);
}

// Flattens a TOML table into dotted keys. Arrays and dates are not settings types.
void Flatten(const toml::table& table, const std::string& prefix, const std::string& file,
             std::map<std::string, Settings::Value, std::less<>>& out, std::vector<std::string>& errors) {
    for (const auto& [name, node] : table) {
        std::string key = prefix.empty() ? std::string(name.str()) : prefix + "." + std::string(name.str());
        if (const toml::table* inner = node.as_table()) {
            Flatten(*inner, key, file, out, errors);
        } else if (node.is_boolean()) {
            out[key] = node.value<bool>().value_or(false);
        } else if (node.is_integer()) {
            out[key] = node.value<long long>().value_or(0);
        } else if (node.is_floating_point()) {
            out[key] = node.value<double>().value_or(0.0);
        } else if (node.is_string()) {
            out[key] = node.value<std::string>().value_or("");
        } else {
            errors.push_back(Where(file, node.source()) + ": " + key +
                             ": not a setting value (use a number, true/false or a string)");
        }
    }
}

// A settings file holds a few dozen short lines: anything longer is not one, and is refused
// before the TOML parser sees it.
constexpr std::size_t kMaxFileBytes = 256 * 1024;
// Settings keys are "table.key": two levels. A file may nest a little deeper (inline tables,
// arrays), but nothing near the depths that exhaust the parser's or Flatten's stack.
constexpr int kMaxDepth = 8;

// Reads at most kMaxFileBytes of `path` into `text`; false with `reason` when it cannot be read
// or is longer.
bool ReadBounded(const std::string& path, std::string& text, std::string& reason) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        reason = "cannot read the file";
        return false;
    }
    text.resize(kMaxFileBytes + 1);
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (file.bad()) {
        reason = "cannot read the file";
        return false;
    }
    text.resize(static_cast<std::size_t>(file.gcount()));
    if (text.size() > kMaxFileBytes) {
        reason = "the file is larger than " + std::to_string(kMaxFileBytes / 1024) + " KiB";
        return false;
    }
    return true;
}

// The deepest nesting of `text` as TOML: the parts of the table header in force, plus the parts
// of a dotted key, plus the arrays and inline tables open around it. Strings and comments do
// not count. Returns the first line where the depth exceeds kMaxDepth, or 0.
int FirstTooDeepLine(const std::string& text) {
    int line = 1;
    int headerParts = 0; // parts of the last "[a.b]" header
    int keyDots = 0;     // dots since the start of the current key
    int open = 0;        // "[" and "{" open in values
    bool inHeader = false;
    bool atLineStart = true;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            keyDots = 0;
            atLineStart = true;
            continue;
        }
        if (c == '#') {
            while (i + 1 < text.size() && text[i + 1] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '"' || c == '\'') {
            // Skips a string: basic ("…", escapes), literal ('…') or either multi-line form.
            const bool multi = text.compare(i, 3, std::string(3, c)) == 0;
            const std::size_t length = multi ? 3 : 1;
            i += length;
            while (i < text.size() && text.compare(i, length, std::string(length, c)) != 0) {
                if (text[i] == '\\' && c == '"') {
                    ++i;
                }
                if (i < text.size() && text[i] == '\n') {
                    ++line;
                }
                ++i;
            }
            i += length - 1;
            atLineStart = false;
            continue;
        }
        if (c == ' ' || c == '\t' || c == '\r') {
            continue;
        }
        if (atLineStart && open == 0 && c == '[') {
            inHeader = true;
            headerParts = 1;
        } else if (inHeader) {
            if (c == '.') {
                ++headerParts;
            } else if (c == ']') {
                inHeader = false;
            }
        } else if (c == '.') {
            ++keyDots;
        } else if (c == '=') {
            if (headerParts + keyDots + 1 + open > kMaxDepth) {
                return line;
            }
            keyDots = 0;
        } else if (c == ',' || c == '{') {
            keyDots = 0;
        }
        if (!inHeader && (c == '[' || c == '{')) {
            ++open;
        } else if (!inHeader && (c == ']' || c == '}') && open > 0) {
            --open;
        }
        if (headerParts > kMaxDepth || open > kMaxDepth) {
            return line;
        }
        atLineStart = false;
    }
    return 0;
}

bool ParseFile(const std::string& path, std::map<std::string, Settings::Value, std::less<>>& out,
               std::vector<std::string>& errors) {
    std::string text;
    std::string reason;
    if (!ReadBounded(path, text, reason)) {
        errors.push_back(path + ":0: " + reason);
        return false;
    }
    if (const int line = FirstTooDeepLine(text)) {
        errors.push_back(path + ":" + std::to_string(line) + ": nested deeper than " + std::to_string(kMaxDepth) +
                         " levels (settings keys are \"table.key\")");
        return false;
    }
    try {
        toml::table table = toml::parse(text, path);
        std::size_t before = errors.size();
        Flatten(table, "", path, out, errors);
        return errors.size() == before;
    } catch (const toml::parse_error& error) {
        const auto& begin = error.source().begin;
        errors.push_back(path + ":" + std::to_string(begin.line) + ": " + std::string(error.description()));
        return false;
    }
}

const char* TypeName(const Settings::Value& value) {
    switch (value.index()) {
    case 0:
        return "true or false";
    case 1:
        return "a whole number";
    case 2:
        return "a number";
    default:
        return "a string";
    }
}

// The range of every number of the settings, inclusive. A number in the defaults without a
// range here is refused when they load, so that no setting takes any number unchecked.
struct Range {
    const char* key;
    double min;
    double max;
};
constexpr Range kRanges[] = {
    // The largest window or picture the renderer makes.
    {"video.width", 1, 16384},
    {"video.height", 1, 16384},
    {"audio.master_volume", 0, 1},
    {"audio.music_volume", 0, 1},
    {"audio.effects_volume", 0, 1},
    {"interface.scale", 0.75, 2},
    // A time-out of 0 would mean none at all to the network library.
    {"promotion.connect_timeout_ms", 100, 60000},
    {"promotion.timeout_ms", 100, 120000},
    {"promotion.max_bytes", 1, 64 * 1024 * 1024},
    {"promotion.max_redirects", 0, 20},
    {"promotion.max_picture_pixels", 1, 64 * 1024 * 1024},
    // Seconds; 0 counts a showcase as watched at once.
    {"adverts.showcase_seconds", 0, 600},
};

const Range* RangeOf(std::string_view key) {
    for (const Range& range : kRanges) {
        if (key == range.key) {
            return &range;
        }
    }
    return nullptr;
}

// Why `value` is not a number `key` takes, or empty. Strings and true/false have no range.
std::string OutOfRange(std::string_view key, const Settings::Value& value) {
    double number = 0;
    if (const double* real = std::get_if<double>(&value)) {
        number = *real;
    } else if (const long long* whole = std::get_if<long long>(&value)) {
        number = static_cast<double>(*whole);
    } else {
        return {};
    }
    if (!std::isfinite(number)) {
        return Settings::Format(value) + " is not a finite number";
    }
    const Range* range = RangeOf(key);
    if (!range) {
        return "a number with no range (add it to the settings' ranges)";
    }
    // A bound reads as the key's own kind of number: "0 is below 1", "1.5 is above 1.0".
    auto bound = [&value](double limit) {
        return value.index() == 1 ? Settings::Format(static_cast<long long>(limit)) : Settings::Format(limit);
    };
    if (number < range->min) {
        return Settings::Format(value) + " is below " + bound(range->min);
    }
    if (number > range->max) {
        return Settings::Format(value) + " is above " + bound(range->max);
    }
    return {};
}

// Brings `value` to the type of `like` where a settings file may write it either way (1 for
// 1.0). False when the types differ otherwise.
bool MatchType(const Settings::Value& like, Settings::Value& value) {
    if (like.index() == 2 && value.index() == 1) {
        value = static_cast<double>(std::get<long long>(value));
    }
    return like.index() == value.index();
}

std::string Quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// Writes all of `text` to a new file at `path` and makes it durable before returning.
bool WriteDurably(const std::string& path, const std::string& text, std::string& reason) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        reason = std::strerror(errno);
        return false;
    }
    std::size_t written = 0;
    while (written < text.size()) {
        ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            reason = std::strerror(errno);
            ::close(fd);
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    if (::fsync(fd) != 0) {
        reason = std::strerror(errno);
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        reason = std::strerror(errno);
        return false;
    }
    return true;
}

std::string HomeBased(const char* xdgVariable, const char* homeFallback) {
    const char* xdg = std::getenv(xdgVariable);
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
    // The defaults are the game's own, but a number among them without a range, or outside it,
    // would let every file set any number there.
    const std::size_t before = errors.size();
    for (const auto& [key, value] : defaults) {
        if (std::string reason = OutOfRange(key, value); !reason.empty()) {
            errors.push_back(defaultsPath + ": " + key + ": " + reason);
        }
    }
    if (errors.size() != before) {
        return false;
    }
    std::map<std::string, Value, std::less<>> merged = defaults;
    std::set<std::string, std::less<>> userKeys;
    if (overlayPath) {
        std::map<std::string, Value, std::less<>> overlay;
        if (!ParseFile(*overlayPath, overlay, errors)) {
            return false;
        }
        const std::size_t overlayBefore = errors.size();
        for (auto& [key, value] : overlay) {
            auto it = defaults.find(key);
            if (it == defaults.end()) {
                errors.push_back(*overlayPath + ": " + key + ": unknown setting");
                continue;
            }
            // A whole number where a number is expected is fine: 1 means 1.0.
            if (!MatchType(it->second, value)) {
                errors.push_back(*overlayPath + ": " + key + ": expected " + TypeName(it->second));
                continue;
            }
            if (std::string reason = OutOfRange(key, value); !reason.empty()) {
                errors.push_back(*overlayPath + ": " + key + ": " + reason);
                continue;
            }
            merged[key] = value;
            userKeys.insert(key);
        }
        if (errors.size() != overlayBefore) {
            return false;
        }
    }
    values_ = std::move(merged);
    defaults_ = std::move(defaults);
    userKeys_ = std::move(userKeys);
    ++revision_;
    return true;
}

std::optional<Settings::Value> Settings::Get(std::string_view key) const {
    auto it = values_.find(key);
    return it == values_.end() ? std::nullopt : std::optional<Value>(it->second);
}

std::string Settings::Set(std::string_view key, const Value& value) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        return std::string(key) + ": unknown setting";
    }
    Value typed = value;
    if (!MatchType(it->second, typed)) {
        return std::string(key) + ": expected " + TypeName(it->second);
    }
    if (std::string reason = OutOfRange(key, typed); !reason.empty()) {
        return std::string(key) + ": " + reason;
    }
    userKeys_.insert(it->first);
    if (it->second != typed) {
        it->second = std::move(typed);
        ++revision_;
    }
    return {};
}

bool Settings::Save(std::string& error) const {
    if (userFile_.empty()) {
        error = "cannot write the settings: this run has no settings file";
        return false;
    }
    // Grouped by table, in key order: "[audio]" then its keys.
    std::string text = "# Cab Ride's settings, written by the game. Every key and its default: "
                       "data/settings/defaults.toml\n";
    std::string table = "\n"; // none written yet
    for (const std::string& key : userKeys_) {
        auto it = values_.find(key);
        if (it == values_.end()) {
            continue;
        }
        std::size_t dot = key.rfind('.');
        std::string keyTable = dot == std::string::npos ? "" : key.substr(0, dot);
        if (keyTable != table) {
            table = keyTable;
            text += "\n[" + table + "]\n";
        }
        text += key.substr(dot == std::string::npos ? 0 : dot + 1) + " = " + Format(it->second) + "\n";
    }

    const std::filesystem::path target(userFile_);
    std::error_code failure;
    if (target.has_parent_path()) {
        std::filesystem::create_directories(target.parent_path(), failure);
        if (failure) {
            error = "cannot write " + userFile_ + ": " + failure.message();
            return false;
        }
    }
    // Beside the file, so that the rename stays on one file system; the process id keeps two
    // games apart.
    const std::string temporary = userFile_ + ".tmp-" + std::to_string(::getpid());
    std::string reason;
    if (!WriteDurably(temporary, text, reason)) {
        std::filesystem::remove(temporary, failure);
        error = "cannot write " + userFile_ + ": " + reason;
        return false;
    }
    std::filesystem::rename(temporary, target, failure);
    if (failure) {
        error = "cannot write " + userFile_ + ": " + failure.message();
        std::filesystem::remove(temporary, failure);
        return false;
    }
    return true;
}

std::string Settings::Format(const Value& value) {
    switch (value.index()) {
    case 0:
        return std::get<bool>(value) ? "true" : "false";
    case 1:
        return std::to_string(std::get<long long>(value));
    case 2: {
        // Six significant figures, always with a point, so that it reads back as a number.
        char text[32];
        std::snprintf(text, sizeof text, "%.6g", std::get<double>(value));
        std::string out = text;
        if (out.find_first_of(".eEn") == std::string::npos) {
            out += ".0";
        }
        return out;
    }
    default:
        return Quoted(std::get<std::string>(value));
    }
}

bool Settings::GetBool(std::string_view key, bool fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<bool>(it->second) ? std::get<bool>(it->second) : fallback;
}

long long Settings::GetInt(std::string_view key, long long fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<long long>(it->second) ? std::get<long long>(it->second)
                                                                                : fallback;
}

double Settings::GetDouble(std::string_view key, double fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<double>(it->second) ? std::get<double>(it->second) : fallback;
}

std::string Settings::GetString(std::string_view key, std::string_view fallback) const {
    auto it = values_.find(key);
    return it != values_.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second)
                                                                                  : std::string(fallback);
}

Settings& Settings::Current() {
    static Settings settings;
    return settings;
}

std::string DefaultSettingsPath() {
    return HomeBased("XDG_CONFIG_HOME", ".config") + "/settings.toml";
}

} // namespace cr
