/*
 * Turns each mover of a start zone into a vehicle with a path to follow, and registers its
 * movement component with the zone's trigger. For each mover the model is built first, then the
 * route becomes world points, the points become waypoint objects, the vehicle is stood on the
 * first of them, and the component that will drive it is added. RoutePoints does the geometry for
 * road vehicles and trains alike; for trains it is asked again for each wagon with that wagon's
 * distance behind the engine. Track routes read poses from the placed track, so the runs must be
 * built before a zone is placed.
 */
#include "content/scenes/TrafficPlacer.h"

#include "content/look/VehicleModels.h"
#include "content/scenes/LevelBuild.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "traffic/AIWayPointMovement.h"
#include "traffic/PathManager.h"
#include "traffic/TrainAIEnableOnTrigger.h"
#include "traffic/hoMove.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cr {
namespace {

// Distances along `run` from `from` to `to` (either way) at which a track route has a waypoint:
// both ends exactly, every joint between pieces, and steps of at most kArcStep along arcs.
std::vector<float> TrackStops(const TrackRun& run, float from, float to) {
    const float low = std::min(from, to);
    const float high = std::max(from, to);
    // Stops are gathered in rising order and turned round at the end if the route runs down the
    // run. From 25 to 40 over a straight ending at 30 and an arc ending at 40, the arc takes
    // ceil(10 / 4) = 3 steps: 25, 30, 33.3, 36.7, 40.
    std::vector<float> stops{low};
    for (std::size_t i = 0; i < run.segments.size(); ++i) {
        const float start = std::max(run.DistanceToSegment(i), low);
        // For the last segment this asks for the distance to index size(), which has to be the end
        // of the run.
        const float end = std::min(run.DistanceToSegment(i + 1), high);
        // Segments wholly outside the stretch add nothing. When from equals to, every segment is
        // skipped and the route is a single stop.
        if (end <= start) {
            continue;
        }
        const bool arc = run.segments[i].kind == SegmentKind::Arc;
        const int steps = arc ? std::max(1, static_cast<int>(std::ceil((end - start) / TrafficPlacer::kArcStep))) : 1;
        for (int k = 1; k <= steps; ++k) {
            // The last step uses end itself and not the interpolated value, so joints are hit
            // without rounding error and the next segment starts from the same number.
            stops.push_back(k == steps ? end
                                       : start + (end - start) * static_cast<float>(k) / static_cast<float>(steps));
        }
    }
    if (stops.back() < high) {
        stops.push_back(high);
    }
    if (to < from) {
        std::reverse(stops.begin(), stops.end());
    }
    return stops;
}

// `points` moved `behind` metres back along themselves: the same length of path, starting that
// far before the first point (on the first leg, drawn backwards) and ending that far before the
// last.
std::vector<Vector3> ShiftedBack(const std::vector<Vector3>& points, float behind) {
    // A direction needs two distinct points. With fewer, or with the first two in the same place,
    // the points come back unmoved.
    if (points.size() < 2 || behind <= 0.0f) {
        return points;
    }
    const float firstLength = glm::distance(points[0], points[1]);
    if (firstLength < 1e-4f) {
        return points;
    }
    const Vector3 firstDirection = (points[1] - points[0]) / firstLength;
    float total = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) {
        total += glm::distance(points[i - 1], points[i]);
    }
    const float end = total - behind; // where the moved path ends, metres along the original
    std::vector<Vector3> shifted{points[0] - firstDirection * behind};
    // The shift is at least as long as the whole path, so both ends lie on the backward extension
    // of the first leg. A 10 m path moved back 12 m runs from -12 to -2.
    if (end <= 0.0f) {
        shifted.push_back(points[0] + firstDirection * end);
        return shifted;
    }
    float along = 0.0f; // below `end` at the start of every leg
    // Original points are kept until the leg that contains the new end, which is cut there. Points
    // at 0, 10 and 30 on a line, moved back 5, become -5, 0, 10 and 25: still 30 m long. The cut
    // leg cannot have zero length, since along is below end before it and reaches end after it, so
    // the division holds.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        shifted.push_back(points[i]);
        const float leg = glm::distance(points[i], points[i + 1]);
        if (along + leg >= end) {
            shifted.push_back(glm::mix(points[i], points[i + 1], (end - along) / leg));
            break;
        }
        along += leg;
    }
    return shifted;
}

hoMove::LoopType LoopTypeOf(AiLoopKind loop) {
    switch (loop) {
    case AiLoopKind::none:
        return hoMove::LoopType::none;
    case AiLoopKind::loop:
        return hoMove::LoopType::loop;
    case AiLoopKind::pingPong:
        return hoMove::LoopType::pingPong;
    case AiLoopKind::random:
        return hoMove::LoopType::random;
    }
    return hoMove::LoopType::none;
}

// Stands `object` on the first of `points`, facing the second.
void StandAtStart(GameObject& object, const std::vector<Vector3>& points) {
    // A route that could not be resolved has no points, and its vehicle stays where it was built.
    // If the first two points coincide, only the position is set and the rotation is kept.
    if (points.empty()) {
        return;
    }
    object.transform().SetPosition(points.front());
    if (points.size() > 1) {
        const Vector3 along = points[1] - points[0];
        if (glm::length(along) > 1e-4f) {
            object.transform().SetRotation(LookRotation(glm::normalize(along), kVectorUp));
        }
    }
}

// A path "`name`" under the level's root with a waypoint child per point.
PathManager& BuildPath(LevelBuild& build, const std::string& name, const std::vector<Vector3>& points) {
    // The path hangs under the level's root and not under the vehicle, because waypoints parented
    // to a moving vehicle would travel with it.
    GameObject& object = LevelBuild::Child(build.root, name);
    auto& path = object.AddComponent<PathManager>();
    for (std::size_t i = 0; i < points.size(); ++i) {
        GameObject& waypoint = LevelBuild::Child(object, "Waypoint" + std::to_string(i));
        waypoint.transform().SetPosition(points[i]);
        path.waypoints.push_back(waypoint.SelfRef());
    }
    return path;
}

hoMove& AddMover(GameObject& object, PathManager& path, const AiMoverDefinition& mover) {
    auto& move = object.AddComponent<hoMove>();
    move.pathContainer = path.SelfRefAs<PathManager>();
    // Makes mover.speed count as a speed and not as a duration.
    move.timeValue = hoMove::TimeValue::speed;
    move.speed = mover.speed;
    move.looptype = LoopTypeOf(mover.loop);
    move.orientToPath = true;
    move.delaytime = mover.delay;
    // The mover must not set off by itself; it waits for the zone's trigger.
    move.onStart = false;
    return move;
}

AIWayPointMovement& AddFollower(GameObject& object, PathManager& path, const AiMoverDefinition& mover) {
    auto& follower = object.AddComponent<AIWayPointMovement>();
    // The follower shares the path's waypoint references in the same order. It takes only the
    // speed from the definition: mover.loop and mover.delay have no effect on it.
    follower._WayPoints = path.waypoints;
    follower.mf_Speed = mover.speed;
    follower.mb_IsOrientToPath = true;
    return follower;
}

std::uint32_t SeedOf(const LevelBuild& build, std::size_t index) {
    // Unsigned arithmetic wraps, so large seeds are fine. The result depends only on the scenery
    // seed and the mover's index, so inserting a mover earlier in the level changes the seeds of
    // those after it; with seed 0, indices 0 and 1 give 1 and 40504.
    return build.level.scenery.seed * 2654435761u + static_cast<std::uint32_t>(index) * 40503u + 1u;
}

VehicleModels::RoadKind RoadKindOf(AiVehicleLook look) {
    switch (look) {
    case AiVehicleLook::Pickup:
        return VehicleModels::RoadKind::Pickup;
    case AiVehicleLook::Bus:
        return VehicleModels::RoadKind::Bus;
    case AiVehicleLook::Lorry:
        return VehicleModels::RoadKind::Lorry;
    // Looks without a road model of their own, train looks included, become a car.
    default:
        return VehicleModels::RoadKind::Car;
    }
}

// The vehicle's root, named after the mover, under the level's root.
GameObject& Adopt(LevelBuild& build, GameObject& vehicle, const AiMoverDefinition& mover) {
    vehicle.SetName(mover.name);
    vehicle.transform().SetParent(&build.root.transform(), false);
    return vehicle;
}

class ZonePlacer {
public:
    ZonePlacer(LevelBuild& build, TrainAIEnableOnTrigger& trigger) : build_(build), trigger_(trigger) {}

    void Place(const AiMoverDefinition& mover, std::size_t index) {
        // A look that does not belong to the vehicle kind is replaced by that kind's default, so a
        // car never receives a train's look or the reverse.
        const AiVehicleLook look = IsLookOf(mover.look, mover.vehicle) ? mover.look : DefaultLookOf(mover.vehicle);
        if (mover.vehicle == AiVehicleKind::Car) {
            PlaceRoadVehicle(mover, look, index);
        } else {
            PlaceTrain(mover, look, index);
        }
    }

private:
    void PlaceRoadVehicle(const AiMoverDefinition& mover, AiVehicleLook look, std::size_t index) {
        GameObject& vehicle = Adopt(
            build_,
            VehicleModels::BuildRoadVehicle(build_.root.scene(), RoadKindOf(look), build_.look, SeedOf(build_, index)),
            mover);
        const std::vector<Vector3> points = TrafficPlacer::RoutePoints(build_, mover.route);
        PathManager& path = BuildPath(build_, mover.name + "Path", points);
        StandAtStart(vehicle, points);
        if (mover.follower) {
            // The trigger has one slot for a follower but a list for path movers, so a second
            // follower in the same zone takes the first one's place.
            trigger_._TrainAIScript = AddFollower(vehicle, path, mover).SelfRefAs<AIWayPointMovement>();
        } else {
            trigger_._CarsAIScript.push_back(AddMover(vehicle, path, mover).SelfRefAs<hoMove>());
        }
    }

    void PlaceTrain(const AiMoverDefinition& mover, AiVehicleLook look, std::size_t index) {
        const auto kind =
            look == AiVehicleLook::Passenger ? VehicleModels::TrainKind::Passenger : VehicleModels::TrainKind::Goods;
        GameObject& train = Adopt(build_,
                                  VehicleModels::BuildAiTrain(build_.root.scene(), kind, std::max(mover.wagons, 0),
                                                              build_.look, SeedOf(build_, index)),
                                  mover);
        // The root stands where the engine's middle is: the point that follows the route.
        const float engineMiddle = VehicleModels::CarLengthOf(kind, true) * 0.5f;
        std::vector<Transform*> cars = train.transform().children();
        for (Transform* car : cars) {
            // Every car moves forward by half the engine's length, which brings the engine's
            // middle to the root's origin. With a 12 m engine, the engine goes from -6 to 0 and a
            // wagon at -19 goes to -13. The wagon distances read further down depend on this
            // shift.
            car->SetLocalPosition(car->localPosition() + Vector3(0.0f, 0.0f, engineMiddle));
        }
        const std::vector<Vector3> points = TrafficPlacer::RoutePoints(build_, mover.route);
        PathManager& enginePath = BuildPath(build_, mover.name + "Path", points);
        // The cars are children of the root and move with it. For a follower this is their final
        // placing; otherwise each car is stood on its own path below.
        StandAtStart(train, points);
        if (mover.follower) {
            trigger_._TrainAIScript = AddFollower(train, enginePath, mover).SelfRefAs<AIWayPointMovement>();
            VehicleModels::NameCarsAfter(train, mover.name);
            return;
        }
        for (Transform* car : cars) {
            GameObject& object = car->gameObject();
            const bool engine = object.name() == "Engine";
            // Read this before StandAtStart moves the car, which changes its local position. The
            // wagon at -13 gives 13 m behind the engine.
            const float behind = -car->localPosition().z;
            PathManager& path = engine ? enginePath
                                       : BuildPath(build_, mover.name + object.name() + "Path",
                                                   TrafficPlacer::RoutePoints(build_, mover.route, behind));
            std::vector<Vector3> own;
            for (const Ref<GameObject>& waypoint : path.waypoints) {
                // Reading the positions back from the waypoints lets the engine, whose path
                // already exists, and the wagons share the same steps. Each car then faces along
                // its own first leg, so a train starting on a curve is already bent to it.
                own.push_back(waypoint->transform().position());
            }
            StandAtStart(object, own);
            hoMove& move = AddMover(object, path, mover);
            move.Isengine = engine;
            trigger_._CarsAIScript.push_back(move.SelfRefAs<hoMove>());
        }
        // Renaming has to wait until the loop is done, because the loop finds the engine by the
        // name "Engine" and builds the wagons' path names from the names the model gave them.
        VehicleModels::NameCarsAfter(train, mover.name);
    }

    LevelBuild& build_;
    TrainAIEnableOnTrigger& trigger_;
};

} // namespace

void TrafficPlacer::PlaceZone(LevelBuild& build, GameObject& zoneObject, const ZoneDefinition& zone,
                              std::size_t firstIndex) {
    // Leaves a zone without movers untouched, so it gains no trigger component here.
    if (zone.movers.empty()) {
        return;
    }
    // The rolling train of a curve zone may have made the component already.
    auto* trigger = zoneObject.GetComponent<TrainAIEnableOnTrigger>();
    if (!trigger) {
        trigger = &zoneObject.AddComponent<TrainAIEnableOnTrigger>();
    }
    ZonePlacer placer(build, *trigger);
    for (std::size_t i = 0; i < zone.movers.size(); ++i) {
        placer.Place(zone.movers[i], firstIndex + i);
    }
}

std::vector<Vector3> TrafficPlacer::RoutePoints(const LevelBuild& build, const AiRoute& route, float behind) {
    std::vector<Vector3> points;
    if (route.from) {
        const TrackRun* run = build.level.track.FindRun(route.from->run);
        if (!run) {
            Log::Warning("content", build.level.RootName() + ": AI route on run \"" + route.from->run +
                                        "\", which the level does not have");
            return points;
        }
        // Back means against the direction of travel: a route from 20 to 100 with behind 13
        // becomes 7 to 87, and one from 100 to 20 becomes 113 to 33.
        const float back = route.to >= route.from->distance ? -behind : behind;
        // Both ends are held to the run, so a route from 5 with behind 13 starts at 0 and not at
        // -8. Wagons keep their spacing only if the route begins at least the train's length into
        // the run.
        const float from = std::clamp(route.from->distance + back, 0.0f, run->TrackLength());
        const float to = std::clamp(route.to + back, 0.0f, run->TrackLength());
        for (float distance : TrackStops(*run, from, to)) {
            points.push_back(build.PoseOrWarn({run->name, distance}, "AI route").position);
        }
    } else if (route.road) {
        const LevelCrossingDefinition* crossing = build.level.FindCrossing(route.road->crossing);
        if (!crossing) {
            Log::Warning("content", build.level.RootName() + ": AI route over crossing \"" + route.road->crossing +
                                        "\", which the level does not have");
            return points;
        }
        const TrackPlacer::Pose road = build.PoseOrWarn(crossing->road, crossing->name);
        // The crossing's angle is measured from the track's forward direction: 90 leaves the road
        // pointing straight to the right, while 60 turns it 30 degrees towards forward. The from
        // and to distances count along this line from the crossing's point on the track, and
        // negative ones lie on the other side.
        const Vector3 along = road.rotation * (EulerToQuaternion({0, crossing->angle - 90.0f, 0}) * kVectorRight);
        points.push_back(road.position + along * route.road->from);
        points.push_back(road.position + along * route.road->to);
    } else {
        points = route.waypoints;
    }
    // A track route moves back along the run itself; the others along their own points.
    return route.from ? points : ShiftedBack(points, behind);
}

} // namespace cr
