#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <vector>

namespace cr {
class Rigidbody;
} // namespace cr

// The drive of the menu scene's decorative train, which runs round its loop of track behind the
// menu. Switched off until the menu camera's opening flight ends (MenuPageCamera), then every
// frame it turns the wheels with torque about their own x axes up to a speed cap:
//
//   m_fTrainSpeed = (the first wheel's squared speed, truncated) / 5 in whole numbers;
//   for each wheel in order: ease _fTrainMoveVelocity toward _iConstantForMoveVelocity by the
//   frame time (so with k wheels it eases k steps a frame), and while m_fTrainSpeed is below
//   currentMaxSpeed push that wheel with a torque of _fTrainMoveVelocity.
//
// With no wheels it does nothing. The wheels are the train's rail-consist bodies, so the torque
// moves the train along the track (the rail solver).
class MenuTrainMovement : public cr::Component {
public:
    std::vector<cr::Ref<cr::Rigidbody>> _WheelRigidBodys; // the driven wheels; the first is the speed probe
    std::int32_t _iConstantForMoveVelocity = 0;           // N·m, the torque the drive approaches
    float _fTrainMoveVelocity = 0;                        // N·m, the torque applied now
    float currentMaxSpeed = 0;                            // speed figure at and above which nothing pushes
    float m_fTrainSpeed = 0;                              // the measured speed figure

    void Update() override;
};
