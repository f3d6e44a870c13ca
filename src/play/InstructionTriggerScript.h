#pragma once
#include "platform/core/Component.h"
#include "state/GameEnums.h"

// The setting of a tutorial hint zone: which prompt the zone raises when the player's engine
// enters it (NoTrigger raises none). A zone carries either this or TriggerPropertiesForTrain.
class InstructionTriggerScript : public cr::Component {
public:
    e_INSTRUCTION_TRIGGER mTriggerState = e_INSTRUCTION_TRIGGER::NoTrigger;
};
