/*
 * Animates a figure by formula, with no stored clips. The pose name is turned into a Style, the
 * Style and the seconds since the pose began give a set of Joints, and Apply writes those to the
 * pelvis, arms and legs. Start looks up the joints and the standing hip height and has to run
 * before Update, which watches for a change of pose, advances the clock and applies the result.
 * The conversion functions keep no state, so the same style and time give the same joints.
 */
#include "content/look/PassengerPose.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "world/CharacterAnimator.h"

#include <cmath>

namespace cr {
namespace {

const std::string kIdle = "Idle";
constexpr float kTwoPi = 6.28318531f;

// The offset is a fraction of a whole turn, not seconds: 0.25 makes the wave start at its peak of
// 1, and 0 makes it start at the middle.
float Wave(float seconds, float perSecond, float offset = 0) {
    return std::sin(kTwoPi * (perSecond * seconds + offset));
}

} // namespace

PassengerPose::Style PassengerPose::StyleOf(const std::string& pose) {
    struct Named {
        const char* name;
        Style style;
    };
    // Matched by exact, case-sensitive text from the top; Update does this lookup only when the
    // pose changes, not every frame.
    static const Named kStyles[] = {
        {"Walk", Style::Walk},
        {"NormalWalk", Style::Walk},
        {"Run", Style::Run},
        {"SlowRun", Style::SlowRun},
        {"PsycoRun", Style::PsycoRun},
        {"Sitting", Style::Sitting},
        {"SittingOnRoad", Style::Sitting},
        {"Crouch", Style::Crouch},
        {"Dancing", Style::Dancing},
        {"Yelling", Style::Yelling},
        {"TalkingOnPhone", Style::TalkingOnPhone},
        {"GirlTalking", Style::GirlTalking},
        {"TellingSecret", Style::TellingSecret},
        {"Dead", Style::Dead},
        {"Hanging", Style::Hanging},
        {"ClimbingRope", Style::Hanging},
        {"Shoot", Style::Aiming},
        {"WithGun", Style::Aiming},
    };
    for (const Named& named : kStyles) {
        if (pose == named.name) {
            return named.style;
        }
    }
    return Style::Idle;
}

PassengerPose::Joints PassengerPose::JointsOf(const std::string& pose, float t) {
    return JointsOf(StyleOf(pose), t);
}

PassengerPose::Joints PassengerPose::JointsOf(Style style, float t) {
    // All joints start at zero, the upright stance, so each branch sets only what departs from it.
    // Limb angles are relative to the pelvis, which carries them along when it leans.
    Joints j;
    if (style == Style::Walk) {
        // About two steps a second; the swing starts at its widest, so a walk shows at once.
        const float stride = Wave(t, 0.9f, 0.25f);
        // Each arm swings against the leg on its own side. At t = 0 the stride is 1: left leg 28
        // degrees forward, right leg 28 back, left arm 22 back, right arm 22 forward.
        j.legLeft = 28 * stride;
        j.legRight = -28 * stride;
        j.armLeft = -22 * stride;
        j.armRight = 22 * stride;
        // Spread legs reach less far down, so the hips sink most, 3 cm, at the widest step and not
        // at all as the legs pass.
        j.drop = 0.03f * std::fabs(stride);
        j.lean = 3;
    } else if (style == Style::Run || style == Style::SlowRun || style == Style::PsycoRun) {
        const float pace = style == Style::SlowRun ? 1.1f : 1.5f;
        const float stride = Wave(t, pace, 0.25f);
        j.legLeft = 45 * stride;
        j.legRight = -45 * stride;
        j.armLeft = -40 * stride;
        j.armRight = 40 * stride;
        j.drop = 0.06f * std::fabs(stride);
        j.lean = 12;
        if (style == Style::PsycoRun) {
            // The arms flap between 20 and 60 degrees out, twice for each full stride.
            j.armLeftOut = j.armRightOut = 40 + 20 * Wave(t, 3);
        }
    } else if (style == Style::Sitting) {
        // Sat on the ground, legs out ahead, hands resting behind.
        j.drop = 0.8f;
        j.lean = -8 + 2 * Wave(t, 0.2f);
        j.legLeft = j.legRight = 88;
        j.armLeft = j.armRight = -25;
    } else if (style == Style::Crouch) {
        j.drop = 0.35f;
        j.lean = 25;
        // The 25 degree lean takes the legs back with it, so 55 here leaves them 30 degrees
        // forward of vertical.
        j.legLeft = j.legRight = 55;
        j.armLeft = j.armRight = 35;
    } else if (style == Style::Dancing) {
        j.sway = 9 * Wave(t, 1);
        // The added 1 keeps the drop between 0 and 10 cm, so the bounce never lifts the hips above
        // standing height.
        j.drop = 0.05f * (1 + Wave(t, 2));
        j.armLeftOut = j.armRightOut = 140 + 15 * Wave(t, 2);
        j.legLeft = 15 * Wave(t, 1);
        j.legRight = -15 * Wave(t, 1);
    } else if (style == Style::Yelling) {
        j.lean = -6;
        j.armLeft = j.armRight = 130 + 10 * Wave(t, 2.5f);
    } else if (style == Style::TalkingOnPhone) {
        // The right hand up at the ear, the weight shifting.
        j.sway = 3 * Wave(t, 0.3f);
        j.armRight = 150;
        // A negative value brings the raised arm inwards, towards the head.
        j.armRightOut = -18;
        j.armLeft = 8;
    } else if (style == Style::GirlTalking || style == Style::TellingSecret) {
        j.lean = style == Style::TellingSecret ? 14 : 4;
        j.sway = 2 * Wave(t, 0.4f);
        j.armLeft = 45 + 15 * Wave(t, 1.2f);
        j.armRight = style == Style::TellingSecret ? 120 : 10;
    } else if (style == Style::Dead) {
        j.drop = 0.82f;
        // Tips the whole body onto its back, the legs staying in line because they hang from the
        // pelvis. Nothing here depends on t, so the pose is still.
        j.lean = -90;
        j.armLeftOut = j.armRightOut = 70;
    } else if (style == Style::Hanging) {
        j.armLeft = j.armRight = 175;
        j.legLeft = 10 * Wave(t, 0.7f);
        j.legRight = -10 * Wave(t, 0.7f);
    } else if (style == Style::Aiming) {
        j.armLeft = j.armRight = 88;
        j.armLeftOut = -12;
        j.armRightOut = -12;
    } else {
        // Idle: standing, the weight shifting slowly from foot to foot.
        j.sway = 2 * Wave(t, 0.25f);
        // Periods of 5 seconds here and 4 for the sway keep the two out of step; together they
        // repeat only every 20 seconds.
        j.lean = 1 * Wave(t, 0.2f, 0.3f);
        j.armLeftOut = j.armRightOut = 5;
        j.armLeft = j.armRight = 3 * Wave(t, 0.25f);
    }
    return j;
}

void PassengerPose::Start() {
    // Must come first: pose_ has no initial value, and it is dereferenced below, in Update and in
    // pose().
    pose_ = &kIdle;
    if (Transform* parent = transform().parent()) {
        if (CharacterAnimator* animator = parent->gameObject().GetComponent<CharacterAnimator>()) {
            animator_ = animator->SelfRefAs<CharacterAnimator>();
        }
    }
    // A part that is not found gives an empty handle, which Apply and Turn skip, so an incomplete
    // figure still moves the joints it has.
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
        // Read before the first Apply, which may lower the pelvis; read later, a sunk height would
        // be taken for the standing one.
        hipHeight_ = pelvis->transform().localPosition().y;
    }
    style_ = StyleOf(*pose_);
    if (GameObject* camera = World::Current().Find("MainCamera")) {
        camera_ = camera->SelfRef();
    }
    Apply(JointsOf(style_, 0));
}

void PassengerPose::Update() {
    const std::string* pose = &kIdle;
    if (const CharacterAnimator* animator = animator_.Get()) {
        pose = &animator->pose();
    }
    // The same address counts as the same pose without comparing text, and equal text at another
    // address lets the motion run on instead of restarting it.
    if (pose != pose_ && *pose != *pose_) {
        seconds_ = 0;
        style_ = StyleOf(*pose);
    }
    pose_ = pose;
    // The clock runs even for figures held still below, so a distant one rejoins its motion at the
    // right moment.
    seconds_ += Time::deltaTime();
    // Nobody sees a figure's limbs move from afar: beyond kStillBeyond of the camera the figure
    // holds its last pose, and takes up the current one when the camera comes near again.
    if (const GameObject* camera = camera_.Get()) {
        const Vector3 away = camera->transform().position() - transform().position();
        if (glm::dot(away, away) > kStillBeyond * kStillBeyond) {
            return;
        }
    }
    Apply(JointsOf(style_, seconds_));
}

void PassengerPose::Apply(const Joints& j) {
    // Rotations about X turn a limb hanging down (−Y) backward for positive angles, so forward
    // swings are negative Euler angles; rotations about Z raise the left arm for negative angles.
    if (GameObject* pelvis = pelvis_.Get()) {
        const Vector3 hips{0, hipHeight_ - j.drop, 0};
        if (pelvis->transform().localPosition() != hips) {
            pelvis->transform().SetLocalPosition(hips);
        }
    }
    Turn(pelvis_, {j.lean, 0, j.sway}, pelvisPosed_);
    Turn(legLeft_, {-j.legLeft, 0, 0}, legLeftPosed_);
    Turn(legRight_, {-j.legRight, 0, 0}, legRightPosed_);
    Turn(armLeft_, {-j.armLeft, 0, -j.armLeftOut}, armLeftPosed_);
    Turn(armRight_, {-j.armRight, 0, j.armRightOut}, armRightPosed_);
}

void PassengerPose::Turn(const Ref<GameObject>& joint, const Vector3& euler, Posed& last) {
    GameObject* object = joint.Get();
    if (!object) {
        return;
    }
    Transform& t = object->transform();
    // Both tests are needed: the angles show that the request is unchanged, the rotation that
    // nothing else has turned the joint since.
    if (euler == last.euler && t.localRotation() == last.rotation) {
        return; // already turned so
    }
    t.SetLocalEulerAngles(euler);
    // The rotation is read back from the transform, so the next exact comparison is made against
    // the value it really holds.
    last = {euler, t.localRotation()};
}

} // namespace cr
