/*
 * Keeps a set of holders for each key and queues KeyDown when the set gains its first holder and
 * KeyUp when it loses its last.
 */
#include "platform/input/SdlHeldKeys.h"

#include "platform/input/Input.h"

#include <vector>

namespace cr {

void SdlHeldKeys::Press(const std::string& key, const std::string& holder) {
    std::set<std::string>& holders = holders_[key];
    if (holders.empty()) {
        Input::Queue(InputEvent::KeyDown(key));
    }
    holders.insert(holder);
}

void SdlHeldKeys::Release(const std::string& key, const std::string& holder) {
    auto it = holders_.find(key);
    // A release by someone who does not hold the key stops here, so it cannot queue a stray KeyUp.
    if (it == holders_.end() || it->second.erase(holder) == 0) {
        return;
    }
    if (it->second.empty()) {
        holders_.erase(it);
        Input::Queue(InputEvent::KeyUp(key));
    }
}

void SdlHeldKeys::ReleaseAll() {
    for (const auto& held : holders_) {
        Input::Queue(InputEvent::KeyUp(held.first));
    }
    holders_.clear();
}

// Keys are gathered first because Release may erase entries from holders_, which would invalidate
// the iterator of a loop over it.
void SdlHeldKeys::ReleaseHolder(const std::string& holder) {
    std::vector<std::string> keys;
    for (const auto& held : holders_) {
        if (held.second.count(holder)) {
            keys.push_back(held.first);
        }
    }
    for (const std::string& key : keys) {
        Release(key, holder);
    }
}

} // namespace cr
