/*
 * Start runs a routine to its first wait and keeps it if unfinished; RunDue resumes the kept ones
 * that are ready, then drops the finished and orphaned.
 */
#include "platform/core/RoutineScheduler.h"

#include "platform/core/Component.h"

#include <algorithm>

namespace cr {

bool RoutineScheduler::StillOwned(const Task& task) {
    Component* owner = task.owner.Get();
    // A changed epoch ends ownership even for a live, enabled owner: a task stamped 3 is dropped
    // once its owner's epoch reads 4.
    return owner && owner->scheduleEpoch() == task.epoch && owner->isActiveAndEnabled();
}

void RoutineScheduler::Start(Component& owner, Routine routine) {
    if (!routine.valid()) {
        return;
    }
    Task task{std::move(routine), owner.SelfRef(), owner.scheduleEpoch()};
    task.routine.Resume();
    if (!task.routine.done() && StillOwned(task)) {
        tasks_.push_back(std::move(task));
    }
}

void RoutineScheduler::RunDue() {
    std::size_t count = tasks_.size();
    // Indexed, because a Start during Resume may reallocate the vector.
    for (std::size_t i = 0; i < count; ++i) {
        if (StillOwned(tasks_[i]) && tasks_[i].routine.ReadyToResume()) {
            tasks_[i].routine.Resume();
        }
    }
    // Finished and orphaned routines go; destroying one also ends any routine it awaits.
    tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(),
                                [](const Task& task) { return task.routine.done() || !StillOwned(task); }),
                 tasks_.end());
}

} // namespace cr
