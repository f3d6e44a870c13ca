/*
 * Reduces a level's data to distances along the driver's path. Zones, stations, signals and
 * crossings are each measured with DistanceTo, and those for which it gives no distance are left
 * out. Junctions are instead chosen by the route's decision at each name.
 */
#include "content/driver/RoutePlan.h"

#include "content/level/DriverPath.h"

#include <algorithm>

namespace cr {
namespace {

// Where in a station zone the train's front comes to rest: past the middle, so that the whole
// engine is inside the zone however long it is, with room before the road blocker.
constexpr float kStopFraction = 0.6f;

} // namespace

RoutePlan RoutePlan::Of(const LevelDefinition& level) {
    const DriverPath path = DriverPath::Of(level);
    RoutePlan plan;
    for (const ZoneDefinition& zone : level.zones) {
        if (zone.kind != eTRIGGER_STATE::SpeedLimiter) {
            continue;
        }
        if (std::optional<float> at = path.DistanceTo(zone.span.start)) {
            plan.limits_.push_back({*at, zone.speedLimit});
        }
    }
    // The order of two limits at the same distance is not fixed, as std::sort does not keep equal
    // elements in place.
    std::sort(plan.limits_.begin(), plan.limits_.end(),
              [](const LimitMark& a, const LimitMark& b) { return a.at < b.at; });
    for (const StationDefinition& station : level.stations) {
        if (std::optional<float> at = path.DistanceTo(station.zone.start)) {
            const float end = *at + station.zone.length;
            // A 50 m zone starting at 200 gives an end of 250 and a target of 230.
            plan.stops_.push_back({*at, end, *at + station.zone.length * kStopFraction});
        }
    }
    std::sort(plan.stops_.begin(), plan.stops_.end(), [](const Stop& a, const Stop& b) { return a.target < b.target; });
    for (const SignalDefinition& signal : level.signals) {
        if (std::optional<float> exit = path.DistanceTo(signal.exitZone.start)) {
            // Signals keep the level's order, as this list is not sorted by distance. An exit zone
            // at 300 gives a wait at 288.
            plan.signals_.push_back({signal.name, *exit - kSignalHoldMargin});
        }
    }
    for (const LevelCrossingDefinition& crossing : level.crossings) {
        if (std::optional<float> road = path.DistanceTo(crossing.road)) {
            plan.crossings_.push_back({crossing.name, *road, *road - kCrossingHoldMargin, crossing.angle});
        }
    }
    std::sort(plan.crossings_.begin(), plan.crossings_.end(),
              [](const CrossingHold& a, const CrossingHold& b) { return a.road < b.road; });
    for (const JunctionDefinition& junction : level.track.junctions) {
        // Junctions the route does not take onto the branch get no entry, so a lookup must allow
        // for a missing name.
        if (level.DriverRouteAt(junction.name) == JunctionRoute::Branch) {
            plan.branchPushes_[junction.name] = junction.armZone.fakeDirection.value_or(junction.armZone.direction);
        }
    }
    return plan;
}

} // namespace cr
