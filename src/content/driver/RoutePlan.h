#pragma once
#include "content/level/LevelDefinition.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cr {

// What the built-in driver needs to know of a level ahead of the train, as distances in metres
// along the driver's path from "TrainPos" (the train's front at the start): where speed limits
// change, where to stop for each station, where to wait at each signal until it clears, where to
// wait before each level crossing while a vehicle is on it, and which way to push the junction
// slider at each junction the route takes onto its branch. Made once per level from its data; the
// driver never reads zones it has not been told about.
class RoutePlan {
public:
    struct LimitMark {
        float at = 0;           // the zone's start
        std::int32_t limit = 0; // the speed figure in force from there
    };
    struct Stop {
        float zoneStart = 0;
        float zoneEnd = 0;
        float target = 0; // where the train's front should come to rest
    };

    struct SignalHold {
        std::string name; // the signal's object
        float at = 0;     // where the train's front waits while the signal is red
    };

    struct CrossingHold {
        std::string name;    // the crossing's object
        float road = 0;      // where the road's centre line crosses the path
        float at = 0;        // where the train's front waits while a vehicle is on the crossing
        float angle = 90.0f; // degrees between road and track
    };

    // Metres before a signal's exit zone at which the train's front waits for it to clear.
    static constexpr float kSignalHoldMargin = 12;
    // Metres before the road's centre line at which the train's front waits for a crossing to
    // clear: half the 7 m road, plus room for the brake to leave the train a few metres past its
    // point and still keep the front out of a passing vehicle's way.
    static constexpr float kCrossingHoldMargin = 15;

    static RoutePlan Of(const LevelDefinition& level);

    const std::vector<LimitMark>& limits() const { return limits_; }
    const std::vector<Stop>& stops() const { return stops_; }
    const std::vector<SignalHold>& signals() const { return signals_; }
    // The crossings the route passes, in path order; crossings off the route are not here.
    const std::vector<CrossingHold>& crossings() const { return crossings_; }
    // The slider push that takes the branch of each junction the route turns off at, by the
    // junction's name: the arm zone's fake direction when it has one, else its direction.
    const std::map<std::string, eDIRECTION_TO_CHANGE>& branchPushes() const { return branchPushes_; }

private:
    std::vector<LimitMark> limits_; // in path order
    std::vector<Stop> stops_;       // in path order, one per station
    std::vector<SignalHold> signals_;
    std::vector<CrossingHold> crossings_;
    std::map<std::string, eDIRECTION_TO_CHANGE> branchPushes_;
};

} // namespace cr
