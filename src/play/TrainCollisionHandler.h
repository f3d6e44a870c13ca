#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/TrainMovementScript.h"

#include <string>
#include <vector>

namespace cr {
class Collider;
} // namespace cr

class TriggerPropertiesForTrain;

// The zone and crash handling of one car of the player train, on the car's collider object. The
// engine's handler (IsEngine) reads the kind of every trigger zone the engine enters or leaves and
// hands the effect to the part of the game that owns it: speed limits to the train, horn rewards,
// signal breaks, prompts and static cameras to the gameplay manager, junction arming, station
// zones (the stop itself is detected by the train through StationZoneSensor), the station side.
// Any car's handler turns a hit on an obstacle into a crash that fails the level.
//
// Every zone entry and exit of the engine is written to the trace as `zone` (kind, enter); the
// kinds the engine is inside right now are what the script condition `zone:KIND` reads.
class TrainCollisionHandler : public cr::Component, public StationZoneSensor {
public:
    // The handler that started last.
    static inline cr::Ref<TrainCollisionHandler> mee;

    bool IsEngine = false;               // template setting: only the engine's handler reads zones
    bool mb_IsStationTriggered = false;  // the engine is inside an armed station zone
    cr::Ref<TriggerPropertiesForTrain> _TriggerScript; // the zone last entered or left
    cr::Ref<cr::Collider> _cCollider;    // the armed station zone's collider
    std::string _sObstacleTag = "Obstacle";

    void Start() override { mee = SelfRefAs<TrainCollisionHandler>(); }
    void OnTriggerEnter(cr::Collider& other) override;
    void OnTriggerExit(cr::Collider& other) override;
    void OnCollisionEnter(const cr::Collision& collision) override;
    void OnDestroy() override;

    // Switches off the armed station zone, after the train has stopped in it.
    void DisableCollider() override;
    // Fails the level by a crash.
    void lFailCall();

    bool IsStationTriggered() const override { return mb_IsStationTriggered; }
    void ClearStationTriggered() override { mb_IsStationTriggered = false; }

    // Names of the zone kinds the player's engine is inside now, one entry per zone (tutorial
    // zones by their prompt kind, e.g. "StationStopTrigger").
    static const std::vector<std::string>& EngineZoneKinds() { return engineZoneKinds_; }

private:
    void OnHintZoneEnter(cr::Collider& zone);
    void OnZoneEnter(cr::Collider& zone, TriggerPropertiesForTrain& properties);
    // Records the engine entering or leaving a zone of `kind` (trace and the zone probe).
    void NoteZone(const std::string& kind, bool enter);

    static inline std::vector<std::string> engineZoneKinds_;
    std::vector<std::string> ownZoneKinds_; // what this handler added to engineZoneKinds_
};
