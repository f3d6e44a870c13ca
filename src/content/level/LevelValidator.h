#pragma once
#include "content/level/LevelDefinition.h"
#include "content/level/LevelProblems.h"

#include <cstddef>
#include <cstdint>

namespace cr {

// Checks what the values of a parsed level mean and reports every problem to `problems`, at the
// field path of the file it was read from: numbers that must be positive, positions beyond the
// end of their run, references to runs or junctions that do not exist, junction and station
// layouts the game cannot play, stops that do not match the stations or the leg times, a
// junction without a route for the built-in driver, names given twice. Fields that already have
// a problem from reading are not checked again.
void ValidateLevel(const LevelDefinition& level, LevelProblems& problems);

// Shortest station zone the validator accepts, metres: room for a careful driver to stop in.
inline constexpr float kMinimumStationZoneLength = 20.0f;
// How far past the end of its station zone a road blocker may stand, metres, so that a train
// held by it still has its engine in the zone.
inline constexpr float kRoadBlockerReach = 5.0f;
// Steepest gradient a segment may have, per cent.
inline constexpr float kSteepestGradient = 10.0f;
// Viewpoints of the opening fly-through ("Pos1" … "Pos3").
inline constexpr std::size_t kIntroViewpointCount = 3;
// Fixed bridge viewpoints a level may have ("BridgeView_1" … "BridgeView_3").
inline constexpr std::size_t kBridgeViewpointCount = 3;

// AI movers: fastest speed, m/s (216 km/h), longest start delay, s, and most wagons of a train.
inline constexpr float kMaximumAiSpeed = 60.0f;
inline constexpr float kMaximumAiDelay = 600.0f;
inline constexpr std::int32_t kMaximumAiWagons = 12;

// How far an AI train of `mover` reaches behind its engine's middle, which follows the route,
// metres: half the engine and all its wagons.
float AiTrainLengthBehindEngineMiddle(const AiMoverDefinition& mover);

} // namespace cr
