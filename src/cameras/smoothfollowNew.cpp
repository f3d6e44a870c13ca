/*
 * Moves the camera first and aims it second, with each easing scaled by the frame time.
 */
#include "cameras/smoothfollowNew.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

void smoothfollowNew::Update() {
    const cr::GameObject* followed = target.Get();
    if (!followed) {
        return;
    }
    const cr::Transform& aim = followed->transform();
    cr::Transform& camera = transform();
    const float dt = cr::Time::deltaTime();

    const cr::Vector3 wanted = aim.TransformPoint({0, height, followBehind ? -distance : distance});
    // At 0.02 s and damping 5 the camera covers a tenth of the gap.
    camera.SetPosition(glm::mix(camera.position(), wanted, std::clamp(dt * damping, 0.0f, 1.0f)));

    if (!smoothRotation) {
        camera.LookAt(aim, aim.up());
        return;
    }
    // Measured from the position just set, so the aim fits where the camera now stands.
    const cr::Quaternion wantedRotation = cr::LookRotation(aim.position() - camera.position(), aim.up());
    camera.SetRotation(glm::slerp(camera.rotation(), wantedRotation, std::clamp(dt * rotationDamping, 0.0f, 1.0f)));
}
