#pragma once
#include <string>

namespace cr {

// The desktop's clipboard. Only a run with a window has one (SDL's video subsystem must be up);
// in headless and offscreen runs nothing is copied.
class Clipboard {
public:
    // Puts `text` on the clipboard. Returns false, with `error` filled, when there is no
    // clipboard in this run or the desktop refused the text.
    static bool SetText(const std::string& text, std::string& error);
};

} // namespace cr
