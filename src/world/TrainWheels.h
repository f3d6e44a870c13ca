#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

#include <vector>

// On a train: makes the visible wheel models roll with the physics wheels. Every physics step
// visible wheel i takes the rolling (local X) angle of physics wheel i and keeps its own steering
// (Y) and camber (Z) angles. Both lists pair up by index; extra entries of the longer are ignored.
class TrainWheels : public cr::Component {
public:
    std::vector<cr::Ref<cr::GameObject>> _WheelColliders; // the physics wheels
    std::vector<cr::Ref<cr::GameObject>> _Wheels;         // the visible wheel models

    void FixedUpdate() override;

private:
    // What wheel pair i last read and wrote: a pair whose rotations are both still those needs
    // no new angles (a standing train's wheels cost nothing).
    struct Rolled {
        cr::Quaternion physical{0, 0, 0, 0};
        cr::Quaternion visible{0, 0, 0, 0};
    };
    std::vector<Rolled> rolled_;
};
