#pragma once
#include <cstddef>
#include <cstdint>

// The bounds of a level file, so that no file, however broken or hostile, costs the loader or
// the level built from it more than a few megabytes and a fraction of a second. Each bound leaves
// a wide margin over the shipped levels (the largest is 12 KB, nests 6 deep, has 21 zones, runs
// of 16 segments and 5.5 km of track). data/levels/README.md lists them for level makers.

namespace cr {

// The file and its JSON.
inline constexpr std::size_t kMaxLevelFileBytes = 256 * 1024;
inline constexpr std::size_t kMaxNestingDepth = 16; // objects and lists inside each other
inline constexpr std::size_t kMaxTextLength = 100;  // characters of any text value or field name
inline constexpr std::size_t kMaxObjectFields = 64; // fields of one object, repeated ones counted

// Entries of each list.
inline constexpr std::size_t kMaxRuns = 64;
inline constexpr std::size_t kMaxSegmentsPerRun = 256;
inline constexpr std::size_t kMaxJunctions = 32;
inline constexpr std::size_t kMaxDisarmZones = 8; // of one junction
inline constexpr std::size_t kMaxStations = 20;   // and so stops and leg times
inline constexpr std::size_t kMaxCrossings = 32;
inline constexpr std::size_t kMaxSignals = 32;
inline constexpr std::size_t kMaxZones = 256;
inline constexpr std::size_t kMaxMoversPerZone = 16;
inline constexpr std::size_t kMaxWaypoints = 256; // of one AI route
inline constexpr std::size_t kMaxHints = 32;
inline constexpr std::size_t kMaxPathEnablers = 32;
inline constexpr std::size_t kMaxSwitchedRuns = 64; // enable or disable list of one path enabler
inline constexpr std::size_t kMaxViewpointList = 8; // intro or bridge (the checks then ask 3 and ≤ 3)
inline constexpr std::size_t kMaxGateList = 8;      // of one crossing (the check then asks exactly 2)

// Numbers. Lengths in metres, times in seconds.
inline constexpr float kMaxSegmentLength = 10000.0f; // a straight
inline constexpr float kMaxArcRadius = 20000.0f;
inline constexpr float kMaxRunLength = 50000.0f;        // all segments of one run, along the rails
inline constexpr float kMaxTrackLength = 100000.0f;     // all runs of the level together
inline constexpr float kMaxWorldCoordinate = 100000.0f; // any x, y or z of a point in the world
inline constexpr float kMaxSceneryDensity = 20.0f;      // lineside objects per 100 m on each side
inline constexpr std::int32_t kMaxPassengers = 100;     // waiting at one station
inline constexpr std::int32_t kMaxLegTime = 3600;
inline constexpr std::int32_t kMaxRewardFigure = 1000000; // maximumCoins, maximumXP
inline constexpr std::int32_t kMaxSpeedLimit = 500;       // speed figure (500 is 50 m/s)
inline constexpr float kMaxSignalWait = 600.0f;
inline constexpr std::int32_t kMaxRollingTorque = 100000; // N m
inline constexpr float kMaxGateOffset = 50.0f;

} // namespace cr
