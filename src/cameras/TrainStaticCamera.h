#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cr {
class GameObject;
} // namespace cr

// Marks a static-camera zone and holds the viewpoint it hands to the gameplay camera rig when the
// player's engine enters it. No behaviour of its own.
class TrainStaticCamera : public cr::Component {
public:
    // The viewpoint; may be empty, and then the rig takes the cab view instead.
    cr::Ref<cr::GameObject> _staticCameraTransform; // the viewpoint object
};
