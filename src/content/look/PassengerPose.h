#pragma once
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

class CharacterAnimator;

namespace cr {

class GameObject;

// On a passenger's "Figure" (PassengerFigure): sets the figure's joints each frame to the pose
// its passenger's CharacterAnimator selects — standing with a small sway when idle, legs and arms
// swinging when walking or running, sitting, crouching, dancing, yelling, talking (on the phone or
// to a neighbour), lying, hanging, aiming. The animator is the one on the figure's parent; without
// one the figure stands idle. Runs on scaled time, so a paused game holds every pose still.
class PassengerPose : public Component {
public:
    // The joint angles and offsets a pose puts on the figure, degrees and metres.
    struct Joints {
        float drop = 0;    // how far the hips sink below standing height
        float lean = 0;    // body pitch, forward positive
        float sway = 0;    // body roll
        float legLeft = 0; // hip swing, forward positive
        float legRight = 0;
        float armLeft = 0; // shoulder swing, forward (and up) positive
        float armRight = 0;
        float armLeftOut = 0; // shoulder raised out to the side
        float armRightOut = 0;
    };

    // How a figure moves in each animator pose (several poses move alike).
    enum class Style {
        Idle,
        Walk,
        Run,
        SlowRun,
        PsycoRun,
        Sitting,
        Crouch,
        Dancing,
        Yelling,
        TalkingOnPhone,
        GirlTalking,
        TellingSecret,
        Dead,
        Hanging,
        Aiming,
    };
    // The style of the animator pose named `pose` (poses the figure does not know stand idle).
    static Style StyleOf(const std::string& pose);

    // The joints of the animator pose named `pose` at `seconds` into it.
    static Joints JointsOf(const std::string& pose, float seconds);
    static Joints JointsOf(Style style, float seconds);

    // Metres from the camera beyond which a figure holds still.
    static constexpr float kStillBeyond = 150;

    void Start() override;
    void Update() override;

    // The pose shown now ("Idle" before the first frame).
    const std::string& pose() const { return *pose_; }

private:
    // What a joint was last given: a joint still holding it is not set again (most poses keep
    // some joints still, and setting one tells everything below it that it moved).
    struct Posed {
        Vector3 euler{0, 0, 0};
        Quaternion rotation{0, 0, 0, 0}; // never a rotation before the first setting
    };
    void Apply(const Joints& joints);
    static void Turn(const Ref<GameObject>& joint, const Vector3& euler, Posed& last);

    Ref<CharacterAnimator> animator_;
    Ref<GameObject> pelvis_, armLeft_, armRight_, legLeft_, legRight_;
    const std::string* pose_;   // the animator's pose name (owned by it) or kIdle
    Style style_ = Style::Idle; // how pose_ moves
    Ref<GameObject> camera_;    // "MainCamera", when the scene has one
    float seconds_ = 0;         // scaled seconds since the pose began
    float hipHeight_ = 0;       // the pelvis's standing height, m
    Posed pelvisPosed_, armLeftPosed_, armRightPosed_, legLeftPosed_, legRightPosed_;
};

} // namespace cr
