/*
 * Holds callbacks with an absolute due time; Add stamps each with a sequence number and its
 * owner's epoch, and RunDue uses these to order the due ones and drop the stale.
 */
#include "platform/core/TimerQueue.h"

#include "platform/core/Component.h"
#include "platform/core/Time.h"

#include <algorithm>

namespace cr {

void TimerQueue::Add(Component& owner, std::function<void()> action, double seconds, bool unscaled) {
    double now = unscaled ? Time::unscaledTime() : Time::time();
    entries_.push_back({now + seconds, unscaled, nextSequence_++, owner.SelfRef(), owner.scheduleEpoch(),
                        std::move(action)});
}

bool TimerQueue::StillValid(const Entry& entry) {
    Component* owner = entry.owner.Get();
    // An owner whose epoch has moved on since Add loses the timer, even if it is active and
    // enabled again by now.
    return owner && owner->scheduleEpoch() == entry.epoch && owner->isActiveAndEnabled();
}

void TimerQueue::RunDue() {
    // Tolerance for clocks summed from 1/60 s frames.
    constexpr double kEpsilon = 1e-9;
    std::vector<Entry> due;
    std::vector<Entry> waiting;
    for (Entry& entry : entries_) {
        if (!StillValid(entry)) {
            continue;
        }
        double now = entry.unscaled ? Time::unscaledTime() : Time::time();
        (entry.due <= now + kEpsilon ? due : waiting).push_back(std::move(entry));
    }
    // Must come before the actions run: an Add made by an action then lands in the new entries_
    // and not in `due`.
    entries_ = std::move(waiting);
    std::sort(due.begin(), due.end(), [](const Entry& a, const Entry& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    for (Entry& entry : due) {
        // An earlier timer of this pass may have disabled or destroyed the owner.
        if (StillValid(entry)) {
            entry.action();
        }
    }
}

} // namespace cr
