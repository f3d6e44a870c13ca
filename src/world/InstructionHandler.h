#pragma once
#include "play/StandInCall.h"
#include "state/EnumNames.h"
#include "state/GameEnums.h"

// STAND-IN for the tutorial prompt: showing a prompt is only recorded in the trace as `call`
// until the prompts exist. The prompt on screen is GlobalVariables::mInsState either way.
class InstructionHandler {
public:
    static void ShowInstruction(e_INSTRUCTION_STATE state) {
        RecordStandInCall("InstructionHandler.ShowInstruction", {{"value", EnumName(state)}});
    }
};
