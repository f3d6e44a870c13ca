#include "cameras/SmoothFollowCs.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTag = "camera";

// Linear interpolation with the factor clamped to 0 … 1.
float Lerp(float from, float to, float t) {
    return from + (to - from) * cr::Clamp01(t);
}

} // namespace

void SmoothFollowCs::Start() {
    if (TakepLayer) {
        Invoke([this] { TakePlayerFromRig(); }, kTakePlayerDelay);
    }
    Normaldistance = distance;
}

void SmoothFollowCs::OnDestroy() {
    if (mee.Get() == this) {
        mee = nullptr;
    }
}

void SmoothFollowCs::TakePlayerFromRig() {
    const CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance.Get();
    const cr::GameObject* cab = rig ? rig->_tDriverView.Get() : nullptr;
    const cr::Transform* car = cab ? cab->transform().parent() : nullptr;
    cr::Transform* train = car ? car->parent() : nullptr;
    if (!train) {
        cr::Log::Warning(kTag, "long-view camera \"" + gameObject().name() +
                                   "\" found no player train through the gameplay rig; it keeps its own player");
        return;
    }
    player = train->gameObject().SelfRef();
}

void SmoothFollowCs::LateUpdate() {
    if (Islongview == 0) {
        return;
    }
    const float dt = cr::Time::deltaTime();
    PlaceBehindPlayer(dt);
    ApplyFraming(dt);
}

void SmoothFollowCs::PlaceBehindPlayer(float dt) {
    const cr::GameObject* followed = player.Get();
    if (!followed) {
        return;
    }
    const cr::Transform& target = followed->transform();
    cr::Transform& camera = transform();
    const cr::Vector3 targetPosition = target.position();

    const float wantedHeading = target.eulerAngles().y + angle;
    const float heading = cr::LerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float cameraHeight = Lerp(camera.position().y, targetPosition.y + height, heightDamping * dt);

    const cr::Vector3 forward = glm::angleAxis(glm::radians(heading), cr::kVectorUp) * cr::kVectorForward;
    cr::Vector3 position = targetPosition - forward * distance;
    position.y = cameraHeight;
    camera.SetPosition(position);
    camera.LookAt(target);
}

void SmoothFollowCs::ApplyFraming(float dt) {
    // Each framing sets its far distance and height at once and eases the trailing distance and
    // the shared heading offset toward its own, at a factor of the frame time (half of it for
    // the widest framing, 3).
    switch (Islongview) {
    case 1:
        Fardistance = 10;
        height = 100;
        distance = Lerp(distance, 10, dt);
        angle = Lerp(angle, 10, dt);
        break;
    case 2:
        Fardistance = 50;
        height = 10;
        distance = Lerp(distance, 75, dt);
        angle = Lerp(angle, 10, dt);
        break;
    case 3:
        Fardistance = 100;
        height = 150;
        distance = Lerp(distance, 150, 0.5f * dt);
        angle = Lerp(angle, 40, 0.5f * dt);
        break;
    case 4: // the way out of a long view: back to the normal distance and offset
        Fardistance = 80;
        height = 5;
        distance = Lerp(distance, Normaldistance, dt);
        angle = Lerp(angle, 20, dt);
        break;
    case 5:
        Fardistance = 25;
        height = 30;
        distance = Lerp(distance, 37.5f, dt);
        angle = Lerp(angle, 10, dt);
        break;
    case 6: // beyond whatever far distance the previous framing left
        distance = Lerp(distance, 1.5f * Fardistance, dt);
        angle = Lerp(angle, 10, dt);
        break;
    default:
        break;
    }
}
