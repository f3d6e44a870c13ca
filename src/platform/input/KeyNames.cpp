/*
 * Builds the fixed list of key names once, on first use, and answers membership by a linear search
 * through it. KeyBindings relies on that answer to accept or refuse a key.
 */
#include "platform/input/KeyNames.h"

#include <algorithm>

namespace cr {
namespace {

std::vector<std::string> MakeNames() {
    std::vector<std::string> names;
    for (char c = 'a'; c <= 'z'; ++c) {
        names.emplace_back(1, c);
    }
    for (char c = '0'; c <= '9'; ++c) {
        names.emplace_back(1, c);
    }
    for (int i = 1; i <= 12; ++i) {
        names.push_back(std::string("f").append(std::to_string(i)));
    }
    for (const char* name :
         {"space", "return",     "escape",      "tab",       "backspace",  "delete",   "insert",
          "home",  "end",        "page up",     "page down", "up",         "down",     "left",
          "right", "left shift", "right shift", "left ctrl", "right ctrl", "left alt", "right alt"}) {
        names.emplace_back(name);
    }
    return names;
}

} // namespace

const std::vector<std::string>& KeyNames::All() {
    static const std::vector<std::string> names = MakeNames();
    return names;
}

// The match is exact and case-sensitive: "w" and "f12" are known, while "W", "f13" and an empty
// name are not.
bool KeyNames::IsKnown(std::string_view name) {
    const std::vector<std::string>& names = All();
    return std::find(names.begin(), names.end(), name) != names.end();
}

} // namespace cr
