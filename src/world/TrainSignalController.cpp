/*
 * Runs a signal through one cycle of alert, red hold and clearing. SetSignaltoRed starts the hold
 * by raising mb_IsEnableUpdate, Update counts it down and calls UpdateNewSignal, and that
 * schedules disableEffect for the green lamp. Arm and lamps are optional, so each step tests its
 * own reference and the cycle goes on without them.
 */
#include "world/TrainSignalController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/Tween.h"
#include "state/EnumNames.h"

#include <string>

namespace {

constexpr const char* kTag = "world";
constexpr std::size_t kRedLamp = 0;
constexpr std::size_t kGreenLamp = 1;

} // namespace

TrainSignalController* TrainSignalController::OfAlertZone(cr::GameObject& zone) {
    if (TrainSignalController* own = zone.GetComponent<TrainSignalController>()) {
        return own;
    }
    // A zone at the top of the hierarchy has no parent, hence the null test.
    cr::Transform* post = zone.transform().parent();
    return post ? post->gameObject().GetComponent<TrainSignalController>() : nullptr;
}

void TrainSignalController::Start() {
    const std::string& name = gameObject().name();
    if (!mg_signalIndicator) {
        cr::Log::Warning(kTag, "signal \"" + name + "\" has no arm: it will show its aspect by its lamps alone");
    }
    for (std::size_t lamp = 0; lamp < SignalEffect.size(); ++lamp) {
        if (!SignalEffect[lamp]) {
            cr::Log::Warning(kTag, "signal \"" + name + "\" has no " + (lamp == kRedLamp ? "red" : "green") + " lamp");
        }
    }
    // Done before the arm check, so a signal without an arm also starts with its lamps out.
    ShowLamps(false, false);

    cr::GameObject* arm = mg_signalIndicator.Get();
    if (!arm) {
        return;
    }
    // The start angle is set at once, without the tween used for later changes.
    switch (mCurrentSignal) {
    case e_TRAIN_SIGNAL::Red:
        arm->transform().SetLocalEulerAngles({f_AngelRed, 0, 0});
        break;
    case e_TRAIN_SIGNAL::Green:
        arm->transform().SetLocalEulerAngles({f_AngleGreen, 0, 0});
        break;
    case e_TRAIN_SIGNAL::Yellow:
        arm->transform().SetLocalEulerAngles({f_AngleYellow, 0, 0});
        break;
    }
}

void TrainSignalController::Update() {
    if (!mb_IsEnableUpdate) {
        return;
    }
    mf_Timer += cr::Time::deltaTime();
    // The comparison is strict: at exactly 100 s the signal still holds, and it clears on the next
    // frame that adds time.
    if (mf_Timer > mf_TargetTime) {
        // Set before UpdateNewSignal, which traces mCurrentSignal as the new aspect. Lowering the
        // flag below also matters to shownAspect, which reports Red for as long as it is up.
        mCurrentSignal = e_TRAIN_SIGNAL::Green;
        mf_Timer = 0;
        mb_IsEnableUpdate = false;
        UpdateNewSignal();
    }
}

// Leaves mCurrentSignal alone, since the raised flag is what makes the shown aspect Red. A further
// call during the hold does not restart it: with mf_Timer at 40 and a target of 100, about 60 s
// remain.
void TrainSignalController::SetSignaltoRed() {
    TurnArmTo(kRedArmAngle);
    ShowLamps(true, false);
    mb_IsEnableUpdate = true;
    TraceAspect(e_TRAIN_SIGNAL::Red);
}

void TrainSignalController::UpdateNewSignal() {
    // The exit zone goes off as part of clearing, so it stays on for the whole red hold.
    if (cr::Collider* exitZone = _trainAlertExitCollider.Get()) {
        exitZone->SetEnabled(false);
    }
    TurnArmTo(kGreenArmAngle);
    ShowLamps(false, true);
    Invoke([this] { disableEffect(); }, kGreenLampSeconds);
    TraceAspect(mCurrentSignal);
}

// Only the lamp goes out; the arm and mCurrentSignal stay at green. The reference is looked up
// again because the call comes seconds after it was scheduled.
void TrainSignalController::disableEffect() {
    if (cr::GameObject* green = SignalEffect[kGreenLamp].Get()) {
        green->SetActive(false);
    }
}

void TrainSignalController::TurnArmTo(float degrees) {
    if (cr::GameObject* arm = mg_signalIndicator.Get()) {
        // Local space measures the angle against the arm's parent, so it holds whichever way the
        // signal faces.
        cr::Tween::RotateTo(*arm, {degrees, 0, 0},
                            {.time = kArmTurnSeconds, .ease = cr::EaseType::Linear, .space = cr::TweenSpace::Local});
    }
}

void TrainSignalController::ShowLamps(bool red, bool green) {
    if (cr::GameObject* lamp = SignalEffect[kRedLamp].Get()) {
        lamp->SetActive(red);
    }
    if (cr::GameObject* lamp = SignalEffect[kGreenLamp].Get()) {
        lamp->SetActive(green);
    }
}

void TrainSignalController::TraceAspect(e_TRAIN_SIGNAL aspect) {
    cr::Trace::Emit("signal", {{"name", gameObject().name()}, {"aspect", EnumName(aspect)}});
}
