#include "content/driver/BuiltInDriver.h"

#include "content/level/LevelCatalogue.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/RailConsist.h"
#include "play/GamePlayManager.h"
#include "play/TrainCollisionHandler.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "world/TrackChangeHandler.h"
#include "world/TrainSignalController.h"

#include <algorithm>
#include <string>

namespace cr {
namespace {

constexpr const char* kTag = "autopilot";
constexpr const char* kThrottle = "Accelerometer";
constexpr const char* kBrake = "BrakeButton";
constexpr const char* kJunctionSlider = "DirectionChangeSlider";
constexpr const char* kHorn = "Horn";
constexpr float kJunctionPush = 0.6f; // well past the slider's dead band of ±0.1
constexpr float kMinimumFigure = 12;  // above the 10 that earns nothing

// The speed figure reached from `figure` after braking over `metres` at `deceleration`:
// figure = v² / 5, and v² grows by 2·a·d.
float FigureAfter(float figure, float metres, float deceleration) {
    return figure + 2.0f * deceleration * std::max(metres, 0.0f) / 5.0f;
}

bool EngineInside(const char* kind) {
    const std::vector<std::string>& inside = TrainCollisionHandler::EngineZoneKinds();
    return std::find(inside.begin(), inside.end(), kind) != inside.end();
}

} // namespace

BuiltInDriver::BuiltInDriver(std::shared_ptr<const std::shared_ptr<const LevelCatalogue>> catalogue)
    : catalogue_(std::move(catalogue)) {
}

void BuiltInDriver::Forget() {
    hand_.LiftAll();
    braking_ = false;
    consist_ = nullptr;
    signals_.clear();
    crossings_.Forget();
}

bool BuiltInDriver::PlanFor(std::int32_t level) {
    if (planLevel_ == level) {
        return plan_.has_value();
    }
    planLevel_ = level;
    plan_.reset();
    if (catalogue_ && *catalogue_) {
        if (LevelCatalogue::Lookup found = (*catalogue_)->FindLevel(level)) {
            plan_ = RoutePlan::Of(*found.level);
        }
    }
    if (!plan_) {
        Log::Warning(kTag, "level " + std::to_string(level) + " has no data to plan the drive with");
    }
    return plan_.has_value();
}

void BuiltInDriver::Input() {
    if (!enabled_) {
        Forget();
        return;
    }
    hand_.BeginFrame();
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    TrainMovementScript* train = TrainMovementScript::Instance.Get();
    if (!manager || !train) {
        Forget();
        return;
    }
    RailConsist* consist = train->gameObject().GetComponent<RailConsist>();
    if (!consist) {
        return;
    }
    if (consist_.Get() != consist) {
        // A new train at "TrainPos": distances count from here.
        consist_ = consist->SelfRefAs<RailConsist>();
        startDistance_ = consist->distance();
        braking_ = false;
        signals_.clear();
        crossings_.Forget();
    }
    // The horn is let go after its second whatever else happens, prompts and held worlds included.
    if (hand_.IsHolding(kHorn) && Time::unscaledTime() - hornDownAt_ >= kHornSeconds) {
        hand_.Lift(kHorn);
    }
    if (AnswerPrompt()) {
        return;
    }
    switch (GlobalVariables::mGameState.Get()) {
    case eGAME_STATE::GamePlay:
        if (PlanFor(GlobalVariables::iCurrentLevel)) {
            Drive(*manager, *train);
        }
        break;
    case eGAME_STATE::Station:
        // Standing at the platform: the brake can come off; the throttle waits for the next leg.
        SetBrake(false);
        hand_.Lift(kThrottle);
        break;
    default:
        break;
    }
}

bool BuiltInDriver::AnswerPrompt() {
    const eGAME_STATE state = GlobalVariables::mGameState;
    const bool held = state == eGAME_STATE::Instruction;
    if (!held && !(state == eGAME_STATE::GamePlay && GamePlayManager::IsInstructionAvlaiable)) {
        shownPrompt_ = -1;
        return false;
    }
    const e_INSTRUCTION_STATE prompt = GlobalVariables::mInsState;
    // A prompt is read before it is answered; a hint that holds the world is answered once held.
    const int seen =
        static_cast<int>(prompt) * 2 + (held ? 1 : 0) + 100 * static_cast<int>(GlobalVariables::mInsSubState.Get());
    if (seen != shownPrompt_) {
        shownPrompt_ = seen;
        promptSeenAt_ = Time::unscaledTime();
    }
    if (Time::unscaledTime() - promptSeenAt_ < kReactionSeconds || hand_.busy()) {
        return true;
    }
    if (held) {
        SetBrake(false);
        if (!hand_.Click("InsOkButton")) {
            hand_.Click("Halt");
        }
        return true;
    }
    switch (prompt) {
    case e_INSTRUCTION_STATE::CameraButton:
        hand_.Click("CameraButton");
        break;
    case e_INSTRUCTION_STATE::TimeForLevels:
    case e_INSTRUCTION_STATE::SpeedLimit:
    case e_INSTRUCTION_STATE::Speed:
    case e_INSTRUCTION_STATE::XpPoints:
        hand_.Click("InsOkButton");
        break;
    case e_INSTRUCTION_STATE::Accelration:
        hand_.Slide(kThrottle, 0.6f);
        break;
    case e_INSTRUCTION_STATE::Break:
        // The brake ends the tutorial; it is lifted again once the prompt has gone.
        hand_.Lift(kThrottle);
        SetBrake(true);
        break;
    default:
        break; // a hint that holds the world in a moment: answered then
    }
    return true;
}

float BuiltInDriver::AllowedFigure(float front, std::int32_t limitInForce, const std::vector<float>& standAt) const {
    float allowed = static_cast<float>(limitInForce) - kLimitMargin;
    for (const RoutePlan::LimitMark& mark : plan_->limits()) {
        if (mark.at + 1 < front) {
            continue; // entered already: it is the limit in force or an older one
        }
        const float lower = static_cast<float>(mark.limit) - kLimitMargin;
        allowed = std::min(allowed, FigureAfter(lower, mark.at - kLimitLead - front, kPlanDeceleration));
    }
    if (standAt.empty()) {
        return std::max(allowed, kMinimumFigure);
    }
    for (float point : standAt) {
        const float toStop = point - front;
        float approach = FigureAfter(0, toStop - kFinalBrakeDistance, kPlanDeceleration);
        if (toStop > kFinalBrakeDistance) {
            approach = std::max(approach, kCreepFigure);
        }
        allowed = std::min(allowed, approach);
    }
    return allowed;
}

std::vector<float> BuiltInDriver::StandingPoints(float front, float figure, std::int32_t stationNo) {
    std::vector<float> points;
    const auto stop = static_cast<std::size_t>(std::max(stationNo, 0));
    if (stop < plan_->stops().size()) {
        points.push_back(plan_->stops()[stop].target);
    }
    for (std::size_t i = 0; i < plan_->signals().size() && i < signals_.size(); ++i) {
        const RoutePlan::SignalHold& signal = plan_->signals()[i];
        if (signal.at + 1 < front) {
            continue; // passed
        }
        // A signal is clear once its arm has risen to green and its red timer has stopped.
        const TrainSignalController* controller = signals_[i].Get();
        if (controller && (controller->mb_IsEnableUpdate || controller->mCurrentSignal != e_TRAIN_SIGNAL::Green)) {
            points.push_back(signal.at);
        }
    }
    // Braking distance: v² = 5 × figure, and it takes v² / 2a to stand.
    const float reach =
        5.0f * std::max(figure, 0.0f) / (2.0f * kPlanDeceleration) + kFinalBrakeDistance + kCrossingWatchLead;
    for (std::size_t i = 0; i < plan_->crossings().size(); ++i) {
        const RoutePlan::CrossingHold& crossing = plan_->crossings()[i];
        if (crossing.at + 1 < front) {
            continue; // past its standing point: stopping now would leave the train on the road
        }
        if (crossing.at - front <= reach && crossings_.Occupied(i)) {
            points.push_back(crossing.at);
        }
    }
    return points;
}

void BuiltInDriver::FindSignals() {
    signals_.clear();
    for (const RoutePlan::SignalHold& signal : plan_->signals()) {
        GameObject* post = World::Current().Find(signal.name);
        TrainSignalController* controller = post ? post->GetComponent<TrainSignalController>() : nullptr;
        signals_.push_back(controller ? controller->SelfRefAs<TrainSignalController>() : Ref<TrainSignalController>{});
    }
}

void BuiltInDriver::WorkJunction(GamePlayManager& manager) {
    GameObject* junction = manager.PathChanger_obj.Get();
    const TrackChangeHandler* handler = junction ? junction->GetComponent<TrackChangeHandler>() : nullptr;
    auto push = junction ? plan_->branchPushes().find(junction->name()) : plan_->branchPushes().end();
    const bool wanted = handler && !handler->switched() && push != plan_->branchPushes().end() &&
                        manager.mDirectionToChange != eDIRECTION_TO_CHANGE::None;
    if (!wanted) {
        hand_.Lift(kJunctionSlider); // it springs back to the middle
        return;
    }
    hand_.Slide(kJunctionSlider, push->second == eDIRECTION_TO_CHANGE::Left ? -kJunctionPush : kJunctionPush);
}

void BuiltInDriver::Drive(GamePlayManager& manager, TrainMovementScript& train) {
    if (signals_.size() != plan_->signals().size()) {
        FindSignals();
    }
    if (!crossings_.found()) {
        crossings_.Find(plan_->crossings(), train.gameObject());
    }
    const float front = static_cast<float>(consist_->distance() - startDistance_);
    const float figure = train.m_fTrainSpeed;
    const float allowed =
        AllowedFigure(front, train.m_iSpeedLimiterValue, StandingPoints(front, figure, manager._iStationNo));
    WorkJunction(manager);

    if (EngineInside("Horn")) {
        if (!hornSounded_ && hand_.Hold(kHorn)) {
            hornSounded_ = true;
            hornDownAt_ = Time::unscaledTime();
            return;
        }
    } else {
        hornSounded_ = false;
    }

    // Brake above the allowed figure; once on, keep it on until well under it, because the brake
    // takes a moment to bite. At the stop point it stays on until the train stands.
    const bool atStopPoint = allowed <= 0;
    const bool brake = atStopPoint || figure > allowed + 1 || (braking_ && figure > allowed - 2);
    if (brake) {
        hand_.Lift(kThrottle);
        SetBrake(true);
        return;
    }
    SetBrake(false);
    if (TrainMovementScript::InfreezeState && hand_.IsHolding(kThrottle)) {
        // Still frozen from a brake stop: a fresh press on the throttle releases the train.
        hand_.Lift(kThrottle);
        return;
    }
    // Full throttle until close to the allowed figure, then the throttle that tops out there (the
    // drive stops pushing at throttle × top speed).
    const float top = std::max(train._fMaxSpeedOfTrain, 1.0f);
    const float throttle = figure < allowed - kFullThrottleBelow ? 1.0f : allowed / top;
    hand_.Slide(kThrottle, std::clamp(throttle, 0.0f, 1.0f));
}

void BuiltInDriver::SetBrake(bool on) {
    if (on) {
        braking_ = hand_.Hold(kBrake);
    } else if (braking_ || hand_.IsHolding(kBrake)) {
        hand_.Lift(kBrake);
        braking_ = false;
    }
}

} // namespace cr
