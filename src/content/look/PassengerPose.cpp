#include "content/look/PassengerPose.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "world/CharacterAnimator.h"

#include <cmath>

namespace cr {
namespace {

const std::string kIdle = "Idle";
constexpr float kTwoPi = 6.28318531f;

float Wave(float seconds, float perSecond, float offset = 0) { return std::sin(kTwoPi * (perSecond * seconds + offset)); }

} // namespace

PassengerPose::Joints PassengerPose::JointsOf(const std::string& pose, float t) {
    Joints j;
    if (pose == "Walk" || pose == "NormalWalk") {
        // About two steps a second; the swing starts at its widest, so a walk shows at once.
        const float stride = Wave(t, 0.9f, 0.25f);
        j.legLeft = 28 * stride;
        j.legRight = -28 * stride;
        j.armLeft = -22 * stride;
        j.armRight = 22 * stride;
        j.drop = 0.03f * std::fabs(stride);
        j.lean = 3;
    } else if (pose == "Run" || pose == "SlowRun" || pose == "PsycoRun") {
        const float pace = pose == "SlowRun" ? 1.1f : 1.5f;
        const float stride = Wave(t, pace, 0.25f);
        j.legLeft = 45 * stride;
        j.legRight = -45 * stride;
        j.armLeft = -40 * stride;
        j.armRight = 40 * stride;
        j.drop = 0.06f * std::fabs(stride);
        j.lean = 12;
        if (pose == "PsycoRun") {
            j.armLeftOut = j.armRightOut = 40 + 20 * Wave(t, 3);
        }
    } else if (pose == "Sitting" || pose == "SittingOnRoad") {
        // Sat on the ground, legs out ahead, hands resting behind.
        j.drop = 0.8f;
        j.lean = -8 + 2 * Wave(t, 0.2f);
        j.legLeft = j.legRight = 88;
        j.armLeft = j.armRight = -25;
    } else if (pose == "Crouch") {
        j.drop = 0.35f;
        j.lean = 25;
        j.legLeft = j.legRight = 55;
        j.armLeft = j.armRight = 35;
    } else if (pose == "Dancing") {
        j.sway = 9 * Wave(t, 1);
        j.drop = 0.05f * (1 + Wave(t, 2));
        j.armLeftOut = j.armRightOut = 140 + 15 * Wave(t, 2);
        j.legLeft = 15 * Wave(t, 1);
        j.legRight = -15 * Wave(t, 1);
    } else if (pose == "Yelling") {
        j.lean = -6;
        j.armLeft = j.armRight = 130 + 10 * Wave(t, 2.5f);
    } else if (pose == "TalkingOnPhone") {
        // The right hand up at the ear, the weight shifting.
        j.sway = 3 * Wave(t, 0.3f);
        j.armRight = 150;
        j.armRightOut = -18;
        j.armLeft = 8;
    } else if (pose == "GirlTalking" || pose == "TellingSecret") {
        j.lean = pose == "TellingSecret" ? 14 : 4;
        j.sway = 2 * Wave(t, 0.4f);
        j.armLeft = 45 + 15 * Wave(t, 1.2f);
        j.armRight = pose == "TellingSecret" ? 120 : 10;
    } else if (pose == "Dead") {
        j.drop = 0.82f;
        j.lean = -90;
        j.armLeftOut = j.armRightOut = 70;
    } else if (pose == "Hanging" || pose == "ClimbingRope") {
        j.armLeft = j.armRight = 175;
        j.legLeft = 10 * Wave(t, 0.7f);
        j.legRight = -10 * Wave(t, 0.7f);
    } else if (pose == "Shoot" || pose == "WithGun") {
        j.armLeft = j.armRight = 88;
        j.armLeftOut = -12;
        j.armRightOut = -12;
    } else {
        // Idle: standing, the weight shifting slowly from foot to foot.
        j.sway = 2 * Wave(t, 0.25f);
        j.lean = 1 * Wave(t, 0.2f, 0.3f);
        j.armLeftOut = j.armRightOut = 5;
        j.armLeft = j.armRight = 3 * Wave(t, 0.25f);
    }
    return j;
}

void PassengerPose::Start() {
    pose_ = &kIdle;
    if (Transform* parent = transform().parent()) {
        if (CharacterAnimator* animator = parent->gameObject().GetComponent<CharacterAnimator>()) {
            animator_ = animator->SelfRefAs<CharacterAnimator>();
        }
    }
    auto find = [this](const char* path) {
        Transform* part = transform().Find(path);
        return part ? part->gameObject().SelfRef() : Ref<GameObject>();
    };
    pelvis_ = find("Pelvis");
    armLeft_ = find("Pelvis/ArmLeft");
    armRight_ = find("Pelvis/ArmRight");
    legLeft_ = find("Pelvis/LegLeft");
    legRight_ = find("Pelvis/LegRight");
    if (GameObject* pelvis = pelvis_.Get()) {
        hipHeight_ = pelvis->transform().localPosition().y;
    }
    Apply(JointsOf(*pose_, 0));
}

void PassengerPose::Update() {
    const std::string* pose = &kIdle;
    if (const CharacterAnimator* animator = animator_.Get()) {
        pose = &animator->pose();
    }
    if (*pose != *pose_) {
        seconds_ = 0;
    }
    pose_ = pose;
    seconds_ += Time::deltaTime();
    Apply(JointsOf(*pose_, seconds_));
}

void PassengerPose::Apply(const Joints& j) {
    // Rotations about X turn a limb hanging down (−Y) backward for positive angles, so forward
    // swings are negative Euler angles; rotations about Z raise the left arm for negative angles.
    if (GameObject* pelvis = pelvis_.Get()) {
        pelvis->transform().SetLocalPosition({0, hipHeight_ - j.drop, 0});
        pelvis->transform().SetLocalEulerAngles({j.lean, 0, j.sway});
    }
    auto turn = [](const Ref<GameObject>& limb, float forward, float out) {
        if (GameObject* object = limb.Get()) {
            object->transform().SetLocalEulerAngles({-forward, 0, out});
        }
    };
    turn(legLeft_, j.legLeft, 0);
    turn(legRight_, j.legRight, 0);
    turn(armLeft_, j.armLeft, -j.armLeftOut);
    turn(armRight_, j.armRight, j.armRightOut);
}

} // namespace cr
