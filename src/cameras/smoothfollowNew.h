#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cr {
class GameObject;
} // namespace cr

// A generic follower for a camera: every frame it eases the camera toward a point held in the
// target's own axes (`height` up and `distance` behind, or in front when `followBehind` is off)
// and turns it to look at the target, with the target's up direction as up. Without a target
// the camera stays where it is.
class smoothfollowNew : public cr::Component {
public:
    cr::Ref<cr::GameObject> target; // what is followed (scene reference)
    float distance = 3;             // world units along the target's own forward axis
    float height = 3;               // world units along the target's own up axis
    float damping = 5;              // rate of the position easing, per second
    bool smoothRotation = true;     // ease the rotation instead of snapping it
    bool followBehind = true;       // behind the target (−distance) rather than in front
    float rotationDamping = 10;     // rate of the rotation easing, per second

    void Update() override;
};
