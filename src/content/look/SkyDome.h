#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace cr {

class GameObject;

// Keeps its object where the scene's "MainCamera" is, every frame after the cameras have moved,
// so that what hangs under it (the stars, the moon) stays at the same bearing and distance from
// the eye however far the train runs: a sky at infinity built of ordinary objects. Its children
// stand within the camera's far clip plane and draw out of the fog (Material::inFog).
class SkyDome : public Component {
public:
    void LateUpdate() override;

private:
    Ref<GameObject> camera_; // found again by name while missing
};

} // namespace cr
