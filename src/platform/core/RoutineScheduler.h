#pragma once
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <vector>

namespace cr {

class Component;

// The running routines, each owned by a component: resumed once per frame (after Update) when
// their wait is over, dropped when their owner is destroyed or disabled.
class RoutineScheduler {
public:
    // Runs `routine` at once up to its first wait, then keeps it until it ends.
    void Start(Component& owner, Routine routine);
    // Resumes every routine whose wait is over. Routines started meanwhile wait for the next call.
    void RunDue();
    std::size_t runningCount() const { return tasks_.size(); }

private:
    struct Task {
        Routine routine;
        Ref<Component> owner;
        std::uint32_t epoch = 0;
    };
    static bool StillOwned(const Task& task);

    std::vector<Task> tasks_;
};

} // namespace cr
