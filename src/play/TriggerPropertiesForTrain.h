#pragma once
#include "platform/core/Component.h"
#include "state/GameEnums.h"

#include <cstdint>

// The settings of an ordinary trigger zone on the track, set by the level designer: what kind of
// zone it is and the values that kind needs. The zone object carries it next to its trigger
// collider; the player engine's TrainCollisionHandler reads it on entry and exit and does the work.
// Plain data: the zone itself has no behaviour.
class TriggerPropertiesForTrain : public cr::Component {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    std::int32_t SpeedLimit = 0; // SpeedLimiter zones: the new limit, a speed figure
    // Junction zones: the branch the junction is armed with (or, when the fake direction is
    // available, `mFakeDirection` instead).
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None;
    bool mb_IsFakeDirectionAvalaiable = false;
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;
    e_CAMERA_MODE cammode = e_CAMERA_MODE::None;           // StaticCameraEntry: the view taken
    e_CAMERA_Follow CamFollowType = e_CAMERA_Follow::None; // a designer note; nothing reads it
};
