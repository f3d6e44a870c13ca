/*
 * Drives the train from the physics step. FixedUpdate brings the halted latch up to date, then,
 * except during InitialDelay, measures speed, applies wheel torque and looks for a station stop,
 * in that order. The speed figure gates both the torque and the stop, while the brake flag taken
 * in the torque pass is what the next step's freeze test sees. Throttle and brake demands come
 * from GamePlayManager, the direction of travel from LevelEnabler. Doors, lights and the speed
 * limit sit outside this loop.
 */
#include "play/TrainMovementScript.h"

#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/Tween.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

#include <algorithm>

namespace {

// States found neither here nor in IsRunningState leave the halted latch as it was.
bool IsHaltedState(eGAME_STATE state) {
    return state == eGAME_STATE::InitialDelay || state == eGAME_STATE::Station ||
           state == eGAME_STATE::LevelComplete || state == eGAME_STATE::LevelFailed ||
           state == eGAME_STATE::Rate || state == eGAME_STATE::ExitPopUp;
}

// Pause and Instruction count as running, so a pause in mid-level neither sets the latch nor
// releases the engine's constraints.
bool IsRunningState(eGAME_STATE state) {
    return state == eGAME_STATE::GamePlay || state == eGAME_STATE::Pause || state == eGAME_STATE::Instruction;
}

} // namespace

void TrainMovementScript::RegisterIfNone() {
    if (!Instance) {
        Instance = SelfRefAs<TrainMovementScript>();
    }
}

void TrainMovementScript::Awake() { RegisterIfNone(); }

void TrainMovementScript::Start() {
    // A second attempt, for a train whose Awake ran while an earlier one still held Instance.
    RegisterIfNone();
    selectedTrainID = GlobalVariables::i_CurrentTrainSelected;
    SetLights(false);
    OpenDoor();
    SetDataInStart();
}

void TrainMovementScript::ResetSpeedLimiterValues(std::int32_t SpeedLimit) {
    // The manager is told on each call, but the trace records only real changes: 10 replacing the
    // initial 25 is traced, a second 10 is not.
    const bool changed = SpeedLimit != m_iSpeedLimiterValue;
    m_iSpeedLimiterValue = SpeedLimit;
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->SetSpeedLimit(SpeedLimit);
    }
    if (changed) {
        cr::Trace::Emit("limit", {{"value", SpeedLimit}});
    }
}

void TrainMovementScript::SetDataInStart() { ResetSpeedLimiterValues(10); }

void TrainMovementScript::SetLights(bool isVisible) {
    for (const cr::Ref<cr::GameObject>& light : _TrainLights) {
        if (light) {
            light->SetActive(isVisible);
        }
    }
}

void TrainMovementScript::OpenDoor() { MoveDoors(true); }

void TrainMovementScript::CloseDoor() { MoveDoors(false); }

// Closing uses the exact negatives of the opening offsets, so the two calls must alternate.
// Opening on the left sends the front leaf by (-X, 0, +Z) and the back leaf by (-X, 0, -Z). The
// side is read afresh on each call, so a close undoes an open only while mb_IsStationLeftSide
// stays the same between them.
void TrainMovementScript::MoveDoors(bool open) {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    // With no manager (a train outside a level) the default side applies.
    const bool left = manager ? manager->mb_IsStationLeftSide : true;
    const float sign = open ? 1.0f : -1.0f;
    const float side = left ? -1.0f : 1.0f;
    const cr::Vector3 front(side * sign * _fDoorOpenXVal, 0, sign * _fDoorOpenZVal);
    const cr::Vector3 back(side * sign * _fDoorOpenXVal, 0, -sign * _fDoorOpenZVal);
    const cr::TweenParams params{.time = doorOpenTimer, .ease = cr::EaseType::Linear, .space = cr::TweenSpace::Local};
    for (const Doors& doors : _CompartmentDoors) {
        const cr::Ref<cr::GameObject>& frontLeaf = left ? doors._DoorLF : doors._DoorRF;
        const cr::Ref<cr::GameObject>& backLeaf = left ? doors._DoorLB : doors._DoorRB;
        if (frontLeaf) {
            cr::Tween::MoveBy(*frontLeaf, front, params);
        }
        if (backLeaf) {
            cr::Tween::MoveBy(*backLeaf, back, params);
        }
    }
}

cr::GameObject* TrainMovementScript::TrainRoot() const {
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys.front()) {
        return nullptr;
    }
    cr::Transform* node = &_WheelRigidBodys.front()->transform();
    for (int up = 0; up < 3 && node; ++up) {
        node = node->parent();
    }
    return node ? &node->gameObject() : nullptr;
}

void TrainMovementScript::SetRootBodiesKinematic(bool kinematic) {
    cr::GameObject* root = TrainRoot();
    if (!root) {
        return;
    }
    // Only direct children of the root are switched; the first wheel, three levels down, is not
    // among them.
    for (cr::Transform* child : root->transform().children()) {
        if (cr::Rigidbody* body = child->gameObject().GetComponent<cr::Rigidbody>()) {
            body->SetIsKinematic(kinematic);
        }
    }
}

// If ISBreak is still set and the train still slow, the next speed measurement freezes it again.
void TrainMovementScript::UnfreezeeTrain() {
    InfreezeState = false;
    SetRootBodiesKinematic(false);
}

void TrainMovementScript::OnCollisionDisableLimits() {
    if (_rigidBodiesToRemoveConsrtrain.empty()) {
        return;
    }
    cr::Log::Info("train", "Constrains remove");
    for (const cr::Ref<cr::Rigidbody>& body : _rigidBodiesToRemoveConsrtrain) {
        if (body) {
            body->SetConstraints(cr::RigidbodyConstraints::None);
        }
    }
}

void TrainMovementScript::FixedUpdate() {
    UpdateHaltedLatch();
    if (GlobalVariables::mGameState == eGAME_STATE::InitialDelay) {
        for (const cr::Ref<cr::Rigidbody>& wheel : _WheelRigidBodys) {
            _fTrainMoveVelocity = 0;
            if (wheel) {
                wheel->AddRelativeTorque({0, 0, 0});
            }
        }
        return;
    }
    MeasureSpeed();
    UpdateWheelRigidBodies();
    CheckForStationStop();
}

void TrainMovementScript::UpdateHaltedLatch() {
    const eGAME_STATE state = GlobalVariables::mGameState;
    if (ISKinematic && IsRunningState(state)) {
        ISKinematic = false;
    }
    // The latch makes the release happen once per entry into a halted state; leaving that state
    // does not put the constraints back.
    if (!ISKinematic && IsHaltedState(state)) {
        ISKinematic = true;
        if (_EngineRigidBody) {
            _EngineRigidBody->SetConstraints(cr::RigidbodyConstraints::None);
        }
    }
}

void TrainMovementScript::MeasureSpeed() {
    if (_WheelRigidBodys.empty() || !_WheelRigidBodys.front()) {
        return;
    }
    const cr::Vector3 velocity = _WheelRigidBodys.front()->velocity();
    const float squared = glm::dot(velocity, velocity);
    // Both the cast and the integer division drop fractions: 7.5 m/s squares to 56.25, is cut to
    // 56 and reads 11.
    const auto whole = static_cast<std::int32_t>(squared);
    m_fTrainSpeed = static_cast<float>(whole / 5);
    if (whole / 5 != tracedSpeed_) {
        tracedSpeed_ = whole / 5;
        cr::Trace::Emit("speed", {{"value", tracedSpeed_}});
    }
    FreezeAfterBraking(whole);
}

void TrainMovementScript::FreezeAfterBraking(std::int32_t squaredSpeed) {
    // The test is on the truncated square, so it passes below about 2.24 m/s: 2.2 m/s gives 4.84,
    // cut to 4, and freezes; 2.3 m/s gives 5.29, cut to 5, and does not. InfreezeState keeps the
    // bodies from being switched again on later steps.
    if (squaredSpeed <= 4 && ISBreak && !InfreezeState) {
        SetRootBodiesKinematic(true);
        InfreezeState = true;
    }
}

void TrainMovementScript::UpdateWheelRigidBodies() {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (_WheelRigidBodys.empty() || !manager || GlobalVariables::mGameState != eGAME_STATE::GamePlay) {
        return;
    }
    const float throttle = manager->f_DiffInSpeed;
    // A throttle of 0.5 with a top figure of 100 allows 50. The clamp needs _fMaxSpeedOfTrain to
    // be zero or more, since std::clamp requires its bounds in order.
    currentMaxSpeed = std::clamp(_fMaxSpeedOfTrain * throttle, 0.0f, _fMaxSpeedOfTrain);
    ISBreak = manager->mb_IsBreak;
    const float step = cr::Time::fixedDeltaTime();
    const auto direction = static_cast<float>(LevelEnabler::TrainDirection);
    const auto torqueConstant = static_cast<float>(_iConstantForMoveVelocity);

    for (const cr::Ref<cr::Rigidbody>& wheelRef : _WheelRigidBodys) {
        cr::Rigidbody* wheel = wheelRef.Get();
        if (!wheel) {
            continue;
        }
        // Braking overwrites the eased torque, so driving forward afterwards builds up from -5,
        // not from the earlier value.
        if (ISBreak) {
            // The brake's torque is the same whichever way the train runs; the wheels' drag does
            // the real braking.
            _fTrainMoveVelocity = -5;
            wheel->AddRelativeTorque({-5, 0, 0});
        } else if (LevelEnabler::TrainDirection == 1) {
            fTrainMaximumTorque = throttle * torqueConstant;
            const float rate = m_fTrainSpeed > 40 ? 0.0001f : (m_fTrainSpeed < 5 ? 0.0002f : 0.001f);
            dragSpeed = rate;
            // The easing sits inside the wheel loop and runs once per live wheel, so the number of
            // wheels affects how fast torque builds. With a target of 1000, a torque of 0, a rate
            // of 0.001 and a 0.02 s step, one pass adds 0.02. The cap of 1 prevents overshooting
            // the target.
            _fTrainMoveVelocity += (fTrainMaximumTorque - _fTrainMoveVelocity) * std::min(1.0f, rate * step);
            if (m_fTrainSpeed < currentMaxSpeed) {
                wheel->AddRelativeTorque({_fTrainMoveVelocity * direction, 0, 0});
            }
        } else if (LevelEnabler::TrainDirection == -1) {
            fTrainMaximumTorque = torqueConstant * 0.5f * throttle;
            // At a figure of 0 or 1 before ReverseDone neither branch applies, and the rate from
            // earlier steps stays in use.
            if (m_fTrainSpeed > 1 && !LevelEnabler::ReverseDone) {
                dragSpeed = 5;
            } else if (LevelEnabler::ReverseDone) {
                dragSpeed = 10;
            }
            _fTrainMoveVelocity += (fTrainMaximumTorque - _fTrainMoveVelocity) * std::min(1.0f, dragSpeed * step);
            // Once ReverseDone is set, the throttle's ceiling no longer counts and the train is
            // pushed only below a figure of 5.
            const bool pushing = (m_fTrainSpeed < currentMaxSpeed && !LevelEnabler::ReverseDone) ||
                                 (m_fTrainSpeed < 5 && LevelEnabler::ReverseDone);
            if (pushing) {
                wheel->AddRelativeTorque({_fTrainMoveVelocity * direction, 0, 0});
            }
        }
    }
}

void TrainMovementScript::CheckForStationStop() {
    if (GlobalVariables::mGameState != eGAME_STATE::GamePlay || m_fTrainSpeed > 0 || _WheelRigidBodys.empty() ||
        !_WheelRigidBodys.front()) {
        return;
    }
    auto* sensor = dynamic_cast<StationZoneSensor*>(_scrEngineColliderScript.Get());
    // A figure of 0 still allows more than 2 m/s, hence the closer check on the real velocity: at
    // 2 m/s the figure is 0, but the length exceeds 1 and the stop has to wait.
    if (!sensor || !sensor->IsStationTriggered() || glm::length(_WheelRigidBodys.front()->velocity()) > 1) {
        return;
    }
    // Cleared before the manager is told, so the same zone entry cannot report a second stop on a
    // later step.
    sensor->ClearStationTriggered();
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->OnStationStop();
    }
    sensor->DisableCollider();
}
