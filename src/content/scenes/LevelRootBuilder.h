#pragma once
#include "content/level/LevelDefinition.h"

namespace cr {

class GameObject;
class Scene;

// Builds one level of a gameplay scene from its level file, under the root object "Level" +
// number (left active; the scene decides which root plays):
//
// - "Track": one object per run with its rail pieces (TrackPlacer);
// - each station (by its name) with its "Platform" point, its zone group "StationZone" holding
//   the trigger "StationTrigger" (StationStop), its solid "RoadBlocker" and its side zone
//   "StationSideTrigger" (Left/RightTrainStationTrigger);
// - each junction (by its name) with its "ArmZone" (DirectionChangeEnable) and "DisarmZone"s
//   (DirectionChangeDisable) beneath it, so a zone's parent is its junction;
// - each level crossing (by its name) at the road with its two "GateArm"s, "HornZone" (Horn) and
//   "GateZone" (HornGateClose); each signal (by its name) beside the track with its "AlertZone"
//   (TrainSignalAlert) and "ExitZone" (TrainSignalAlertExit);
// - the other zones named after their kind, hint zones "HintZone", path enablers
//   "PathEnabler", AI vehicles by their names where they stand, a static-camera zone's own
//   viewpoint as its child "StaticCamera";
// - the viewpoints "Pos1" … "Pos3", "BridgeView_1" …, "TrainFullView" when the level has its
//   own; "TrainPos" on the track facing the run's direction; "LevelData" with the level's figures.
//
// Every zone is a trigger BoxCollider, with TriggerPropertiesForTrain (hint zones:
// InstructionTriggerScript; static-camera zones also TrainStaticCamera), `kZoneWidth` across the track and
// `kZoneHeight` high from `kZoneDepth` below the rails, laid along the chord from the zone's start
// to its end. The visible parts (track, points, buffer stops, stations, crossings, signals,
// bridges and the ground: TrackDressing, StationDressing, CrossingDressing, SignalDressing,
// BridgeDressing) carry render data from the theme's palette; zones draw nothing. The lineside
// scenery, placed from the level's seed clear of the track, goes under "Scenery" (Scenery).
class LevelRootBuilder {
public:
    static constexpr float kZoneWidth = 5.0f;  // metres across the track: the train, not the next track
    static constexpr float kZoneHeight = 6.0f; // metres
    static constexpr float kZoneDepth = 1.0f;  // metres below the rails where a zone begins
    // The road blocker: a barrier across the track that a train cannot pass.
    static constexpr float kBlockerWidth = 4.0f;  // metres
    static constexpr float kBlockerHeight = 3.0f; // metres, from the rails up
    static constexpr float kBlockerDepth = 0.5f;  // metres along the track
    // How far beside the track's centre line a signal post stands, metres.
    static constexpr float kSignalOffset = 3.0f;

    static GameObject& Build(Scene& scene, const LevelDefinition& level);
};

} // namespace cr
