/*
 * Turns the player train's physics callbacks into level effects: zones drive the gameplay manager,
 * speed limit, signals, gates and AI vehicles, and hitting an obstacle fails the level. Zones
 * count only for the component marked IsEngine, while collisions are handled without that test.
 * OnTriggerEnter looks for track zone settings first and a tutorial hint second, then hands over
 * to OnZoneEnter or OnHintZoneEnter; OnTriggerExit closes the station and horn zones. Recognised
 * entries and exits also go through NoteZone, which keeps the kinds of zone the engine is inside.
 */
#include "play/TrainCollisionHandler.h"

#include "cameras/TrainStaticCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Rigidbody.h"
#include "play/GamePlayManager.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "traffic/AIWayPointMovement.h"
#include "traffic/TrainAIEnableOnTrigger.h"
#include "traffic/hoMove.h"
#include "world/LevelEnabler.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/TrainSignalController.h"

#include <algorithm>

namespace {

constexpr const char* kTag = "zones";
constexpr float kThrownObstacleMass = 500; // kg: the obstacle is thrown about by the impact

// The prompt a tutorial zone raises, or NoInstruction for a zone that raises none.
e_INSTRUCTION_STATE PromptOf(e_INSTRUCTION_TRIGGER trigger) {
    // Zone and prompt names do not pair up by spelling: StationStopTrigger raises Break and
    // AITrainSignalTrigger raises Signals.
    switch (trigger) {
    case e_INSTRUCTION_TRIGGER::SpeedTrigger:
        return e_INSTRUCTION_STATE::SpeedLimit;
    case e_INSTRUCTION_TRIGGER::ChangeDirectionLeft_Trigger:
        return e_INSTRUCTION_STATE::ChangeDirection_Left;
    case e_INSTRUCTION_TRIGGER::ChangeDirectionRight_Trigger:
        return e_INSTRUCTION_STATE::ChangeDirection_Right;
    case e_INSTRUCTION_TRIGGER::HornTrigger:
        return e_INSTRUCTION_STATE::Horn;
    case e_INSTRUCTION_TRIGGER::StationStopTrigger:
        return e_INSTRUCTION_STATE::Break;
    case e_INSTRUCTION_TRIGGER::AITrainSignalTrigger:
        return e_INSTRUCTION_STATE::Signals;
    case e_INSTRUCTION_TRIGGER::NoTrigger:
        break;
    }
    return e_INSTRUCTION_STATE::NoInstruction;
}

// An AI vehicle the train has hit stops following its route: from now on the impact's rigid body
// moves it, and a mover driving the same transform would fight it. A hit car of an AI train
// stops the whole train (the cars are siblings under the train's root); a road vehicle stops
// alone. A follower (on the vehicle itself, or on a train's root) stops too.
void StopHitVehicle(cr::GameObject& hit) {
    cr::Transform* parent = hit.transform().parent();
    // A vehicle counts as a train's car when its parent carries the same tag; with no parent, or
    // one tagged otherwise, it is treated as standing alone.
    const bool carOfTrain = parent && parent->gameObject().tag() == hit.tag();
    if (hoMove* mover = hit.GetComponent<hoMove>()) {
        if (carOfTrain) {
            mover->stopChildAnim();
        } else {
            mover->Stop();
        }
    }
    // For a lone vehicle the second entry is null and the loop passes over it; for a car it is the
    // train's root, whose follower must stop as well.
    for (cr::GameObject* vehicle : {&hit, carOfTrain ? &parent->gameObject() : nullptr}) {
        if (AIWayPointMovement* follower = vehicle ? vehicle->GetComponent<AIWayPointMovement>() : nullptr) {
            follower->mb_IsStart = false;
        }
    }
}

// A zone whose kind needs a component that the level did not give it: the effect is skipped.
void WarnMissing(const cr::GameObject& zone, const char* kind, const char* component) {
    cr::Log::Warning(kTag, std::string(kind) + " zone \"" + zone.name() + "\" has no " + component +
                               ": the zone does nothing");
}

} // namespace

void TrainCollisionHandler::OnTriggerEnter(cr::Collider& other) {
    if (!IsEngine) {
        return;
    }
    cr::GameObject& zone = other.gameObject();
    TriggerPropertiesForTrain* properties = zone.GetComponent<TriggerPropertiesForTrain>();
    // Overwritten on every engine entry, so a zone without these settings, such as a tutorial
    // hint, resets it to null.
    _TriggerScript = properties ? properties->SelfRefAs<TriggerPropertiesForTrain>() : nullptr;
    if (properties) {
        // Noted before the effect runs, because a TrainSignalAlertExit zone notes its own exit
        // inside OnZoneEnter. In the other order that exit would find nothing to remove and the
        // kind would stay listed.
        NoteZone(std::string(EnumName(properties->mTriggerState)), true);
        OnZoneEnter(other, *properties);
    } else if (InstructionTriggerScript* hint = zone.GetComponent<InstructionTriggerScript>()) {
        NoteZone(std::string(EnumName(hint->mTriggerState)), true);
        OnHintZoneEnter(other);
    }
}

void TrainCollisionHandler::OnHintZoneEnter(cr::Collider& zone) {
    const InstructionTriggerScript& hint = *zone.gameObject().GetComponent<InstructionTriggerScript>();
    const e_INSTRUCTION_STATE prompt = PromptOf(hint.mTriggerState);
    if (prompt == e_INSTRUCTION_STATE::NoInstruction) {
        return; // a NoTrigger zone stays armed and shows nothing
    }
    if (hint.mTriggerState == e_INSTRUCTION_TRIGGER::SpeedTrigger) {
        // Only the speed hint records its trigger here; the other hints leave mInsTrigger as it
        // was.
        GlobalVariables::mInsTrigger = e_INSTRUCTION_TRIGGER::SpeedTrigger;
    }
    // This comes before the manager is looked up, so the hint is used up even when there is no
    // manager to show it.
    zone.SetEnabled(false); // each hint shows once
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->SetInstructionVisibleOnTrigger(prompt);
    }
}

void TrainCollisionHandler::OnZoneEnter(cr::Collider& zone, TriggerPropertiesForTrain& properties) {
    // Either pointer can be null, so each case tests the one it uses and leaves out that effect
    // otherwise.
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    TrainMovementScript* train = TrainMovementScript::Instance.Get();
    switch (properties.mTriggerState) {
    case eTRIGGER_STATE::None:
        break;
    case eTRIGGER_STATE::SpeedLimiter:
        if (train) {
            train->ResetSpeedLimiterValues(properties.SpeedLimit);
        }
        break;
    case eTRIGGER_STATE::Horn:
        if (manager) {
            manager->OnResetHornBool(true);
        }
        break;
    case eTRIGGER_STATE::HornGateClose:
        // The gates come down on the first entry only; the component marks itself used.
        if (OnTriggerFunctionalities* gates = zone.gameObject().GetComponent<OnTriggerFunctionalities>()) {
            gates->OnTriggered();
        } else {
            WarnMissing(zone.gameObject(), "HornGateClose", "OnTriggerFunctionalities");
        }
        break;
    case eTRIGGER_STATE::DirectionChangeEnable:
        if (manager) {
            // The junction is taken to be the zone's direct parent. For a zone without a parent
            // the reference becomes null, but the direction is still set.
            cr::Transform* junction = zone.transform().parent();
            manager->PathChanger_obj = junction ? junction->gameObject().SelfRef() : nullptr;
            manager->mDirectionToChange =
                properties.mb_IsFakeDirectionAvalaiable ? properties.mFakeDirection : properties.mDirection;
        }
        break;
    case eTRIGGER_STATE::StationStop:
        // Remembered so that DisableCollider can switch this zone off later and OnTriggerExit can
        // tell it from another station zone.
        _cCollider = zone.SelfRefAs<cr::Collider>();
        mb_IsStationTriggered = true;
        break;
    case eTRIGGER_STATE::DirectionChangeDisable:
        if (manager) {
            manager->PathChanger_obj = nullptr;
            // Driving forward, leaving the junction clears the pending direction. In reverse the
            // zone's own mDirection is set instead, without regard to the fake direction that
            // DirectionChangeEnable may prefer.
            if (LevelEnabler::TrainDirection == 1) {
                manager->mDirectionToChange = eDIRECTION_TO_CHANGE::None;
            } else if (LevelEnabler::TrainDirection == -1) {
                manager->mDirectionToChange = properties.mDirection;
            }
        }
        break;
    case eTRIGGER_STATE::AITrainStart:
    case eTRIGGER_STATE::AICarStart:
        if (TrainAIEnableOnTrigger* starter = zone.gameObject().GetComponent<TrainAIEnableOnTrigger>()) {
            starter->OnTriggerToEnableAIMovement();
        } else {
            WarnMissing(zone.gameObject(), std::string(EnumName(properties.mTriggerState)).c_str(),
                        "TrainAIEnableOnTrigger");
        }
        break;
    case eTRIGGER_STATE::TrainSignalAlert:
        if (TrainSignalController* signal = TrainSignalController::OfAlertZone(zone.gameObject())) {
            signal->SetSignaltoRed();
        } else {
            WarnMissing(zone.gameObject(), "TrainSignalAlert", "TrainSignalController");
        }
        // Once per level: the alert zone switches itself off.
        if (cr::BoxCollider* box = zone.gameObject().GetComponent<cr::BoxCollider>()) {
            // Reached even when no signal was found, so the warning above is not repeated by later
            // passes.
            box->SetEnabled(false);
        }
        break;
    case eTRIGGER_STATE::TrainSignalAlertExit:
        // The zone goes at the end of this frame, so the engine is out of it from now on. Its
        // settings may be gone by the time the physics reports the exit, so it is noted here.
        NoteZone(std::string(EnumName(properties.mTriggerState)), false);
        zone.gameObject().world().Destroy(zone.gameObject());
        if (manager) {
            manager->OnSignalBroke();
        }
        break;
    case eTRIGGER_STATE::LeftTrainStationTrigger:
        if (manager) {
            manager->mb_IsStationLeftSide = true;
        }
        break;
    case eTRIGGER_STATE::RightTrainStationTrigger:
        if (manager) {
            manager->mb_IsStationLeftSide = false;
        }
        break;
    case eTRIGGER_STATE::StaticCameraEntry:
        if (TrainStaticCamera* view = zone.gameObject().GetComponent<TrainStaticCamera>(); view && manager) {
            // A view without a point still reports the entry, with a null transform; a zone
            // without the view component is passed over without a warning.
            cr::GameObject* point = view->_staticCameraTransform.Get();
            manager->OnStaticCameraEntry(point ? &point->transform() : nullptr, properties.cammode);
        }
        break;
    case eTRIGGER_STATE::StaticCameraExit:
        if (manager) {
            manager->OnStaticCameraExit();
        }
        break;
    case eTRIGGER_STATE::AICurveTrigger:
        cr::Log::Info(kTag, "moveAi-----------------");
        if (TrainAIEnableOnTrigger* starter = zone.gameObject().GetComponent<TrainAIEnableOnTrigger>()) {
            starter->OnTriggerMoveAi();
        } else {
            WarnMissing(zone.gameObject(), "AICurveTrigger", "TrainAIEnableOnTrigger");
        }
        break;
    }
}

void TrainCollisionHandler::OnTriggerExit(cr::Collider& other) {
    if (!IsEngine) {
        return;
    }
    cr::GameObject& zone = other.gameObject();
    TriggerPropertiesForTrain* properties = zone.GetComponent<TriggerPropertiesForTrain>();
    // Noting the exit a second time could strike out the entry of another zone of the same kind
    // that the engine is still inside.
    if (zone.IsBeingDestroyed() && properties && properties->mTriggerState == eTRIGGER_STATE::TrainSignalAlertExit) {
        return; // noted when the zone was entered and removed
    }
    if (!properties) {
        if (InstructionTriggerScript* hint = zone.GetComponent<InstructionTriggerScript>()) {
            NoteZone(std::string(EnumName(hint->mTriggerState)), false);
        }
        return;
    }
    _TriggerScript = properties->SelfRefAs<TriggerPropertiesForTrain>();
    NoteZone(std::string(EnumName(properties->mTriggerState)), false);
    switch (properties->mTriggerState) {
    case eTRIGGER_STATE::StationStop:
        // Only the station zone entered last is switched off. If A and then B were entered,
        // leaving A keeps its collider on, yet the flag below is cleared for either.
        if (_cCollider.Get() == &other) {
            other.SetEnabled(false);
            _cCollider = nullptr;
        }
        mb_IsStationTriggered = false;
        break;
    case eTRIGGER_STATE::Horn:
        if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
            manager->OnResetHornBool(false);
        }
        // The whole object goes inactive, not just its collider, so the horn zone serves a single
        // pass while it stays that way.
        zone.SetActive(false);
        break;
    default:
        break;
    }
}

void TrainCollisionHandler::OnCollisionEnter(const cr::Collision& collision) {
    cr::GameObject& other = collision.gameObject();
    // Tested before the game state, so the barrier also works outside GamePlay and never fails a
    // level.
    if (other.name() == "Menu_roadblock") {
        // The whole train stops dead against the menu's barrier.
        if (cr::Transform* train = transform().parent()) {
            // The cars are the direct children of this object's parent; a body nested deeper is
            // not reached. Once kinematic, a body no longer answers to forces or impacts.
            for (cr::Transform* car : train->children()) {
                if (cr::Rigidbody* body = car->gameObject().GetComponent<cr::Rigidbody>()) {
                    body->SetIsKinematic(true);
                }
            }
        }
        return;
    }
    // lFailCall moves the state on to LevelFailed, so further collisions, including those of other
    // cars in the same crash, end here and the failure is handled once.
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || other.tag() != _sObstacleTag) {
        return;
    }
    if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
        train->OnCollisionDisableLimits();
    }
    for (std::size_t i = 0; i < collision.contacts.size(); ++i) {
        cr::Log::Info(kTag, "blast particles check");
    }
    StopHitVehicle(other);
    // An obstacle that already has a body keeps its own mass. The mover has been stopped by now,
    // so nothing else drives the transform once the body takes over.
    if (!other.GetComponent<cr::Rigidbody>()) {
        other.AddComponent<cr::Rigidbody>().SetMass(kThrownObstacleMass);
    }
    cr::GameObject& view = gameObject().world().CreateObject("LevelFailedCameraView", gameObject().scene());
    view.transform().SetParent(&transform(), false);
    // Set after the parenting, so that the view starts at the first contact point and is then
    // carried along by this object.
    view.transform().SetPosition(collision.contacts.front().point);
    lFailCall();
}

void TrainCollisionHandler::DisableCollider() {
    // Does nothing when no station zone is remembered. The reference is kept, so a later exit from
    // the same zone still matches it.
    if (cr::Collider* zone = _cCollider.Get()) {
        zone->SetEnabled(false);
    }
}

void TrainCollisionHandler::lFailCall() {
    // The state changes before the manager is told, so OnLevelFailed already runs under
    // LevelFailed; it changes even without a manager.
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->mb_isCrashed = true;
        manager->OnLevelFailed();
    }
}

void TrainCollisionHandler::NoteZone(const std::string& kind, bool enter) {
    // Both lists may hold a kind more than once, one entry for each zone. Inside two overlapping
    // Horn zones there are two entries; leaving one removes one, and Horn still reads as inside.
    // An exit with no matching entry changes nothing.
    cr::Trace::Emit("zone", {{"kind", kind}, {"enter", enter}});
    if (enter) {
        engineZoneKinds_.push_back(kind);
        ownZoneKinds_.push_back(kind);
        return;
    }
    for (std::vector<std::string>* kinds : {&engineZoneKinds_, &ownZoneKinds_}) {
        auto found = std::find(kinds->begin(), kinds->end(), kind);
        if (found != kinds->end()) {
            kinds->erase(found);
        }
    }
}

void TrainCollisionHandler::OnDestroy() {
    // A train that goes away with its scene is inside no zone any more.
    for (const std::string& kind : ownZoneKinds_) {
        // Removes one shared entry for each of this object's own instead of emptying the list, so
        // entries noted by another train's handler survive. With Horn listed twice and one of them
        // ours, one remains.
        auto found = std::find(engineZoneKinds_.begin(), engineZoneKinds_.end(), kind);
        if (found != engineZoneKinds_.end()) {
            engineZoneKinds_.erase(found);
        }
    }
    ownZoneKinds_.clear();
}
