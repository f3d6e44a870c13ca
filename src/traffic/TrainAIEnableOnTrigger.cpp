/*
 * Reacts to a zone being entered, either by starting a follower or waypoint movers, or by enabling
 * a rolling train. The two entry points share no state; `started_` serves the movers alone.
 */
#include "traffic/TrainAIEnableOnTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Trace.h"

#include <algorithm>

namespace {

// Delays shorter than this start the mover at once.
constexpr float kShortestDelay = 1.0f;

} // namespace

void TrainAIEnableOnTrigger::OnTriggerToEnableAIMovement() {
    if (AIWayPointMovement* follower = _TrainAIScript.Get()) {
        follower->mb_IsStart = true;
        return;
    }
    for (const cr::Ref<hoMove>& entry : _CarsAIScript) {
        hoMove* mover = entry.Get();
        if (!mover || HasStarted(*mover)) {
            continue;
        }
        // Recorded before the delay runs, so entering again during the wait does not schedule a
        // second start.
        started_.push_back(mover);
        if (mover->delaytime >= kShortestDelay) {
            // The callback holds a Ref and looks the mover up again when it fires, skipping one
            // that has gone.
            cr::Ref<hoMove> later = entry;
            Invoke(
                [later] {
                    if (hoMove* waiting = later.Get()) {
                        waiting->StartMove();
                    }
                },
                mover->delaytime);
        } else {
            mover->StartMove();
        }
    }
}

void TrainAIEnableOnTrigger::OnTriggerMoveAi() {
    Train_ai* train = TrainAi.Get();
    // Keeps the trace to one "start" per release.
    if (!train || train->enabled()) {
        return;
    }
    train->SetEnabled(true);
    cr::Trace::Emit("traffic", {{"name", train->gameObject().name()}, {"event", "start"}});
}

bool TrainAIEnableOnTrigger::HasStarted(const hoMove& mover) const {
    return std::find(started_.begin(), started_.end(), &mover) != started_.end();
}
