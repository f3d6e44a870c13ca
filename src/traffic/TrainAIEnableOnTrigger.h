#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "traffic/AIWayPointMovement.h"
#include "traffic/Train_ai.h"
#include "traffic/hoMove.h"

#include <vector>

// On a start zone (AITrainStart, AICarStart): when the player train enters, starts the zone's
// follower or, when it has none, its waypoint movers. The zone stays active, so it may be
// entered again; a mover this zone has already started (or is waiting to start) is left to go
// on as it is instead of being started a second time.
//
// On a curve zone (AICurveTrigger): when the player train enters, releases the rolling train
// `TrainAi`. Entering again enables it again, which changes nothing once it rolls.
//
// Trace: "traffic" with the rolling train's name and `event` "start" when it is released.
class TrainAIEnableOnTrigger : public cr::Component {
public:
    cr::Ref<AIWayPointMovement> _TrainAIScript; // follower to start; when set, the movers are left alone
    std::vector<cr::Ref<hoMove>> _CarsAIScript; // waypoint movers to start, in order
    cr::Ref<Train_ai> TrainAi;                  // rolling train to release, may be empty

    // Starts the follower, or else each mover: one whose `delaytime` is 1 s or more starts after
    // that many seconds of game time, any other at once.
    void OnTriggerToEnableAIMovement();

    // Enables `TrainAi` (nothing when the zone has none).
    void OnTriggerMoveAi();

    // Whether this zone has already started `mover` or is waiting to.
    bool HasStarted(const hoMove& mover) const;

private:
    std::vector<const hoMove*> started_;
};
