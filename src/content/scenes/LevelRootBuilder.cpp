#include "content/scenes/LevelRootBuilder.h"

#include "content/scenes/TrackPlacer.h"
#include "cameras/TrainStaticCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/LevelData.h"
#include "world/PathEnabler_qov.h"

#include <algorithm>
#include <string>

namespace cr {
namespace {

// What the builders of one level share while its root is made.
struct LevelBuild {
    const LevelDefinition& level;
    GameObject& root;
    TrackPlacer placer;
};

GameObject& Child(GameObject& parent, std::string name) {
    GameObject& object = parent.world().CreateObject(std::move(name), parent.scene());
    object.transform().SetParent(&parent.transform(), false);
    return object;
}

void PlaceAt(GameObject& object, const Vector3& position, const Quaternion& rotation) {
    object.transform().SetPosition(position);
    object.transform().SetRotation(rotation);
}

TrackPlacer::Pose PoseOrWarn(const LevelBuild& build, const TrackPosition& position, const std::string& what) {
    std::optional<TrackPlacer::Pose> pose = build.placer.PoseAt(position);
    if (!pose) {
        Log::Warning("content", build.level.RootName() + ": " + what + ": run \"" + position.run + "\" is not built");
        return TrackPlacer::Pose{};
    }
    return *pose;
}

// A point object on the track, turned to the direction of travel.
GameObject& TrackPoint(LevelBuild& build, GameObject& parent, std::string name, const TrackPosition& position) {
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
    Vector3 forward = chord > 1e-3f ? along / chord : start.forward;
    Vector3 up = glm::normalize(start.up + end.up);
    Vector3 centre = (start.position + end.position) * 0.5f;
    PlaceAt(object, centre, LookRotation(forward, up));
    const float height = LevelRootBuilder::kZoneHeight;
    auto& box = object.AddComponent<BoxCollider>(Vector3(LevelRootBuilder::kZoneWidth, height, std::max(chord, 0.1f)),
                                                 Vector3(0.0f, height * 0.5f - LevelRootBuilder::kZoneDepth, 0.0f));
    box.SetIsTrigger(true);
    return object;
}

// An ordinary zone of `kind` over `span`.
TriggerPropertiesForTrain& Zone(LevelBuild& build, GameObject& parent, std::string name, const TrackSpan& span,
                                eTRIGGER_STATE kind) {
    auto& properties = ZoneVolume(build, parent, std::move(name), span).AddComponent<TriggerPropertiesForTrain>();
    properties.mTriggerState = kind;
    return properties;
}

GameObject& AddViewpoint(GameObject& parent, std::string name, const Viewpoint& point) {
    GameObject& object = Child(parent, std::move(name));
    object.transform().SetPosition(point.position);
    object.transform().SetEulerAngles(point.rotation);
    return object;
}

void BuildStations(LevelBuild& build) {
    for (const StationDefinition& station : build.level.stations) {
        GameObject& object = TrackPoint(build, build.root, station.name, station.platform.start);
        TrackPoint(build, object, "Platform", station.platform.start);
        GameObject& zoneGroup = TrackPoint(build, object, "StationZone", station.zone.start);
        Zone(build, zoneGroup, "StationTrigger", station.zone, eTRIGGER_STATE::StationStop);

        GameObject& blocker = TrackPoint(build, object, "RoadBlocker", station.roadBlocker);
        const float height = LevelRootBuilder::kBlockerHeight;
        blocker.AddComponent<BoxCollider>(
            Vector3(LevelRootBuilder::kBlockerWidth, height, LevelRootBuilder::kBlockerDepth),
            Vector3(0.0f, height * 0.5f, 0.0f));

        eTRIGGER_STATE side = station.side == TrackSide::Left ? eTRIGGER_STATE::LeftTrainStationTrigger
                                                              : eTRIGGER_STATE::RightTrainStationTrigger;
        Zone(build, object, "StationSideTrigger", station.sideZone, side);
    }
}

void BuildJunctions(LevelBuild& build) {
    for (const JunctionDefinition& junction : build.level.track.junctions) {
        TrackPosition at{junction.through.run, 0.0f};
        if (const TrackRun* run = build.level.track.FindRun(junction.through.run)) {
            at.distance = run->DistanceToSegment(static_cast<std::size_t>(std::max(junction.through.firstPiece, 0)));
        }
        GameObject& object = TrackPoint(build, build.root, junction.name, at);
        TriggerPropertiesForTrain& arm = Zone(build, object, "ArmZone", junction.armZone.span, eTRIGGER_STATE::DirectionChangeEnable);
        arm.mDirection = junction.armZone.direction;
        if (junction.armZone.fakeDirection) {
            arm.mb_IsFakeDirectionAvalaiable = true;
            arm.mFakeDirection = *junction.armZone.fakeDirection;
        }
        for (const JunctionDisarmZone& disarm : junction.disarmZones) {
            Zone(build, object, "DisarmZone", disarm.span, eTRIGGER_STATE::DirectionChangeDisable).mDirection =
                disarm.direction;
        }
    }
}

void BuildCrossings(LevelBuild& build) {
    for (const LevelCrossingDefinition& crossing : build.level.crossings) {
        GameObject& object = TrackPoint(build, build.root, crossing.name, crossing.road);
        TrackPlacer::Pose road = PoseOrWarn(build, crossing.road, crossing.name);
        for (std::size_t i = 0; i < crossing.gates.size(); ++i) {
            const GateArm& gate = crossing.gates[i];
            float side = gate.side == TrackSide::Right ? 1.0f : -1.0f;
            GameObject& arm = Child(object, "GateArm" + std::to_string(i + 1));
            PlaceAt(arm, road.position + road.right() * (side * gate.offset), road.rotation);
        }
        Zone(build, object, "HornZone", crossing.hornZone, eTRIGGER_STATE::Horn);
        Zone(build, object, "GateZone", crossing.gateZone, eTRIGGER_STATE::HornGateClose);
    }
}

void BuildSignals(LevelBuild& build) {
    for (const SignalDefinition& signal : build.level.signals) {
        GameObject& object = Child(build.root, signal.name);
        TrackPlacer::Pose post = PoseOrWarn(build, signal.post, signal.name);
        float side = signal.side == TrackSide::Right ? 1.0f : -1.0f;
        PlaceAt(object, post.position + post.right() * (side * LevelRootBuilder::kSignalOffset), post.rotation);
        Zone(build, object, "AlertZone", signal.alertZone, eTRIGGER_STATE::TrainSignalAlert);
        Zone(build, object, "ExitZone", signal.exitZone, eTRIGGER_STATE::TrainSignalAlertExit);
    }
}

// An AI vehicle where it waits for its zone: at the start of its route.
void AiVehicle(LevelBuild& build, const AiMoverDefinition& mover) {
    if (mover.route.from) {
        TrackPoint(build, build.root, mover.name, *mover.route.from);
    } else if (!mover.route.waypoints.empty()) {
        Child(build.root, mover.name).transform().SetPosition(mover.route.waypoints.front());
    }
}

// The objects of the named runs under the level's "Track", for path enablers to switch.
std::vector<Ref<GameObject>> RunObjects(const LevelBuild& build, const std::vector<std::string>& runs) {
    std::vector<Ref<GameObject>> objects;
    for (const std::string& run : runs) {
        if (Transform* object = build.root.transform().Find("Track/" + run)) {
            objects.push_back(object->gameObject().SelfRef());
        } else {
            Log::Warning("content", build.level.RootName() + ": path enabler: run \"" + run + "\" is not built");
        }
    }
    return objects;
}

void BuildZones(LevelBuild& build) {
    for (const ZoneDefinition& zone : build.level.zones) {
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
            AddViewpoint(properties.gameObject(), "StaticCamera", *zone.staticCamera);
        }
        // The AI vehicles wait where they stand; starting them from the zone comes with the traffic.
        for (const AiMoverDefinition& mover : zone.movers) {
            AiVehicle(build, mover);
        }
        if (zone.rollingTrain) {
            TrackPoint(build, build.root, zone.rollingTrain->name, zone.rollingTrain->at);
        }
    }
    for (const HintZoneDefinition& hint : build.level.hints) {
        ZoneVolume(build, build.root, "HintZone", hint.span).AddComponent<InstructionTriggerScript>().mTriggerState =
            hint.trigger;
    }
    for (const PathEnablerDefinition& enabler : build.level.pathEnablers) {
        auto& paths = ZoneVolume(build, build.root, "PathEnabler", enabler.span).AddComponent<PathEnabler_qov>();
        paths.EnablePaths = RunObjects(build, enabler.enableRuns);
        paths.DisablePaths = RunObjects(build, enabler.disableRuns);
    }
}

void BuildViewpoints(LevelBuild& build) {
    const LevelViewpoints& points = build.level.viewpoints;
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

void BuildLevelData(LevelBuild& build) {
    const LevelRewards& rewards = build.level.rewards;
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
    LevelBuild build{level, root, TrackPlacer{}};
    build.placer.Build(Child(root, "Track"), level.track);
    BuildStations(build);
    BuildJunctions(build);
    BuildCrossings(build);
    BuildSignals(build);
    BuildZones(build);
    BuildViewpoints(build);
    TrackPoint(build, root, "TrainPos", level.trainPos);
    BuildLevelData(build);
    return root;
}

} // namespace cr
