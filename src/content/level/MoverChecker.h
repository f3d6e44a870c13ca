#pragma once
#include "content/level/LevelFieldChecks.h"

#include <string>

namespace cr {

// The checks of the AI movers a start zone sets off (zones[].movers[]): speed, delay and wagons
// within their bounds, a look that fits the vehicle, a follower's settings, and a route that
// lies on the track, on a level crossing's road or along at least two waypoints.
class MoverChecker : public LevelFieldChecks {
public:
    using LevelFieldChecks::LevelFieldChecks;

    void CheckMover(const std::string& path, const AiMoverDefinition& mover);
    // The cars behind a train's engine stand back along the run from the route's start: they
    // must all find rails there.
    void CheckTrainBehindStart(const std::string& routePath, const AiMoverDefinition& mover, const TrackRun& run);
    void CheckRoadRoute(const std::string& routePath, const AiRoadRoute& road);
    // At most one follower per start zone: the zone starts only it.
    void CheckFollowers(const std::string& path, const ZoneDefinition& zone);
};

} // namespace cr
