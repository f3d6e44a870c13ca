#pragma once
#include "platform/core/Ref.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace cr {

class Component;

// One-shot timers owned by components. A timer runs once when its clock (scaled or unscaled)
// reaches its due time, unless its owner was destroyed or disabled since it was set.
class TimerQueue {
public:
    void Add(Component& owner, std::function<void()> action, double seconds, bool unscaled);
    // Runs every timer that is due, earliest due first (ties in the order they were set).
    // Timers set while running wait for the next call.
    void RunDue();
    std::size_t pendingCount() const { return entries_.size(); }

private:
    struct Entry {
        double due = 0;       // seconds on its clock
        bool unscaled = false;
        std::uint64_t sequence = 0;
        Ref<Component> owner;
        std::uint32_t epoch = 0;
        std::function<void()> action;
    };
    static bool StillValid(const Entry& entry);

    std::vector<Entry> entries_;
    std::uint64_t nextSequence_ = 0;
};

} // namespace cr
