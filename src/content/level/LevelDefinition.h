#pragma once
#include "content/level/LevelEnums.h"
#include "content/level/TrackLayout.h"
#include "platform/core/Math.h"
#include "state/GameEnums.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// One level as the designer wrote it in data/levels/levelNN.json, read and checked by the level
// loader. Plain data only: the gameplay scene builder turns it into objects under the level's
// root "Level" + number. Track positions are (run, metres along it); free-standing points are
// world metres with Euler angles in degrees (applied Z, then X, then Y).

namespace cr {

// The level's figures for the "LevelData" object.
struct LevelRewards {
    std::int32_t stops = 0;             // station stops; the last one completes the level
    std::vector<std::int32_t> legTimes; // whole seconds per leg: [0] to the first stop, [k] from stop k to k + 1
    std::int32_t maximumCoins = 0;      // coins paid for three stars
    std::int32_t maximumXP = 0;         // XP needed for three stars
};

// A free-standing camera point.
struct Viewpoint {
    Vector3 position{0.0f}; // world metres
    Vector3 rotation{0.0f}; // Euler degrees
};

// A station, in the order the train reaches it (stop k is stations[k]).
struct StationDefinition {
    std::string name;
    TrackSide side = TrackSide::Left; // the platform's side
    TrackSpan platform;
    std::int32_t passengers = 0; // people waiting on the platform, who walk to the doors
    TrackSpan zone;              // the train stops with its engine inside this zone
    TrackPosition roadBlocker;   // a barrier across the track that holds an overrunning train
    TrackSpan sideZone;          // before the station: tells the train which side the platform is on
};

// One arm of a crossing gate, lowered when the train reaches the gate zone.
struct GateArm {
    TrackSide side = TrackSide::Left;
    float offset = 0.0f; // metres from the track's centre line to the arm's pivot
};

// A road crossing the track, with its gates and the horn zone on its approach.
struct LevelCrossingDefinition {
    std::string name;
    TrackPosition road;  // where the road's centre line crosses the track
    float angle = 90.0f; // degrees between road and track
    std::array<GateArm, 2> gates;
    TrackSpan hornZone; // sound the horn inside it for the reward
    TrackSpan gateZone; // the gates come down when the train enters it
};

// A signal post with its two zones.
struct SignalDefinition {
    std::string name;
    TrackPosition post;
    TrackSide side = TrackSide::Right;
    float waitingTime = 0.0f;                         // seconds the signal stays red after the alert
    e_TRAIN_SIGNAL startAspect = e_TRAIN_SIGNAL::Red; // aspect shown when the level starts
    TrackSpan alertZone;                              // before the post: turns the signal red
    TrackSpan exitZone;                               // past the post: passing while red costs XP
};

// A stretch of the road over a level crossing, in metres from the track's centre line along the
// road (negative: on the left of the track, seen in its run's direction).
struct AiRoadRoute {
    std::string crossing; // the crossing's name
    float from = 0.0f;
    float to = 0.0f;
};

// The way an AI mover follows: along a run of the track, along a crossing's road, or through
// world points.
struct AiRoute {
    std::optional<TrackPosition> from; // set for a track route, with `to` on the same run
    float to = 0.0f;                   // metres along the run where the route ends
    std::optional<AiRoadRoute> road;   // set for a route over a crossing
    std::vector<Vector3> waypoints;    // world metres, in order (at least two) for a free route
};

// A train or road vehicle that stands still until its start zone fires, then follows its route.
struct AiMoverDefinition {
    std::string name;
    AiVehicleKind vehicle = AiVehicleKind::Train;
    AiRoute route;
    float speed = 0.0f;                      // metres per second
    float delay = 0.0f;                      // seconds after the zone fires; below 1 s it starts at once
    std::int32_t wagons = 0;                 // trains: wagons behind the engine
    AiVehicleLook look = AiVehicleLook::Car; // the model; of the vehicle's own kind
    AiLoopKind loop = AiLoopKind::none;      // what it does at the end of the route
    bool follower = false; // walked straight from waypoint to waypoint; a zone starts only its follower
};

// An AI train standing on the track, released by its zone to roll under a constant wheel torque.
struct AiRollingTrainDefinition {
    std::string name;
    TrackPosition at;
    std::int32_t torque = 0; // per wheel, newton metres
    std::int32_t wagons = 0;
};

// A trigger zone that belongs to no station, crossing, signal or junction.
struct ZoneDefinition {
    eTRIGGER_STATE kind = eTRIGGER_STATE::None;
    TrackSpan span;
    std::int32_t speedLimit = 0;                           // SpeedLimiter: the new limit, a speed figure
    e_CAMERA_MODE cameraMode = e_CAMERA_MODE::None;        // StaticCameraEntry: the view taken
    e_CAMERA_Follow camFollowType = e_CAMERA_Follow::None; // StaticCameraEntry: designer note, read by nothing
    std::optional<Viewpoint> staticCamera;                 // StaticCameraEntry: the zone's own camera point
    std::vector<AiMoverDefinition> movers;                 // AITrainStart, AICarStart
    std::optional<AiRollingTrainDefinition> rollingTrain;  // AICurveTrigger
};

// A hint zone: shows a tutorial prompt once.
struct HintZoneDefinition {
    e_INSTRUCTION_TRIGGER trigger = e_INSTRUCTION_TRIGGER::NoTrigger;
    TrackSpan span;
};

// A zone that switches whole runs on and off whenever a train's engine enters it.
struct PathEnablerDefinition {
    TrackSpan span;
    std::vector<std::string> enableRuns;
    std::vector<std::string> disableRuns;
};

// The fixed camera points of a level.
struct LevelViewpoints {
    std::vector<Viewpoint> intro;       // "Pos1", "Pos2", "Pos3": the opening fly-through, in order
    std::vector<Viewpoint> bridge;      // "BridgeView_1" … (up to three), used by static-camera zones
    std::optional<Viewpoint> trainFull; // "TrainFullView" of the level, if it has its own
};

// Lineside scenery scattered by the scene builder.
struct SceneryDefinition {
    float density = 0.0f;   // objects per 100 m of track on each side
    std::uint32_t seed = 0; // seed of the scatter, so a level always looks the same
};

// The route the built-in driver takes at one junction.
struct DriverRouteChoice {
    std::string junction;
    JunctionRoute route = JunctionRoute::Through;
};

struct LevelDefinition {
    std::string sourceFile; // the file it was read from, for messages
    std::int32_t level = 0; // 1 … 50
    LevelTheme theme = LevelTheme::Desert;
    LevelRewards rewards;
    TrackPosition trainPos; // "TrainPos": the engine is set down here, facing the run's direction
    TrackLayout track;
    std::vector<StationDefinition> stations;
    std::vector<LevelCrossingDefinition> crossings;
    std::vector<SignalDefinition> signals;
    std::vector<ZoneDefinition> zones;
    std::vector<HintZoneDefinition> hints;
    std::vector<PathEnablerDefinition> pathEnablers;
    LevelViewpoints viewpoints;
    SceneryDefinition scenery;
    std::vector<DriverRouteChoice> driverRoutes; // one per junction

    // The name of the level's root object: "Level" followed by the number.
    std::string RootName() const;
    // The route the built-in driver takes at `junction`; Through when none is given.
    JunctionRoute DriverRouteAt(const std::string& junction) const;
    // The level crossing called `name`, or null.
    const LevelCrossingDefinition* FindCrossing(const std::string& name) const;
};

// What level selection shows for a level: its stops, the time of all legs together and the XP
// for three stars.
struct LevelSelectionFigures {
    std::int32_t stops = 0;
    std::int32_t totalSeconds = 0;
    std::int32_t maximumXP = 0;
};
LevelSelectionFigures SelectionFiguresOf(const LevelDefinition& level);

// What level selection shows of a level, read from its file without checking the rest of it.
struct LevelSummary {
    std::int32_t level = 0;
    LevelTheme theme = LevelTheme::Desert;
    LevelSelectionFigures figures;
};

// The theme whose scene level selection opens for `level`, when its table lists the level.
std::optional<LevelTheme> ListedThemeOfLevel(std::int32_t level);

} // namespace cr
