/*
 * The object follows the position of "MainCamera" but never its rotation, and stays where it is
 * while no such camera exists.
 */
#include "content/look/SkyDome.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace cr {

void SkyDome::LateUpdate() {
    if (!camera_) {
        if (GameObject* found = World::Current().Find("MainCamera")) {
            camera_ = found->SelfRef();
        }
    }
    if (GameObject* camera = camera_.Get()) {
        transform().SetPosition(camera->transform().position());
    }
}

} // namespace cr
