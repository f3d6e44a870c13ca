/*
 * Closes a share of the gap to a point behind the train on each physics step.
 */
#include "cameras/followTrain.h"

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>

void followTrain::FixedUpdate() {
    const cr::GameObject* train = Mytrain.Get();
    if (!train) {
        return;
    }
    cr::Transform& camera = transform();
    const cr::Vector3 trainPosition = train->transform().position();
    const cr::Vector3 current = camera.position();
    const cr::Vector3 wanted(trainPosition.x, current.y, trainPosition.z - kBehind);
    // A 0.02 s step gives a factor of 0.2, so a 10-unit gap shrinks to 8. The clamp prevents
    // overshoot on long steps.
    camera.SetPosition(glm::mix(current, wanted, std::clamp(cr::Time::deltaTime() * kRate, 0.0f, 1.0f)));
}
