#pragma once
#include "content/level/LevelDefinition.h"

#include <cstdint>
#include <vector>

namespace cr {

// What the built-in driver needs to know of a level ahead of the train, as distances in metres
// along the driver's path from "TrainPos" (the train's front at the start): where speed limits
// change and where to stop for each station. Made once per level from
// its data; the driver never reads zones it has not been told about.
class RoutePlan {
public:
    struct LimitMark {
        float at = 0;            // the zone's start
        std::int32_t limit = 0;  // the speed figure in force from there
    };
    struct Stop {
        float zoneStart = 0;
        float zoneEnd = 0;
        float target = 0; // where the train's front should come to rest
    };

    static RoutePlan Of(const LevelDefinition& level);

    const std::vector<LimitMark>& limits() const { return limits_; }
    const std::vector<Stop>& stops() const { return stops_; }

private:
    std::vector<LimitMark> limits_; // in path order
    std::vector<Stop> stops_;       // in path order, one per station
};

} // namespace cr
