#pragma once
#include "play/StandInCall.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

// STAND-IN for the gameplay camera rig: applying the settings of the current camera mode is only
// recorded in the trace as `call` until the rig exists. The mode itself is
// GlobalVariables::mCameraMode, which the gameplay manager sets.
class CameraSmoothFollowWithRotation {
public:
    static void SetTargetForCameraToFollow() {
        RecordStandInCall("CameraSmoothFollowWithRotation.SetTargetForCameraToFollow",
                          {{"mode", EnumName(GlobalVariables::mCameraMode.Get())}});
    }
};
