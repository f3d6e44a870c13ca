#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/Rigidbody.h"

#include <cstdint>
#include <vector>

// A rolling AI train: while enabled, turns each of its wheels with a constant torque and the rail
// solver rolls the train along its own track as it does the player's. The train stands, disabled,
// until its curve zone releases it (TrainAIEnableOnTrigger::OnTriggerMoveAi); from then on it
// drives for the rest of the level whatever the game is doing.
//
// Only `_WheelRigidBodys` and `_iConstantForMoveVelocity` drive the train; the other fields are
// designer values kept with the train and read by nothing.
class Train_ai : public cr::Component {
public:
    std::vector<cr::Ref<cr::Rigidbody>> _WheelRigidBodys; // the driven wheels
    float _fWheelMassOnMovement = 0;
    float _fWheelDragOnMovement = 0;
    float _fMaxSpeedOfTrain = 0;
    float _fTrainMoveVelocity = 0;
    float m_fTrainSpeed = 0;
    float fTrainMaximumTorque = 0;
    std::int32_t _iConstantForMoveVelocity = 0; // N·m about each wheel's own X axis, every physics step
    float dragSpeed = 0;
    bool ISMyBreak = true;
    float currentMaxSpeed = 0;

    // Every physics step: the torque on each wheel for that step. (Torque added once a frame would
    // pile up over frames without a step and miss the second step of a slow frame, so the pull
    // would follow the frame rate, and a paused game would store it up to burst out on resuming.)
    void FixedUpdate() override;
};
