#pragma once
#include <map>
#include <set>
#include <string>

namespace cr {

// Keys held down by the devices of the window: the keyboard and the buttons of game
// controllers that stand in for keys. A key goes down in Input (KeyDown queued) when its first
// holder presses it and up when its last holder lets go, so a controller button and the
// keyboard key of the same action do not release each other.
class SdlHeldKeys {
public:
    // `key` is a KeyNames name; `holder` names what holds it ("keyboard", "pad 0 a").
    // Pressing a key its holder already holds changes nothing.
    void Press(const std::string& key, const std::string& holder);
    void Release(const std::string& key, const std::string& holder);
    // Lets go of every key every holder holds (the window lost the keyboard).
    void ReleaseAll();
    // Lets go of everything one holder holds (a controller was unplugged).
    void ReleaseHolder(const std::string& holder);

private:
    std::map<std::string, std::set<std::string>> holders_; // by key name; only held keys listed
};

} // namespace cr
