#include "content/scenes/LevelRootBuilder.h"

#include "cameras/TrainStaticCamera.h"
#include "content/look/ModelParts.h"
#include "content/look/PassengerFigure.h"
#include "content/look/SceneLook.h"
#include "content/look/TrackChords.h"
#include "content/scenes/TrackPlacer.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/RailPiece.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/LevelData.h"
#include "world/CharacterAnimSelector.h"
#include "world/CharacterAnimator.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/StationPointAnimation.h"
#include "world/PathEnabler_qov.h"
#include "world/TrackChangeHandler.h"
#include "world/TrackChangerIndicator.h"
#include "world/TrainSignalController.h"

#include <algorithm>
#include <limits>
#include <string>

namespace cr {
namespace {

// What the builders of one level share while its root is made.
struct LevelBuild {
    const LevelDefinition& level;
    GameObject& root;
    TrackPlacer placer;
    SceneLook::Kit look; // the materials and shapes the level's models are made of
};

// The models' measures, metres. Heights are from the top of the rails (the track's centre line).
namespace measures {
constexpr float kRailHeight = 0.16f;
constexpr float kRailWidth = 0.07f;
constexpr float kRailOffset = 0.75f; // from the centre line to each rail's middle
constexpr float kSleeperLength = 2.6f;
constexpr float kSleeperDepth = 0.16f;
constexpr float kBallastWidth = 3.4f;
constexpr float kBallastDepth = 0.3f;
constexpr float kGroundBelowRails = 0.5f; // the ballast's foot sinks a little into the ground
constexpr float kGroundMargin = 400.0f;   // beyond the track on every side
constexpr float kPlatformEdge = 1.75f;    // from the centre line, clear of an open door leaf
constexpr float kPlatformWidth = 4.0f;
constexpr float kPlatformHeight = 0.9f;
constexpr float kBufferBeam[3] = {3.0f, 0.6f, 0.5f}; // across, high, along the track
constexpr float kBufferBeamHeight = 1.0f;
constexpr float kRoadLength = 40.0f; // across the track
constexpr float kRoadWidth = 7.0f;
constexpr float kRoadDepth = 0.3f;
constexpr float kGateArmLength = 4.0f; // from the pivot over one lane of the road
constexpr float kGateArmThickness = 0.12f;
constexpr float kGateArmHeight = 1.0f;
constexpr float kPassenger[2] = {0.5f, 1.75f}; // width, height
constexpr float kPassengerFrontRow = 1.0f;      // beyond the platform edge
constexpr float kPassengerBackRow = 2.5f;
constexpr float kMarker = 3.0f;        // the station point's size
constexpr float kMarkerHeight = 0.05f; // over the rails
constexpr float kGateArmRaised = 85.0f; // degrees up from level while the road is open
constexpr float kGatePost[2] = {0.25f, 1.2f}; // diameter, height
constexpr float kSignalPost[2] = {0.2f, 5.0f};
constexpr float kSignalLampSize = 0.3f;
constexpr float kSignalRedLampHeight = 4.3f;
constexpr float kSignalGreenLampHeight = 3.8f;
constexpr float kSignalLampAhead = -0.2f; // towards the approaching train
constexpr float kArrow[3] = {0.5f, 0.5f, 0.1f}; // an arrow board over the arm zone
constexpr float kArrowHeight = 4.5f;
constexpr float kArrowSpacing = 0.8f;
constexpr float kSignalArm[3] = {0.15f, 1.2f, 0.05f}; // across, up (the blade), along the track
} // namespace measures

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

// --- models -----------------------------------------------------------------------------------

// The chords of `span` along its run.
std::vector<TrackChords::Chord> SpanChords(const LevelBuild& build, const TrackSpan& span) {
    return TrackChords::OfLine(span.length, [&](float s) {
        TrackChords::Sample sample;
        if (std::optional<TrackPlacer::Pose> pose = build.placer.PoseAt({span.start.run, span.start.distance + s})) {
            sample.position = pose->position;
            sample.forward = pose->forward;
            sample.up = pose->up;
        }
        return sample;
    });
}

// A box model named `name` under `parent`, laid along `chord` with its middle at `offset` in the
// chord's frame.
GameObject& ChordBox(LevelBuild& build, GameObject& parent, std::string name, const std::string& meshName,
                     const TrackChords::Chord& chord, const Vector3& offset, float width, float height,
                     std::shared_ptr<Material> material) {
    GameObject& object = ModelParts::Add(
        parent, std::move(name), Vector3(0.0f),
        build.look.meshes->Get(meshName, Mesh::Kind::Box, Vector3(width, height, chord.length())), std::move(material));
    TrackChords::Place(object, chord, offset);
    return object;
}

// Each rail piece draws its ballast bed ("TrackModel"), its sleepers and its two rails chord by
// chord, as children of the piece, so they come and go with their run. Equal chords share their
// shapes, which the renderer draws as instances (the sleepers repeated along their bed).
void DressTrack(LevelBuild& build) {
    using namespace measures;
    const Palette& palette = *build.look.palette;
    for (const TrackRun& run : build.level.track.runs) {
        for (GameObject* piece : build.placer.PiecesOf(run.name)) {
            const RailPiece* rail = piece->GetComponent<RailPiece>();
            if (!rail) {
                continue;
            }
            for (const TrackChords::Chord& chord : TrackChords::OfPiece(*rail)) {
                const float bedMiddle = -kRailHeight - kSleeperDepth - kBallastDepth * 0.5f;
                GameObject& bed = ChordBox(build, *piece, "TrackModel", "Ballast", chord, {0, bedMiddle, 0},
                                           kBallastWidth, kBallastDepth, palette.rock);
                const float length = chord.length();
                const float sleepers = (kBallastDepth + kSleeperDepth) * 0.5f;
                const float rails = kBallastDepth * 0.5f + kSleeperDepth + kRailHeight * 0.5f;
                MeshSet& meshes = *build.look.meshes;
                ModelParts::Add(bed, "Sleepers", {0, sleepers, 0},
                                meshes.Get("Sleepers", Mesh::Kind::Box, {kSleeperLength, kSleeperDepth, length}),
                                palette.wood);
                const auto railMesh = meshes.Get("Rail", Mesh::Kind::Box, {kRailWidth, kRailHeight, length});
                ModelParts::Add(bed, "RailLeft", {-kRailOffset, rails, 0}, railMesh, palette.railSteel);
                ModelParts::Add(bed, "RailRight", {kRailOffset, rails, 0}, railMesh, palette.railSteel);
            }
        }
    }
}

// The level's ground: one plane in the theme's ground material under the whole track and well
// beyond it, just below the lowest rails.
void DressGround(LevelBuild& build) {
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (const TrackRun& run : build.level.track.runs) {
        for (GameObject* piece : build.placer.PiecesOf(run.name)) {
            if (const RailPiece* rail = piece->GetComponent<RailPiece>()) {
                for (const TrackChords::Chord& chord : TrackChords::OfPiece(*rail)) {
                    low = glm::min(low, glm::min(chord.start, chord.end));
                    high = glm::max(high, glm::max(chord.start, chord.end));
                }
            }
        }
    }
    if (low.x > high.x) {
        return; // no track was built: nothing to stand on
    }
    const float margin = measures::kGroundMargin;
    const Vector3 size(high.x - low.x + 2 * margin, 0.0f, high.z - low.z + 2 * margin);
    const Vector3 centre((low.x + high.x) * 0.5f, low.y - measures::kGroundBelowRails, (low.z + high.z) * 0.5f);
    GameObject& ground =
        ModelParts::Add(build.root, "Ground", Vector3(0.0f), build.look.meshes->Get("Ground", Mesh::Kind::Plane, size),
                        build.look.palette->ground);
    ground.transform().SetPosition(centre);
}

// The platform along its span on the station's side, chord by chord under "Platform".
void DressPlatform(LevelBuild& build, GameObject& platform, const StationDefinition& station) {
    using namespace measures;
    const float side = station.side == TrackSide::Right ? 1.0f : -1.0f;
    const float depth = kPlatformHeight + kGroundBelowRails;
    const Vector3 offset(side * (kPlatformEdge + kPlatformWidth * 0.5f), kPlatformHeight - depth * 0.5f, 0.0f);
    for (const TrackChords::Chord& chord : SpanChords(build, station.platform)) {
        ChordBox(build, platform, "PlatformModel", "Platform", chord, offset, kPlatformWidth, depth,
                 build.look.palette->concrete);
    }
}

// A buffer stop's beam across the track where the road blocker holds a train.
void DressRoadBlocker(LevelBuild& build, GameObject& blocker) {
    using namespace measures;
    ModelParts::Add(
        blocker, "BufferStop", {0, kBufferBeamHeight, 0},
        build.look.meshes->Get("BufferBeam", Mesh::Kind::Box, {kBufferBeam[0], kBufferBeam[1], kBufferBeam[2]}),
        build.look.palette->buffer);
}

// The road across the track, its gate posts and the arms: each arm's bar reaches from its pivot
// over one lane, the first arm's ahead (+Z), the second's back, so that lowered they close both.
// The road, the gate posts and the gate arms. Each arm swings on a pivot at its post's top and
// starts raised; returns the pivots, which the gate zone lowers.
std::vector<Ref<GameObject>> DressCrossing(LevelBuild& build, GameObject& crossing,
                                           const LevelCrossingDefinition& definition,
                                           const std::vector<GameObject*>& arms) {
    using namespace measures;
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    GameObject& road =
        ModelParts::Add(crossing, "Road", {0, -kRoadDepth * 0.5f, 0},
                        meshes.Get("Road", Mesh::Kind::Box, {kRoadLength, kRoadDepth, kRoadWidth}), palette.asphalt);
    road.transform().SetLocalEulerAngles({0, definition.angle - 90.0f, 0});
    const auto armMesh = meshes.Get("GateArm", Mesh::Kind::Box, {kGateArmThickness, kGateArmThickness, kGateArmLength});
    const auto postMesh = meshes.Get("GatePost", Mesh::Kind::Cylinder, {kGatePost[0], kGatePost[1], kGatePost[0]});
    std::vector<Ref<GameObject>> pivots;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        const float reach = i == 0 ? 1.0f : -1.0f;
        GameObject& pivot = Child(*arms[i], "ArmPivot");
        pivot.transform().SetLocalPosition({0, kGateArmHeight, 0});
        pivot.transform().SetLocalEulerAngles({-reach * kGateArmRaised, 0, 0});
        pivots.push_back(pivot.SelfRef());
        ModelParts::Add(pivot, "ArmModel", {0, 0, reach * kGateArmLength * 0.5f}, armMesh, palette.gateArm,
                        ModelParts::kTracksideDetailLayer);
        GameObject& post = ModelParts::Add(crossing, "GatePost" + std::to_string(i + 1), Vector3(0.0f), postMesh,
                                           palette.signalPost, ModelParts::kTracksideDetailLayer);
        post.transform().SetPosition(arms[i]->transform().TransformPoint({0, kGatePost[1] * 0.5f, 0}));
    }
    return pivots;
}

// The signal's post, the arm that the signal turns about its X axis, and the red and green lamps; returns
// the signal's controller with its parts filled in. The lamps glow red and green towards the
// approaching train.
TrainSignalController& DressSignal(LevelBuild& build, GameObject& signal) {
    using namespace measures;
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int layer = ModelParts::kTracksideDetailLayer;
    ModelParts::Add(signal, "SignalPost", {0, kSignalPost[1] * 0.5f, 0},
                    meshes.Get("SignalPost", Mesh::Kind::Cylinder, {kSignalPost[0], kSignalPost[1], kSignalPost[0]}),
                    palette.signalPost, layer);
    const auto lamp = meshes.Get("SignalLamp", Mesh::Kind::Sphere, Vector3(kSignalLampSize));
    GameObject& red =
        ModelParts::Add(signal, "RedLamp", {0, kSignalRedLampHeight, kSignalLampAhead}, lamp, palette.lampRed, layer);
    GameObject& green = ModelParts::Add(signal, "GreenLamp", {0, kSignalGreenLampHeight, kSignalLampAhead}, lamp,
                                        palette.lampGreen, layer);
    GameObject& arm = ModelParts::Add(signal, "Arm", {0, kSignalPost[1], kSignalLampAhead},
                                      meshes.Get("SignalArm", Mesh::Kind::Box, {kSignalArm[0], kSignalArm[1], kSignalArm[2]}),
                                      palette.signalPost, layer);
    auto& controller = signal.AddComponent<TrainSignalController>();
    controller.mg_signalIndicator = arm.SelfRef();
    controller.SignalEffect = {red.SelfRef(), green.SelfRef()};
    return controller;
}

// --- level parts ------------------------------------------------------------------------------

// The station's waiting passengers, "Passenger1" …, spread along its platform, each standing in
// a pose of its own until the train stops and they walk to its doors.
void AddPassengers(LevelBuild& build, GameObject& station, const StationDefinition& definition) {
    using namespace measures;
    const float side = definition.side == TrackSide::Right ? 1.0f : -1.0f;
    const int count = std::max(definition.passengers, 0);
    for (int i = 0; i < count; ++i) {
        const float along = definition.platform.length * (static_cast<float>(i) + 0.5f) / static_cast<float>(count);
        const TrackPosition at{definition.platform.start.run, definition.platform.start.distance + along};
        TrackPlacer::Pose pose = PoseOrWarn(build, at, definition.name);
        // Two rows on the platform, the back row a little further from the edge.
        const float out = kPlatformEdge + (i % 2 == 0 ? kPassengerFrontRow : kPassengerBackRow);
        GameObject& passenger = Child(station, "Passenger" + std::to_string(i + 1));
        PlaceAt(passenger, pose.position + pose.right() * (side * out) + pose.up * kPlatformHeight,
                LookRotation(pose.right() * -side, pose.up));
        PassengerFigure::Build(passenger, build.look, PassengerFigure::Variant(definition.name, i));
        passenger.AddComponent<CharacterAnimator>();
        auto& stance = passenger.AddComponent<CharacterAnimSelector>();
        (i % 3 == 0 ? stance.talkingOnPhone : stance.idle) = true;
        stance._changeState = true;
    }
}

// A glowing marker over the middle of the station zone that pulses: where to stop.
void AddStationPoint(LevelBuild& build, GameObject& zoneGroup, const StationDefinition& definition) {
    using namespace measures;
    const TrackPosition middle{definition.zone.start.run, definition.zone.start.distance + definition.zone.length * 0.5f};
    TrackPlacer::Pose pose = PoseOrWarn(build, middle, definition.name);
    GameObject& marker = ModelParts::Add(zoneGroup, "StationPoint", Vector3(0.0f),
                                         build.look.meshes->Get("StationPoint", Mesh::Kind::Plane, {kMarker, 0, kMarker}),
                                         build.look.palette->lampGreen, ModelParts::kTracksideDetailLayer);
    marker.transform().SetPosition(pose.position + pose.up * kMarkerHeight);
    auto& pulse = marker.AddComponent<StationPointAnimation>();
    pulse._ToColor = Color{0.2f, 1.0f, 0.2f, 0.25f};
    pulse._Time = 1;
}

void BuildStations(LevelBuild& build) {
    for (const StationDefinition& station : build.level.stations) {
        GameObject& object = TrackPoint(build, build.root, station.name, station.platform.start);
        GameObject& platform = TrackPoint(build, object, "Platform", station.platform.start);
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
        DressPlatform(build, platform, station);
        DressRoadBlocker(build, blocker);
        AddPassengers(build, object, station);
        AddStationPoint(build, zoneGroup, station);
    }
}

// The object of a track run under the level's "Track", or an empty handle (logged).
Ref<GameObject> RunObject(const LevelBuild& build, const std::string& run) {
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
    const float across[3] = {0.0f, -kArrowSpacing, kArrowSpacing};
    const char* names[3] = {"ArrowStraight", "ArrowLeft", "ArrowRight"};
    for (int i = 0; i < 3; ++i) {
        GameObject& part = ModelParts::Add(zone, names[i], {across[i], kArrowHeight, 0}, arrow, palette.lampRed,
                                           ModelParts::kTracksideDetailLayer);
        indicator._PathIndicator.push_back(part.SelfRef());
        indicator._RedMaterial.push_back(palette.lampRed);
        indicator._GreenMaterial.push_back(palette.lampGreen);
    }
    indicator._color1 = Color{0.2f, 1.0f, 0.2f, 1.0f};
    indicator._color2 = Color{0.0f, 0.35f, 0.0f, 1.0f};
}

void BuildJunctions(LevelBuild& build) {
    for (const JunctionDefinition& junction : build.level.track.junctions) {
        TrackPosition at{junction.through.run, 0.0f};
        if (const TrackRun* run = build.level.track.FindRun(junction.through.run)) {
            at.distance = run->DistanceToSegment(static_cast<std::size_t>(std::max(junction.through.firstPiece, 0)));
        }
        GameObject& object = TrackPoint(build, build.root, junction.name, at);
        // The arm zone stays the junction's first child: switching hides it, arrows and all.
        TriggerPropertiesForTrain& arm =
            Zone(build, object, "ArmZone", junction.armZone.span, eTRIGGER_STATE::DirectionChangeEnable);
        arm.mDirection = junction.armZone.direction;
        if (junction.armZone.fakeDirection) {
            arm.mb_IsFakeDirectionAvalaiable = true;
            arm.mFakeDirection = *junction.armZone.fakeDirection;
        }
        AddJunctionArrows(build, arm.gameObject());
        auto& handler = object.AddComponent<TrackChangeHandler>();
        handler._CurrentTrack = RunObject(build, junction.through.run);
        handler._CurrentTrackFirstPiece = junction.through.firstPiece;
        handler._NewTrack = RunObject(build, junction.branch.run);
        handler._NewTrackPieces = junction.branch.count;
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
        std::vector<GameObject*> arms;
        for (std::size_t i = 0; i < crossing.gates.size(); ++i) {
            const GateArm& gate = crossing.gates[i];
            float side = gate.side == TrackSide::Right ? 1.0f : -1.0f;
            GameObject& arm = Child(object, "GateArm" + std::to_string(i + 1));
            PlaceAt(arm, road.position + road.right() * (side * gate.offset), road.rotation);
            arms.push_back(&arm);
        }
        Zone(build, object, "HornZone", crossing.hornZone, eTRIGGER_STATE::Horn);
        GameObject& gateZone =
            Zone(build, object, "GateZone", crossing.gateZone, eTRIGGER_STATE::HornGateClose).gameObject();
        gateZone.AddComponent<OnTriggerFunctionalities>()._ArrayOfGameObjects = DressCrossing(build, object, crossing, arms);
    }
}

void BuildSignals(LevelBuild& build) {
    for (const SignalDefinition& signal : build.level.signals) {
        GameObject& object = Child(build.root, signal.name);
        TrackPlacer::Pose post = PoseOrWarn(build, signal.post, signal.name);
        float side = signal.side == TrackSide::Right ? 1.0f : -1.0f;
        PlaceAt(object, post.position + post.right() * (side * LevelRootBuilder::kSignalOffset), post.rotation);
        Zone(build, object, "AlertZone", signal.alertZone, eTRIGGER_STATE::TrainSignalAlert);
        TriggerPropertiesForTrain& exit =
            Zone(build, object, "ExitZone", signal.exitZone, eTRIGGER_STATE::TrainSignalAlertExit);
        TrainSignalController& controller = DressSignal(build, object);
        controller.mf_TargetTime = signal.waitingTime;
        controller.mCurrentSignal = signal.startAspect;
        controller._trainAlertExitCollider = exit.gameObject().GetComponent<BoxCollider>()->SelfRefAs<Collider>();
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
        if (Ref<GameObject> object = RunObject(build, run)) {
            objects.push_back(object);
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
    // The scene's own look when its sun has one of the level's theme; a level built elsewhere
    // gets a kit of its own.
    const SceneLook::Kit* sceneLook = SceneLook::Find(scene);
    SceneLook::Kit look =
        sceneLook && sceneLook->palette->theme() == level.theme ? *sceneLook : SceneLook::Fresh(level.theme);
    LevelBuild build{level, root, TrackPlacer{}, std::move(look)};
    build.placer.Build(Child(root, "Track"), level.track);
    DressTrack(build);
    BuildStations(build);
    BuildJunctions(build);
    BuildCrossings(build);
    BuildSignals(build);
    BuildZones(build);
    BuildViewpoints(build);
    TrackPoint(build, root, "TrainPos", level.trainPos);
    BuildLevelData(build);
    DressGround(build);
    return root;
}

} // namespace cr
