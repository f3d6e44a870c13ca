#pragma once
#include <functional>
#include <string>

namespace cr {

// Where clicks on interface elements go: one process-wide handler (the game's click dispatcher)
// receives the name of every element clicked, and "SystemBackButton" for the back key.
class ClickRouter {
public:
    using Handler = std::function<void(const std::string& name)>;

    // Replaces the handler; an empty function removes it.
    static void SetHandler(Handler handler);
    static bool hasHandler();
    // Hands `name` to the handler; without one the click goes nowhere.
    static void Click(const std::string& name);
};

} // namespace cr
