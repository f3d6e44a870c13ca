#pragma once
#include "platform/core/Component.h"
#include "state/GameEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cr {

// What a trigger zone of a level is and what it does, as the level file says: set by the scene
// builder on every zone object (next to its trigger BoxCollider) before the scene starts, and read
// by the engine's zone handler when the train's engine enters or leaves it. Plain data; the zone
// carries no behaviour of its own.
//
// A tutorial hint zone has `isHint` set and its prompt in `hintTrigger`; `mTriggerState` is then
// None. Every other zone says its kind in `mTriggerState` and the settings of that kind.
class ZoneSpec : public Component {
public:
    eTRIGGER_STATE mTriggerState = eTRIGGER_STATE::None;
    std::int32_t SpeedLimit = 0;                                  // SpeedLimiter: the new limit, a speed figure
    eDIRECTION_TO_CHANGE mDirection = eDIRECTION_TO_CHANGE::None; // junction zones: the branch's push
    bool mb_IsFakeDirectionAvalaiable = false;                    // arm with mFakeDirection instead
    eDIRECTION_TO_CHANGE mFakeDirection = eDIRECTION_TO_CHANGE::None;
    e_CAMERA_MODE cammode = e_CAMERA_MODE::None;           // StaticCameraEntry: the view taken
    e_CAMERA_Follow CamFollowType = e_CAMERA_Follow::None; // designer note; nothing reads it

    bool isHint = false; // a tutorial hint zone
    e_INSTRUCTION_TRIGGER hintTrigger = e_INSTRUCTION_TRIGGER::NoTrigger;

    // AITrainStart, AICarStart, AICurveTrigger: names of the level's AI vehicle objects it starts.
    std::vector<std::string> movers;
    // Path enablers: names of the runs switched on, then off, whenever the engine enters.
    std::vector<std::string> enableRuns;
    std::vector<std::string> disableRuns;
};

} // namespace cr
