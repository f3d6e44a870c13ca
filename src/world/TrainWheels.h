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
};
