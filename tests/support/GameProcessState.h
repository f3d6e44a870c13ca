#pragma once
#include "platform/core/Time.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

namespace cr::test {

// The game's process-wide state back to a fresh start, for fixtures that play a real level.
inline void ResetGameProcessState() {
    Time::SetTimeScale(1);
    GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
    GamePlayManager::IsInstructionAvlaiable = false;
    GamePlayManager::InPlayArea = false;
    TrainMovementScript::InfreezeState = false;
    LevelEnabler::TrainDirection = 1;
    LevelEnabler::ReverseDone = false;
}

} // namespace cr::test
