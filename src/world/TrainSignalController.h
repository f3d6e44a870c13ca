#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/GameEnums.h"

#include <array>
#include <memory>
#include <vector>

namespace cr {
class Collider;
class GameObject;
struct Material;
} // namespace cr

// A lineside semaphore signal: a turning arm and two lamps, red and green. It knows nothing of
// the train; the player engine's zone handler calls SetSignaltoRed when the engine enters the
// signal's alert zone (the zone that carries this component, or the signal post above it) and
// switches that zone off, so the alert comes once per level. From the alert the signal shows red
// and holds for mf_TargetTime seconds of running game time (time stands still while the world is
// held at time scale 0), then clears to green and switches off its alert-exit zone, so that a
// train passing it from then on is not penalised. Passing the exit zone while it is still on is
// the zone handler's business (it costs the player 100 XP).
//
// Every change of the shown aspect is traced as `signal` with the name of this component's object
// and the aspect's name: "Red" at the alert (the hold begins, whatever the start aspect was) and
// "Green" when the signal clears.
class TrainSignalController : public cr::Component {
public:
    static constexpr float kRedArmAngle = 0;    // degrees about the arm's local X while holding
    static constexpr float kGreenArmAngle = 90; // degrees about the arm's local X once cleared
    static constexpr float kArmTurnSeconds = 0.5f;
    static constexpr double kGreenLampSeconds = 5; // the green lamp goes out this long after clearing

    cr::Ref<cr::GameObject> mg_signalIndicator;            // the arm; it turns about its local X axis
    e_TRAIN_SIGNAL mCurrentSignal = e_TRAIN_SIGNAL::Red;   // aspect at level start; Green once cleared
    float mf_Timer = 0;                                    // seconds spent red since the alert
    float mf_TargetTime = 100;                             // seconds the signal stays red after the alert
    bool mb_IsEnableUpdate = false;                        // true while the red timer runs
    std::array<cr::Ref<cr::GameObject>, 2> SignalEffect;   // [0] the red lamp, [1] the green lamp
    std::vector<std::shared_ptr<cr::Material>> _Materials; // the post's look; not read here
    float f_AngelRed = 0;                                  // degrees: arm angle at start for a Red start aspect
    float f_AngleGreen = 90;                               // degrees: arm angle at start for a Green start aspect
    float f_AngleYellow = 45;                              // degrees: arm angle at start for a Yellow start aspect
    cr::Ref<cr::Collider> _trainAlertExitCollider;         // this signal's alert-exit zone; may be empty

    // The signal an alert zone belongs to: the controller on the zone itself, else the one on the
    // zone's parent (the signal post); null when neither carries one.
    static TrainSignalController* OfAlertZone(cr::GameObject& zone);

    // The aspect the signal shows now: Red while it holds after the alert (whatever the start
    // aspect was), else mCurrentSignal (the start aspect, and Green once cleared).
    e_TRAIN_SIGNAL shownAspect() const { return mb_IsEnableUpdate ? e_TRAIN_SIGNAL::Red : mCurrentSignal; }

    // Puts out both lamps and sets the arm to the start aspect's angle.
    void Start() override;
    // Runs the red timer while it is on.
    void Update() override;

    // The train has reached the alert zone: the arm drops to red, the red lamp lights and the
    // waiting time runs (on from mf_Timer as it stands).
    void SetSignaltoRed();

private:
    // Turns the signal green: switches off the alert-exit zone, raises the arm, lights the green
    // lamp and puts it out again after kGreenLampSeconds.
    void UpdateNewSignal();
    // Puts out the green lamp.
    void disableEffect();

    void TurnArmTo(float degrees);
    void ShowLamps(bool red, bool green);
    void TraceAspect(e_TRAIN_SIGNAL aspect);
};
