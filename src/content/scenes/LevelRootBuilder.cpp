/*
 * Builds the object tree of one level from its definition, passing a single LevelBuild through a
 * chain of steps. The track is laid first, because later steps take their poses from the placer
 * and look up run objects under "Track"; the ground height follows, read from the finished rails.
 * Stations, junctions, crossings, signals and zones are then hung under the root, mostly as
 * trigger boxes with a component that says what they mean. Scenery comes last and is given the
 * areas the earlier parts occupy. A position on an unbuilt run is logged and falls back to the
 * origin, so one bad entry does not stop the level.
 */
#include "content/scenes/LevelRootBuilder.h"

#include "cameras/TrainStaticCamera.h"
#include "content/look/ModelParts.h"
#include "content/look/PassengerFigure.h"
#include "content/look/SceneLook.h"
#include "content/look/Scenery.h"
#include "content/look/SceneryRandom.h"
#include "content/look/TrackChords.h"
#include "content/scenes/BridgeDressing.h"
#include "content/scenes/CrossingDressing.h"
#include "content/scenes/CrossingWarningLights.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "content/scenes/SignalDressing.h"
#include "content/scenes/StationDressing.h"
#include "content/scenes/TrackDressing.h"
#include "content/scenes/TrackPlacer.h"
#include "content/scenes/TrafficPlacer.h"
#include "content/trains/AiTrainBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RailPiece.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/LevelData.h"
#include "traffic/TrainAIEnableOnTrigger.h"
#include "traffic/Train_ai.h"
#include "world/CharacterAnimSelector.h"
#include "world/CharacterAnimator.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/PathEnabler_qov.h"
#include "world/StationPointAnimation.h"
#include "world/TrackChangeHandler.h"
#include "world/TrackChangerIndicator.h"
#include "world/TrainSignalController.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <string>

namespace cr {
namespace {

using namespace measures;

GameObject& Child(GameObject& parent, std::string name) {
    return LevelBuild::Child(parent, std::move(name));
}

void PlaceAt(GameObject& object, const Vector3& position, const Quaternion& rotation) {
    LevelBuild::PlaceAt(object, position, rotation);
}

TrackPlacer::Pose PoseOrWarn(const LevelBuild& build, const TrackPosition& position, const std::string& what) {
    return build.PoseOrWarn(position, what);
}

// A point object on the track, turned to the direction of travel.
GameObject& TrackPoint(LevelBuild& build, GameObject& parent, std::string name, const TrackPosition& position) {
    // `name` is copied here and not moved, because the pose lookup below still needs it for its
    // warning.
    GameObject& object = Child(parent, name);
    TrackPlacer::Pose pose = PoseOrWarn(build, position, name);
    PlaceAt(object, pose.position, pose.rotation);
    return object;
}

// A trigger zone over `span`, laid along the chord from its start to its end, without settings.
GameObject& ZoneVolume(LevelBuild& build, GameObject& parent, std::string name, const TrackSpan& span) {
    GameObject& object = Child(parent, name);
    TrackPlacer::Pose start = PoseOrWarn(build, span.start, name);
    TrackPosition endPosition{span.start.run, span.endDistance()};
    TrackPlacer::Pose end = PoseOrWarn(build, endPosition, name);
    Vector3 along = end.position - start.position;
    float chord = glm::length(along);
    // When both ends fall on one point, as they do if the run is not built, dividing by the length
    // would give NaN; the start's own direction is used instead.
    Vector3 forward = chord > 1e-3f ? along / chord : start.forward;
    Vector3 up = glm::normalize(start.up + end.up);
    // The box is straight while the track may curve, so the rails bow away from it in the middle:
    // a 40 m chord on a 400 m radius is off by about 40² / (8 × 400) = 0.5 m. A zone over a curve
    // has to be short enough for kZoneWidth to cover that.
    Vector3 centre = (start.position + end.position) * 0.5f;
    PlaceAt(object, centre, LookRotation(forward, up));
    const float height = LevelRootBuilder::kZoneHeight;
    // The object sits at rail height, and the box's centre is raised by half its height less
    // kZoneDepth, so it reaches from kZoneDepth below the rails to kZoneHeight - kZoneDepth above
    // them. The 0.1 m minimum keeps a very short zone from becoming a flat box.
    auto& box = object.AddComponent<BoxCollider>(Vector3(LevelRootBuilder::kZoneWidth, height, std::max(chord, 0.1f)),
                                                 Vector3(0.0f, height * 0.5f - LevelRootBuilder::kZoneDepth, 0.0f));
    box.SetIsTrigger(true);
    return object;
}

// An ordinary zone of `kind` over `span`.
TriggerPropertiesForTrain& Zone(LevelBuild& build, GameObject& parent, std::string name, const TrackSpan& span,
                                eTRIGGER_STATE kind) {
    // The kind is the one setting made here. The component is returned so that callers can add a
    // direction, a speed limit or camera settings.
    auto& properties = ZoneVolume(build, parent, std::move(name), span).AddComponent<TriggerPropertiesForTrain>();
    properties.mTriggerState = kind;
    return properties;
}

GameObject& AddViewpoint(GameObject& parent, std::string name, const Viewpoint& point) {
    GameObject& object = Child(parent, std::move(name));
    // The position is in world space, so a viewpoint hung under a zone is not shifted by where
    // that zone stands.
    object.transform().SetPosition(point.position);
    object.transform().SetEulerAngles(point.rotation);
    return object;
}

// --- level parts ------------------------------------------------------------------------------

// The station's waiting passengers, "Passenger1" …, spread along its platform, each standing in
// a pose of its own until the train stops and they walk to its doors.
void AddPassengers(LevelBuild& build, GameObject& station, const StationDefinition& definition) {
    using namespace measures;
    // The sign is applied to the pose's right vector: positive puts the passengers right of the
    // direction of travel, negative left.
    const float side = definition.side == TrackSide::Right ? 1.0f : -1.0f;
    // A negative number counts as none. With zero the loop does not run, so the division by
    // `count` below never meets zero.
    const int count = std::max(definition.passengers, 0);
    for (int i = 0; i < count; ++i) {
        // Each passenger stands in the middle of an equal share of the platform: three on a 60 m
        // platform stand at 10, 30 and 50 m, clear of both ends.
        const float along = definition.platform.length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const TrackPosition at{definition.platform.start.run, definition.platform.start.distance + along};
        TrackPlacer::Pose pose = PoseOrWarn(build, at, definition.name);
        // Two rows on the platform, the back row a little further from the edge.
        const float out = kPlatformEdge + (i % 2 == 0 ? kPassengerFrontRow : kPassengerBackRow);
        // GameplayScenes finds the passengers by these names, counting from 1. A changed name or a
        // gap in the numbers would leave passengers out of the manager's list.
        GameObject& passenger = Child(station, "Passenger" + std::to_string(i + 1));
        // The rows stand 1.75 + 1.0 = 2.75 m and 1.75 + 2.5 = 4.25 m from the centre line, both on
        // a platform that reaches from 1.75 to 5.75 m. The figure looks along the reversed side
        // vector, which points at the track.
        PlaceAt(passenger, pose.position + pose.right() * (side * out) + pose.up * kPlatformHeight,
                LookRotation(pose.right() * -side, pose.up));
        PassengerFigure::Build(passenger, build.look, PassengerFigure::Variant(definition.name, i));
        passenger.AddComponent<CharacterAnimator>();
        // Every third passenger, starting with the first, gets the phone stance and the others the
        // idle one, so a given place on the platform has the same stance at each load.
        auto& stance = passenger.AddComponent<CharacterAnimSelector>();
        (i % 3 == 0 ? stance.talkingOnPhone : stance.idle) = true;
        stance._changeState = true;
    }
}

// A glowing marker over the middle of the station zone that pulses: where to stop.
void AddStationPoint(LevelBuild& build, GameObject& zoneGroup, const StationDefinition& definition) {
    using namespace measures;
    // Distances run along the track: a zone that starts at 100 m and is 30 m long has its marker
    // at 115 m.
    const TrackPosition middle{definition.zone.start.run,
                               definition.zone.start.distance + definition.zone.length * 0.5f};
    TrackPlacer::Pose pose = PoseOrWarn(build, middle, definition.name);
    GameObject& marker =
        ModelParts::Add(zoneGroup, "StationPoint", Vector3(0.0f),
                        build.look.meshes->Get("StationPoint", Mesh::Kind::Plane, {kMarker, 0, kMarker}),
                        build.look.palette->lampGreen, ModelParts::kTracksideDetailLayer);
    // The marker is created at the group's origin, which is the start of the zone, and is moved
    // here in world space to the middle. The small lift keeps it from lying in the plane of the
    // rail tops.
    marker.transform().SetPosition(pose.position + pose.up * kMarkerHeight);
    auto& pulse = marker.AddComponent<StationPointAnimation>();
    pulse._ToColor = Color{0.2f, 1.0f, 0.2f, 0.25f};
    pulse._Time = 1;
}

// The object names and their nesting are a contract: GameplayScenes looks for
// "StationZone/StationTrigger" and "RoadBlocker" below each station's name, and a path it cannot
// find becomes an empty handle in the manager's lists.
void BuildStations(LevelBuild& build) {
    for (const StationDefinition& station : build.level.stations) {
        GameObject& object = TrackPoint(build, build.root, station.name, station.platform.start);
        GameObject& platform = TrackPoint(build, object, "Platform", station.platform.start);
        GameObject& zoneGroup = TrackPoint(build, object, "StationZone", station.zone.start);
        Zone(build, zoneGroup, "StationTrigger", station.zone, eTRIGGER_STATE::StationStop);

        GameObject& blocker = TrackPoint(build, object, "RoadBlocker", station.roadBlocker);
        const float height = LevelRootBuilder::kBlockerHeight;
        // Unlike the zones, this box is not set to be a trigger. Raising its centre by half the
        // height puts its foot at the level of the rails.
        blocker.AddComponent<BoxCollider>(
            Vector3(LevelRootBuilder::kBlockerWidth, height, LevelRootBuilder::kBlockerDepth),
            Vector3(0.0f, height * 0.5f, 0.0f));

        // This second zone tells on which side the platform lies; it has its own span and may
        // begin elsewhere than the stopping zone.
        eTRIGGER_STATE side = station.side == TrackSide::Left ? eTRIGGER_STATE::LeftTrainStationTrigger
                                                              : eTRIGGER_STATE::RightTrainStationTrigger;
        Zone(build, object, "StationSideTrigger", station.sideZone, side);
        StationDressing::Dress(build, object, platform, station);
        TrackDressing::DressBufferStop(build, blocker);
        AddPassengers(build, object, station);
        AddStationPoint(build, zoneGroup, station);
    }
}

// The object of a track run under the level's "Track", or an empty handle (logged).
Ref<GameObject> RunObject(const LevelBuild& build, const std::string& run) {
    // The path works only once the placer has filled "Track", so callers must come after that step
    // in Build.
    if (Transform* object = build.root.transform().Find("Track/" + run)) {
        return object->gameObject().SelfRef();
    }
    Log::Warning("content", build.level.RootName() + ": run \"" + run + "\" is not built");
    return {};
}

// Three arrows over the arm zone — straight on, left, right — red until the zone arms the
// junction, when the arrow of the branch's push blinks green.
void AddJunctionArrows(LevelBuild& build, GameObject& zone) {
    using namespace measures;
    const Palette& palette = *build.look.palette;
    const auto arrow = build.look.meshes->Get("JunctionArrow", Mesh::Kind::Box, {kArrow[0], kArrow[1], kArrow[2]});
    auto& indicator = zone.AddComponent<TrackChangerIndicator>();
    // The three arrays run in step, straight, left, right: the left arrow stands 0.8 m to the left
    // of the centre line and the right one 0.8 m to the right.
    const float across[3] = {0.0f, -kArrowSpacing, kArrowSpacing};
    const char* names[3] = {"ArrowStraight", "ArrowLeft", "ArrowRight"};
    for (int i = 0; i < 3; ++i) {
        GameObject& part = ModelParts::Add(zone, names[i], {across[i], kArrowHeight, 0}, arrow, palette.lampRed,
                                           ModelParts::kTracksideDetailLayer);
        // The part and its two materials are appended together, so one index picks an arrow with
        // its own red and green in all three lists. Keep the lists equally long and in this order.
        indicator._PathIndicator.push_back(part.SelfRef());
        indicator._RedMaterial.push_back(palette.lampRed);
        indicator._GreenMaterial.push_back(palette.lampGreen);
    }
    indicator._color1 = Color{0.2f, 1.0f, 0.2f, 1.0f};
    indicator._color2 = Color{0.0f, 0.35f, 0.0f, 1.0f};
}

void BuildJunctions(LevelBuild& build) {
    for (const JunctionDefinition& junction : build.level.track.junctions) {
        // The junction stands where its first through piece begins. If the run is unknown the
        // distance stays 0, and the pose lookup in TrackPoint logs it.
        TrackPosition at{junction.through.run, 0.0f};
        if (const TrackRun* run = build.level.track.FindRun(junction.through.run)) {
            // A negative piece number is raised to 0 before the cast, since as an unsigned value
            // -1 would become an enormous index.
            at.distance = run->DistanceToSegment(static_cast<std::size_t>(std::max(junction.through.firstPiece, 0)));
        }
        GameObject& object = TrackPoint(build, build.root, junction.name, at);
        // The arm zone stays the junction's first child: switching hides it, arrows and all.
        TriggerPropertiesForTrain& arm =
            Zone(build, object, "ArmZone", junction.armZone.span, eTRIGGER_STATE::DirectionChangeEnable);
        // The same direction field is set on the disarm zones below, from their own definitions.
        arm.mDirection = junction.armZone.direction;
        // The second direction is optional, and its flag is raised together with the value, so the
        // flag alone tells whether the value means anything.
        if (junction.armZone.fakeDirection) {
            arm.mb_IsFakeDirectionAvalaiable = true;
            arm.mFakeDirection = *junction.armZone.fakeDirection;
        }
        AddJunctionArrows(build, arm.gameObject());
        auto& handler = object.AddComponent<TrackChangeHandler>();
        // Both tracks are handles to run objects. A run that was not built leaves its handle
        // empty, with a warning from RunObject.
        handler._CurrentTrack = RunObject(build, junction.through.run);
        handler._CurrentTrackFirstPiece = junction.through.firstPiece;
        handler._NewTrack = RunObject(build, junction.branch.run);
        handler._NewTrackPieces = junction.branch.count;
        for (const JunctionDisarmZone& disarm : junction.disarmZones) {
            Zone(build, object, "DisarmZone", disarm.span, eTRIGGER_STATE::DirectionChangeDisable).mDirection =
                disarm.direction;
        }
        // The points, blades heeling towards the side the branch leaves on.
        const TrackPlacer::Pose here = PoseOrWarn(build, at, junction.name);
        // The branch is sampled 20 m along and not at its start, where it still lies close to the
        // through track and the side would be hard to tell.
        const TrackPlacer::Pose branch = PoseOrWarn(build, {junction.branch.run, 20.0f}, junction.name);
        // The dot product is the branch's offset to the right: a point 1.2 m to the left gives
        // -1.2, so the flag is false and the points heel left.
        TrackDressing::DressPoints(build, object, glm::dot(branch.position - here.position, here.right()) > 0.0f);
    }
}

// The arms come first because the dressing takes them as input, and the gate zone comes before the
// dressing because it stores what the dressing returns.
void BuildCrossings(LevelBuild& build) {
    for (const LevelCrossingDefinition& crossing : build.level.crossings) {
        GameObject& object = TrackPoint(build, build.root, crossing.name, crossing.road);
        TrackPlacer::Pose road = PoseOrWarn(build, crossing.road, crossing.name);
        std::vector<GameObject*> arms;
        for (std::size_t i = 0; i < crossing.gates.size(); ++i) {
            const GateArm& gate = crossing.gates[i];
            float side = gate.side == TrackSide::Right ? 1.0f : -1.0f;
            GameObject& arm = Child(object, "GateArm" + std::to_string(i + 1));
            // The pivot is moved sideways from the centre line by the gate's offset: 4 m on the
            // left side becomes -4 along the right vector. The arm keeps the rotation of the
            // track.
            PlaceAt(arm, road.position + road.right() * (side * gate.offset), road.rotation);
            arms.push_back(&arm);
        }
        Zone(build, object, "HornZone", crossing.hornZone, eTRIGGER_STATE::Horn);
        GameObject& gateZone =
            Zone(build, object, "GateZone", crossing.gateZone, eTRIGGER_STATE::HornGateClose).gameObject();
        auto& gates = gateZone.AddComponent<OnTriggerFunctionalities>();
        // The dressing's returned objects become the list that the gate zone's component works on,
        // so a part missing from that list is out of the zone's reach.
        gates._ArrayOfGameObjects = CrossingDressing::Dress(build, object, crossing, arms);
        // Warning lights are optional, so they are looked for and not assumed. They are linked
        // here because the gates' component must exist before a handle to it can be given.
        if (auto* lights = object.GetComponent<CrossingWarningLights>()) {
            lights->gates = gates.SelfRefAs<OnTriggerFunctionalities>();
        }
    }
}

void BuildSignals(LevelBuild& build) {
    for (const SignalDefinition& signal : build.level.signals) {
        // The object is not made with TrackPoint because a signal stands beside the rails, and its
        // place needs the sideways offset added below.
        GameObject& object = Child(build.root, signal.name);
        TrackPlacer::Pose post = PoseOrWarn(build, signal.post, signal.name);
        float side = signal.side == TrackSide::Right ? 1.0f : -1.0f;
        // Only the post moves sideways. The two zones below are placed in world space from their
        // own spans, so they stay centred on the track although they are children of this object.
        PlaceAt(object, post.position + post.right() * (side * LevelRootBuilder::kSignalOffset), post.rotation);
        Zone(build, object, "AlertZone", signal.alertZone, eTRIGGER_STATE::TrainSignalAlert);
        TriggerPropertiesForTrain& exit =
            Zone(build, object, "ExitZone", signal.exitZone, eTRIGGER_STATE::TrainSignalAlertExit);
        // The dressing creates the controller and returns it; the level's waiting time and first
        // aspect are then written over its defaults.
        TrainSignalController& controller = SignalDressing::Dress(build, object, side);
        controller.mf_TargetTime = signal.waitingTime;
        controller.mCurrentSignal = signal.startAspect;
        // The result is used without a null test because ZoneVolume puts a BoxCollider on each
        // zone it makes. The controller takes it as a handle to the base class, Collider.
        controller._trainAlertExitCollider = exit.gameObject().GetComponent<BoxCollider>()->SelfRefAs<Collider>();
    }
}

// A rolling train standing where the level puts it, released by its curve zone `zone`.
void RollingTrain(LevelBuild& build, GameObject& zone, const AiRollingTrainDefinition& definition) {
    const std::optional<TrackPlacer::Spot> spot = build.placer.SpotAt(definition.at);
    if (!spot) {
        Log::Warning("content", "rolling train \"" + definition.name + "\" stands on track run \"" + definition.at.run +
                                    "\", which was not built: the train is left out");
        return;
    }
    AiTrainBuilder::Order order;
    order.name = definition.name;
    order.look = VehicleModels::TrainKind::Goods; // a goods train, as the level format has no look for it
    order.wagons = definition.wagons;
    order.torque = definition.torque;
    order.seed = SceneryRandom::Hash("rolling train " + definition.name); // the same look on every platform
    // The train is parented to the level's root and not to the zone, which merely holds a handle
    // to start it.
    Train_ai& train =
        AiTrainBuilder::Build(build.root.scene(), &build.root, order, build.look, *spot->piece, spot->along);
    // A starter already on the zone is reused, so the zone does not end up with two of them.
    TrainAIEnableOnTrigger* starter = zone.GetComponent<TrainAIEnableOnTrigger>();
    if (!starter) {
        starter = &zone.AddComponent<TrainAIEnableOnTrigger>();
    }
    starter->TrainAi = train.SelfRefAs<Train_ai>();
}

// The objects of the named runs under the level's "Track", for path enablers to switch.
std::vector<Ref<GameObject>> RunObjects(const LevelBuild& build, const std::vector<std::string>& runs) {
    // Runs that were not built are dropped after their warning, so the result can be shorter than
    // the list of names but holds no empty handle: two names with one unbuilt give one object.
    std::vector<Ref<GameObject>> objects;
    for (const std::string& run : runs) {
        if (Ref<GameObject> object = RunObject(build, run)) {
            objects.push_back(object);
        }
    }
    return objects;
}

void BuildZones(LevelBuild& build) {
    std::size_t moverIndex = 0; // level-wide, for the vehicles' looks
    for (const ZoneDefinition& zone : build.level.zones) {
        // The object is named after its kind, so two zones of one kind share a name and cannot be
        // told apart by it.
        TriggerPropertiesForTrain& properties =
            Zone(build, build.root, std::string(EnumName(zone.kind)), zone.span, zone.kind);
        properties.SpeedLimit = zone.speedLimit;
        properties.cammode = zone.cameraMode;
        properties.CamFollowType = zone.camFollowType;
        // A static-camera zone hands its viewpoint to the camera; one without a viewpoint gives
        // the cab view.
        if (zone.kind == eTRIGGER_STATE::StaticCameraEntry) {
            auto& camera = properties.gameObject().AddComponent<TrainStaticCamera>();
            if (zone.staticCamera) {
                camera._staticCameraTransform =
                    AddViewpoint(properties.gameObject(), "StaticCamera", *zone.staticCamera).SelfRef();
            }
        } else if (zone.staticCamera) {
            // Other kinds of zone get the viewpoint as a plain child object, without the camera
            // component.
            AddViewpoint(properties.gameObject(), "StaticCamera", *zone.staticCamera);
        }
        // The AI vehicles wait at the starts of their routes until the zone starts them.
        TrafficPlacer::PlaceZone(build, properties.gameObject(), zone, moverIndex);
        // The index moves on after the zone is placed: zones with 2, 3 and 1 movers start at 0, 2
        // and 5, so no two vehicles of the level share a number. Moving this line above the call
        // would shift the numbers.
        moverIndex += zone.movers.size();
        if (zone.rollingTrain) {
            RollingTrain(build, properties.gameObject(), *zone.rollingTrain);
        }
    }
    // Hints and path enablers use the bare volume: they carry their own script in place of
    // TriggerPropertiesForTrain, so no zone kind is set on them.
    for (const HintZoneDefinition& hint : build.level.hints) {
        ZoneVolume(build, build.root, "HintZone", hint.span).AddComponent<InstructionTriggerScript>().mTriggerState =
            hint.trigger;
    }
    for (const PathEnablerDefinition& enabler : build.level.pathEnablers) {
        auto& paths = ZoneVolume(build, build.root, "PathEnabler", enabler.span).AddComponent<PathEnabler_qov>();
        // The names are resolved to objects once, here, so the track must already be laid. A run
        // missing from both lists is not touched by this enabler.
        paths.EnablePaths = RunObjects(build, enabler.enableRuns);
        paths.DisablePaths = RunObjects(build, enabler.disableRuns);
    }
}

void BuildViewpoints(LevelBuild& build) {
    const LevelViewpoints& points = build.level.viewpoints;
    // The numbers in the names start at 1 and have no gaps, in the order of the list, which is
    // also the order of the flight. An empty list makes no objects.
    for (std::size_t i = 0; i < points.intro.size(); ++i) {
        AddViewpoint(build.root, "Pos" + std::to_string(i + 1), points.intro[i]);
    }
    for (std::size_t i = 0; i < points.bridge.size(); ++i) {
        AddViewpoint(build.root, "BridgeView_" + std::to_string(i + 1), points.bridge[i]);
    }
    if (points.trainFull) {
        AddViewpoint(build.root, "TrainFullView", *points.trainFull);
    }
}

// The track's centre lines, which the scenery gathers along and keeps clear of.
std::vector<Scenery::KeepOut> TrackLines(const LevelBuild& build) {
    std::vector<Scenery::KeepOut> lines;
    for (const TrackChords::Chord& chord : build.AllTrackChords()) {
        // The width is zero because this is the bare centre line; these lines are handed to the
        // scenery separately from the wider areas of KeepOuts.
        lines.push_back({chord.start, chord.end, 0.0f});
    }
    return lines;
}

// What else the scenery keeps clear of: platforms and their furniture, the roads over the
// crossings, the rivers under bridges, and the opening camera's views of the train.
std::vector<Scenery::KeepOut> KeepOuts(const LevelBuild& build, const std::vector<BridgeDressing::Footprint>& rivers) {
    std::vector<Scenery::KeepOut> keepOut;
    // This gives 1.75 + 4.0 = 5.75 m from the centre line to the platform's far edge. As the
    // chords below follow the track itself, the strip covers that width on both sides of the
    // rails.
    const float platformReach = kPlatformEdge + kPlatformWidth;
    for (const StationDefinition& station : build.level.stations) {
        for (const TrackChords::Chord& chord : build.SpanChords(station.platform)) {
            keepOut.push_back({chord.start, chord.end, platformReach, Scenery::KeepOut::Kind::Platform});
        }
    }
    for (const LevelCrossingDefinition& crossing : build.level.crossings) {
        const TrackPlacer::Pose road = build.PoseOrWarn(crossing.road, crossing.name);
        // The angle is measured from the track: at 90 degrees the turn is zero and the road runs
        // straight along the pose's right vector, while 60 degrees turns it by -30 about the
        // vertical axis.
        const Vector3 along = road.rotation * (EulerToQuaternion({0, crossing.angle - 90.0f, 0}) * kVectorRight);
        // Half the crossing's piece and the road beyond it make 20 + 260 = 280 m each way, so the
        // strip is 560 m long and, with the half width below, 7 m wide.
        const float reach = kRoadLength * 0.5f + kRoadReach;
        keepOut.push_back({road.position - along * reach, road.position + along * reach, kRoadWidth * 0.5f,
                           Scenery::KeepOut::Kind::Road});
    }
    for (const BridgeDressing::Footprint& river : rivers) {
        keepOut.push_back({river.start, river.end, river.halfWidth, Scenery::KeepOut::Kind::River});
    }
    // The train's starting place is the far end of each sight line below.
    const TrackPlacer::Pose train = build.PoseOrWarn(build.level.trainPos, "TrainPos");
    // The opening flight passes from viewpoint to viewpoint, each looking at the train.
    const std::vector<Viewpoint>& intro = build.level.viewpoints.intro;
    for (std::size_t i = 0; i < intro.size(); ++i) {
        // The last viewpoint has no successor and is paired with itself, which keeps a round spot
        // clear there. Three viewpoints thus give two flight legs, one spot and three sight lines.
        const Vector3 next = i + 1 < intro.size() ? intro[i + 1].position : intro[i].position;
        keepOut.push_back({intro[i].position, next, 10.0f, Scenery::KeepOut::Kind::View});
        keepOut.push_back({intro[i].position, train.position, 4.0f, Scenery::KeepOut::Kind::View});
    }
    for (const Viewpoint& view : build.level.viewpoints.bridge) {
        // Start and end are the same point, so the area is a circle of 6 m around the camera.
        keepOut.push_back({view.position, view.position, 6.0f, Scenery::KeepOut::Kind::View});
    }
    return keepOut;
}

// Where the lineside gathers its buildings: the middle of each platform and each crossing's road.
std::vector<Vector3> VillageSites(const LevelBuild& build) {
    std::vector<Vector3> sites;
    for (const StationDefinition& station : build.level.stations) {
        // A platform that starts at 50 m and is 120 m long puts its site at 110 m along the run.
        const TrackPosition middle{station.platform.start.run,
                                   station.platform.start.distance + station.platform.length * 0.5f};
        sites.push_back(build.PoseOrWarn(middle, station.name).position);
    }
    for (const LevelCrossingDefinition& crossing : build.level.crossings) {
        sites.push_back(build.PoseOrWarn(crossing.road, crossing.name).position);
    }
    return sites;
}

void BuildLevelData(LevelBuild& build) {
    const LevelRewards& rewards = build.level.rewards;
    // The level's number and reward figures are copied into a component, so the running game can
    // read them from the scene without the definition.
    LevelData& data = Child(build.root, "LevelData").AddComponent<LevelData>();
    data.mi_Level = build.level.level;
    data.mi_NoOfStops = rewards.stops;
    data.mf_TimeInSec = rewards.legTimes;
    data._iMaximumRewards = rewards.maximumCoins;
    data._iMaximumXPToGainForRewards = rewards.maximumXP;
}

} // namespace

GameObject& LevelRootBuilder::Build(Scene& scene, const LevelDefinition& level) {
    GameObject& root = scene.CreateObject(level.RootName());
    // The scene's own look when its sun has one of the level's theme; a level built elsewhere
    // gets a kit of its own.
    const SceneLook::Kit* sceneLook = SceneLook::Find(scene);
    // The null test comes first, so the palette is read only when the scene has a look. A look of
    // another theme is passed over, as its materials would not suit this level.
    SceneLook::Kit look =
        sceneLook && sceneLook->palette->theme() == level.theme ? *sceneLook : SceneLook::Fresh(level.theme);
    // The struct keeps references to `level` and `root`, so it must not outlive this call. The
    // placer starts empty and answers no pose until the next line has run.
    LevelBuild build{level, root, TrackPlacer{}, std::move(look)};
    build.placer.Build(Child(root, "Track"), level.track);
    // The height is taken from the rail pieces just laid. Before that step there are none, and it
    // would come out as 0.
    build.groundY = build.GroundHeight(kGroundBelowRails);
    TrackDressing::DressTrack(build);
    // The river areas are kept for the scenery call at the end, which must leave them free.
    const std::vector<BridgeDressing::Footprint> rivers = BridgeDressing::Dress(build);
    BuildStations(build);
    BuildJunctions(build);
    BuildCrossings(build);
    BuildSignals(build);
    BuildZones(build);
    BuildViewpoints(build);
    TrackPoint(build, root, "TrainPos", level.trainPos);
    BuildLevelData(build);
    TrackDressing::DressGround(build);
    // The keep-out lists are worked out afresh from the definition and the laid track, so a new
    // kind of level part needs an entry in KeepOuts before the scenery will leave room for it.
    Scenery::Build(root, level, build.look, TrackLines(build), KeepOuts(build, rivers), build.groundY,
                   VillageSites(build));
    return root;
}

} // namespace cr
