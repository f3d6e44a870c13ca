#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cr {
class GameObject;
} // namespace cr

// A generic follower for a camera: every physics step it eases the camera toward the point
// 10 units behind the train on the world's Z axis, keeping the camera's own height. It does not
// turn the camera. Without a train the camera stays where it is.
class followTrain : public cr::Component {
public:
    static constexpr float kBehind = 10; // world units on −Z from the train
    static constexpr float kRate = 10;   // easing rate, per second of physics time

    cr::Ref<cr::GameObject> Mytrain; // the train followed (scene reference)

    void FixedUpdate() override;
};
