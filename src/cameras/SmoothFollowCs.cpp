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

float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

// Linear interpolation with the factor clamped to 0 … 1.
float Lerp(float from, float to, float t) { return from + (to - from) * Clamp01(t); }

// Interpolates between two angles in degrees the shorter way around.
float LerpAngle(float from, float to, float t) {
    float delta = std::fmod(to - from, 360.0f);
    if (delta < 0) {
        delta += 360.0f;
    }
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return from + delta * Clamp01(t);
}

// One framing's targets. A negative value is left unchanged; `farFactor` > 0 eases the distance
// toward that multiple of Fardistance instead of toward `toDistance`.
struct Framing {
    float fardistance;
    float height;
    float toDistance;
    float toAngle;
    float rate;      // multiple of the frame time used as the easing factor
    bool toNormal;   // eases the distance back to Normaldistance
    float farFactor; // eases the distance toward farFactor × Fardistance
};

constexpr float kKeep = -1;
constexpr Framing kFramings[] = {
    {10, 100, 10, 10, 1, false, 0},         // 1
    {50, 10, 75, 10, 1, false, 0},          // 2
    {100, 150, 150, 40, 0.5f, false, 0},    // 3: twice as slow
    {80, 5, 0, 20, 1, true, 0},             // 4: back to the normal distance
    {25, 30, 37.5f, 10, 1, false, 0},       // 5
    {kKeep, kKeep, 0, 10, 1, false, 1.5f},  // 6: beyond whatever far distance was left
};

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
    const float heading = LerpAngle(camera.eulerAngles().y, wantedHeading, rotationDamping * dt);
    const float cameraHeight = Lerp(camera.position().y, targetPosition.y + height, heightDamping * dt);

    const cr::Vector3 forward = glm::angleAxis(glm::radians(heading), cr::kVectorUp) * cr::kVectorForward;
    cr::Vector3 position = targetPosition - forward * distance;
    position.y = cameraHeight;
    camera.SetPosition(position);
    camera.LookAt(target);
}

void SmoothFollowCs::ApplyFraming(float dt) {
    if (Islongview < 1 || Islongview > static_cast<std::int32_t>(std::size(kFramings))) {
        return;
    }
    const Framing& framing = kFramings[Islongview - 1];
    if (framing.fardistance != kKeep) {
        Fardistance = framing.fardistance;
    }
    if (framing.height != kKeep) {
        height = framing.height;
    }
    float toDistance = framing.toDistance;
    if (framing.toNormal) {
        toDistance = Normaldistance;
    } else if (framing.farFactor > 0) {
        toDistance = framing.farFactor * Fardistance;
    }
    const float factor = framing.rate * dt;
    distance = Lerp(distance, toDistance, factor);
    angle = Lerp(angle, framing.toAngle, factor);
}
