#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "world/Doors.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace cr {
class Rigidbody;
} // namespace cr

// What the train needs from its engine's zone handler to stop at a station: whether the engine is
// inside a station zone, and switching that zone off once the train has stopped in it. The
// engine's zone handler implements it.
class StationZoneSensor {
public:
    virtual ~StationZoneSensor() = default;
    virtual bool IsStationTriggered() const = 0;
    virtual void ClearStationTriggered() = 0;
    // Switches off the collider of the station zone the engine is in.
    virtual void DisableCollider() = 0;
};

// The player train's drive: turns the throttle and brake demands of the gameplay manager into
// torque on the driven wheels every physics step, measures the speed figure the whole game uses,
// freezes the train once the brake has stopped it, detects the stop in a station zone, and opens
// and closes the doors and switches the head-lights. One per train, on the train's root.
//
// Speed figure: floor(v²) ÷ 5 in whole numbers, v being the first wheel's speed in m/s; 10 m/s
// reads 20. Torques are N·m about each wheel's own x axis.
class TrainMovementScript : public cr::Component {
public:
    // The player train's drive; a new train registers only once the last one is destroyed.
    static inline cr::Ref<TrainMovementScript> Instance;
    // The train is frozen after a brake stop; kept across levels until the throttle is pressed.
    static inline bool InfreezeState = false;

    // ---- Template settings ----
    cr::Ref<cr::Rigidbody> _EngineRigidBody;
    // The driven wheels; the first one is the speed probe.
    std::vector<cr::Ref<cr::Rigidbody>> _WheelRigidBodys;
    std::int32_t _iConstantForMoveVelocity = 0; // N·m at full throttle
    float _fMaxSpeedOfTrain = 0;                // speed figure at full throttle
    // The engine's zone handler (a component implementing StationZoneSensor); without one the
    // train never stops at stations.
    cr::Ref<cr::Component> _scrEngineColliderScript;
    // Head-light objects, switched on and off as a whole.
    std::vector<cr::Ref<cr::GameObject>> _TrainLights;
    std::vector<Doors> _CompartmentDoors;
    float _fDoorOpenXVal = 0; // m, sideways door travel
    float _fDoorOpenZVal = 0; // m, lengthwise door travel
    float doorOpenTimer = 0.5f; // seconds a door movement takes
    // Door positions on each side, where passengers board.
    std::vector<cr::Ref<cr::GameObject>> _LeftSideDoorPoints;
    std::vector<cr::Ref<cr::GameObject>> _RightSideDoorPoints;
    // Bodies whose constraints a crash releases.
    std::vector<cr::Ref<cr::Rigidbody>> _rigidBodiesToRemoveConsrtrain;

    // ---- State ----
    float m_fTrainSpeed = 0;               // the speed figure, a whole number
    std::int32_t m_iSpeedLimiterValue = 25; // the limit in force; 10 once the train starts
    float _fTrainMoveVelocity = 0;         // drive torque, eased toward the target
    float fTrainMaximumTorque = 0;         // target torque of the current step
    float dragSpeed = 0.001f;              // last easing rate; reverse steps may keep it
    float currentMaxSpeed = 0;             // top speed figure the present throttle allows
    bool ISBreak = false;                  // brake demand as taken this step
    bool ISKinematic = false;              // latch: the level is in a halted state
    std::int32_t selectedTrainID = 0;

    void ResetSpeedLimiterValues(std::int32_t SpeedLimit);
    void SetDataInStart();
    void SetLights(bool isVisible);
    void OpenDoor();
    void CloseDoor();
    // Releases a train frozen by the brake (the throttle slider was pressed).
    void UnfreezeeTrain();
    // After a crash: frees every axis of the bodies listed for it.
    void OnCollisionDisableLimits();

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void RegisterIfNone();
    void UpdateHaltedLatch();
    void MeasureSpeed();
    void FreezeAfterBraking(std::int32_t squaredSpeed);
    void UpdateWheelRigidBodies();
    void CheckForStationStop();
    // Moves the front and back leaf of each compartment on the station side, opening or closing.
    void MoveDoors(bool open);
    // The train's root: the parent of the parent of the parent of the first wheel, or null.
    cr::GameObject* TrainRoot() const;
    void SetRootBodiesKinematic(bool kinematic);

    std::int32_t tracedSpeed_ = 0; // the figure last written to the trace
};
