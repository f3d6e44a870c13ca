#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace cr {

// The names keys go by, everywhere: in Input::GetKey, in key bindings of the settings file and
// in scripts (`key w down`). Lower case: the letters "a" … "z", the digits "0" … "9", "f1" …
// "f12", "space", "return", "escape", "tab", "backspace", "delete", "insert", "home", "end",
// "page up", "page down", "up", "down", "left", "right", "left shift", "right shift",
// "left ctrl", "right ctrl", "left alt", "right alt". The window maps its key codes onto these.
class KeyNames {
public:
    static bool IsKnown(std::string_view name);
    // Every name, in the order above.
    static const std::vector<std::string>& All();
};

} // namespace cr
