/*
 * Checks the AI movers of a start zone and reports, at the field's own path, settings that are out
 * of bounds or contradict each other. CheckMover takes the plain values first, then picks the
 * route check by the form the route has: a stretch of a run, a level crossing's road or waypoints.
 * CheckFollowers instead compares the movers of one zone with each other. Checks that combine
 * fields are skipped when one of those fields was unreadable, so a single mistake does not bring
 * on misleading further problems.
 */
#include "content/level/MoverChecker.h"

#include "content/level/LevelLimits.h"
#include "content/level/LevelValidator.h"
#include "content/look/VehicleModels.h"

#include <algorithm>
#include <cmath>

namespace cr {

void MoverChecker::CheckMover(const std::string& path, const AiMoverDefinition& mover) {
    const std::string speedPath = FieldPath(path, "speed");
    CheckPositive(speedPath, mover.speed, " m/s");
    // A speed of 0 or less is the business of the check above; the guard keeps a negative speed
    // from going through the range check as well.
    if (mover.speed > 0.0f) {
        CheckWithin(speedPath, mover.speed, 0.0f, kMaximumAiSpeed, " m/s");
    }
    CheckWithin(FieldPath(path, "delay"), mover.delay, 0.0f, kMaximumAiDelay, " s");
    CheckWithin(FieldPath(path, "wagons"), static_cast<float>(mover.wagons), 0.0f, static_cast<float>(kMaximumAiWagons),
                "");
    const std::string lookPath = FieldPath(path, "look");
    // Both fields must be readable, or a look would be judged against a default vehicle.
    if (Readable(lookPath) && Readable(FieldPath(path, "vehicle")) && !IsLookOf(mover.look, mover.vehicle)) {
        Report(lookPath,
               mover.vehicle == AiVehicleKind::Car
                   ? "a Car looks like a Car, Pickup, Bus or Lorry, not " + Quoted(std::string(EnumName(mover.look)))
                   : "a Train looks like a Goods or Passenger train, not " + Quoted(std::string(EnumName(mover.look))));
    }
    const std::string loopPath = FieldPath(path, "loop");
    if (mover.follower && Readable(FieldPath(path, "follower"))) {
        // The follower walks its points once, as soon as its zone fires.
        if (Readable(loopPath) && mover.loop != AiLoopKind::none) {
            Report(loopPath, "a follower walks its route once: loop does not apply to it");
        }
        if (Readable(FieldPath(path, "delay")) && mover.delay > 0.0f) {
            Report(FieldPath(path, "delay"), "a follower starts as soon as its zone fires: delay does not apply to it");
        }
    }
    // Followers are left out because their loop is dealt with above. A lone engine, with 0 wagons,
    // may take its points in random order.
    if (Readable(loopPath) && mover.vehicle == AiVehicleKind::Train && mover.wagons > 0 && !mover.follower &&
        mover.loop == AiLoopKind::random) {
        Report(loopPath, "a train with wagons cannot take its points in a random order: each car would go its own "
                         "way (use none, loop or pingPong)");
    }
    const std::string routePath = FieldPath(path, "route");
    if (!Readable(routePath)) {
        return;
    }
    const AiRoute& route = mover.route;
    if (route.from) {
        const TrackRun* run = CheckPosition(routePath, *route.from, "from");
        // `to` is a bare distance, so it is checked as a position on the run that `from` names;
        // without that run it is not checked.
        const TrackRun* end = run ? CheckPosition(routePath, TrackPosition{route.from->run, route.to}, "to") : nullptr;
        if (run && std::fabs(route.to - route.from->distance) < kSamePoint) {
            Report(FieldPath(routePath, "to"), "must differ from \"from\": the route has no length");
        } else if (end && mover.vehicle == AiVehicleKind::Train && Readable(FieldPath(path, "wagons"))) {
            // Reached only with both ends found and apart, because comparing `to` with `from`
            // decides on which side the wagons stand.
            CheckTrainBehindStart(routePath, mover, *run);
        }
    } else if (route.road) {
        CheckRoadRoute(routePath, *route.road);
    } else if (route.waypoints.size() < 2) {
        Report(FieldPath(routePath, "waypoints"),
               "a route needs at least 2 waypoints, found " + std::to_string(route.waypoints.size()));
    }
}

void MoverChecker::CheckTrainBehindStart(const std::string& routePath, const AiMoverDefinition& mover,
                                         const TrackRun& run) {
    if (!LengthKnown(run)) {
        return;
    }
    const float behind = AiTrainLengthBehindEngineMiddle(mover);
    const AiRoute& route = mover.route;
    const bool forwards = route.to > route.from->distance;
    // The wagons trail against the direction of travel. With 50 m behind the engine's middle, a
    // route from 30 to 200 puts the rear at -20, before the run; one from 180 to 20 on a 200 m run
    // puts it at 230, past the end.
    const float rear = forwards ? route.from->distance - behind : route.from->distance + behind;
    if (rear < -kSamePoint || rear > run.TrackLength() + kSamePoint) {
        Report(FieldPath(routePath, "from"),
               "the train reaches " + Metres(behind) + " behind its engine's middle, so its rear would stand off run " +
                   Quoted(run.name) +
                   (forwards ? " before its start: from must be at least " + Metres(behind)
                             : " past its end: from must be at most " + Metres(run.TrackLength() - behind)));
    }
}

void MoverChecker::CheckRoadRoute(const std::string& routePath, const AiRoadRoute& road) {
    const std::string crossingPath = FieldPath(routePath, "crossing");
    if (Readable(crossingPath)) {
        if (!level_.FindCrossing(road.crossing)) {
            std::vector<std::string_view> names;
            for (const LevelCrossingDefinition& crossing : level_.crossings) {
                names.push_back(crossing.name);
            }
            Report(crossingPath, NoneNamed("level crossing", road.crossing, names));
        }
    }
    const std::string toPath = FieldPath(routePath, "to");
    // A route may lead either way along the road, so only the gap between the two ends counts, not
    // their order.
    if (Readable(FieldPath(routePath, "from")) && Readable(toPath) && std::fabs(road.to - road.from) < kSamePoint) {
        Report(toPath, "must differ from \"from\": the route has no length");
    }
    CheckWithin(FieldPath(routePath, "from"), road.from, -kMaxWorldCoordinate, kMaxWorldCoordinate, " m");
    CheckWithin(toPath, road.to, -kMaxWorldCoordinate, kMaxWorldCoordinate, " m");
}

void MoverChecker::CheckFollowers(const std::string& path, const ZoneDefinition& zone) {
    // Path of the first follower found; empty means none yet. With followers at movers 0, 2 and 3,
    // the problems go to 2 and 3, and both name 0.
    std::string first;
    for (std::size_t m = 0; m < zone.movers.size(); ++m) {
        const std::string followerPath = IndexPath(FieldPath(path, "movers"), m) + ".follower";
        if (!zone.movers[m].follower || !Readable(followerPath)) {
            continue;
        }
        if (first.empty()) {
            first = followerPath;
        } else {
            Report(followerPath, "a start zone has at most one follower (also " + first + ")");
        }
    }
}

float AiTrainLengthBehindEngineMiddle(const AiMoverDefinition& mover) {
    const VehicleModels::TrainKind kind =
        mover.look == AiVehicleLook::Passenger ? VehicleModels::TrainKind::Passenger : VehicleModels::TrainKind::Goods;
    // Only half the engine counts, since the route guides its middle. With a 20 m engine and three
    // 15 m wagons this gives 10 + 45 = 55 m. A negative wagon count is taken as 0.
    return VehicleModels::CarLengthOf(kind, true) * 0.5f +
           VehicleModels::CarLengthOf(kind, false) * static_cast<float>(std::max(mover.wagons, 0));
}

} // namespace cr
