#pragma once
#include "content/level/LevelDefinition.h"
#include "platform/core/Math.h"

#include <cstddef>
#include <vector>

namespace cr {

class GameObject;
struct LevelBuild;

// Builds the AI vehicles of a start zone (AITrainStart, AICarStart) under the level's root, each
// standing at the start of its route facing along it, and hands them to the zone's
// TrainAIEnableOnTrigger, which starts them when the player's engine enters.
//
// A road vehicle is the model of its look, renamed to the mover's name, with a PathManager
// "<name>Path" whose children are the route's waypoints and a waypoint mover (hoMove) on its
// root. A train is an AI train of its look with a waypoint mover on every car, the engine first:
// each car follows its own path "<name>Path" (the engine), "<name>Car1Path" …, the route moved
// back along the run by the car's distance behind the engine, so the cars stay coupled on
// curves. The train's root stands where the engine's middle is. A follower instead carries an
// AIWayPointMovement on its root, over the waypoints of "<name>Path" (a train follower moves as
// one rigid piece).
//
// Routes become waypoints: a track route has a point at each end, at every joint between
// pieces and every few metres along arcs; a crossing route is the straight line along the road
// between its two ends; a free route is its own points.
class TrafficPlacer {
public:
    // Longest step between two waypoints along an arc, metres.
    static constexpr float kArcStep = 4.0f;

    // Places the movers of `zone` (its object `zoneObject`); `firstIndex` is the level-wide index
    // of its first mover, which seeds each vehicle's colours so that it always looks the same.
    static void PlaceZone(LevelBuild& build, GameObject& zoneObject, const ZoneDefinition& zone,
                          std::size_t firstIndex);

    // The world points of `route`; a track route moved `behind` metres back along its run
    // (against the route's direction).
    static std::vector<Vector3> RoutePoints(const LevelBuild& build, const AiRoute& route, float behind = 0.0f);
};

} // namespace cr
