#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class CharacterAnimator;
namespace cr {
class MeshRenderer;
}

// On every passenger: the pose flags of the character and the request to show them. The flags'
// starting values and `_changeState` are the passenger's own editor values. Each frame a set
// `_changeState` pushes all nineteen flags to the animator (ChangeState) and is cleared, so a
// change made in one frame shows in the passenger's next frame.
class CharacterAnimSelector : public cr::Component {
public:
    // Each flag drives the animator bool parameter named beside it.
    bool run = false;            // "Run"
    bool walk = false;           // "Walk"
    bool dead = false;           // "Dead"
    bool idle = false;           // "Idle"
    bool dancing = false;        // "Dancing"
    bool sitting = false;        // "Sitting"
    bool crouch = false;         // "Crouch"
    bool climbingRope = false;   // "ClimbingRope"
    bool shoot = false;          // "Shoot"
    bool walkWithGun = false;    // "WithGun"
    bool psycoRun = false;       // "PsycoRun"
    bool slowRun = false;        // "SlowRun"
    bool sitOnRoad = false;      // "SittingOnRoad"
    bool yelling = false;        // "Yelling"
    bool talkingOnPhone = false; // "TalkingOnPhone"
    bool girlTalking = false;    // "GirlTalking"
    bool tellingSecret = false;  // "TellingSecret"
    bool hanging = false;        // "Hanging"
    bool NormalWalk = false;     // "NormalWalk"

    // A request to push the flags to the animator on the next frame.
    bool _changeState = false;
    // Found on this object when the component starts; null when the object has none.
    cr::Ref<CharacterAnimator> _animator;
    cr::Ref<cr::MeshRenderer> _renderer;
    bool isAnimatorEnabled = false; // designer's note; not read

    void Start() override;
    void Update() override;
    // Sets every animator parameter to its flag, in the animator's fixed order (see the source).
    // Without an animator it does nothing.
    void ChangeState();
    // Turns all nineteen flags off.
    void ClearAllFlags();
};
