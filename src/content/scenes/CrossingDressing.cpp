#include "content/scenes/CrossingDressing.h"

#include "content/look/ModelParts.h"
#include "content/scenes/CrossingWarningLights.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>
#include <string>

namespace cr {
namespace {

using namespace measures;

constexpr float kDashLength = 2.0f;
constexpr float kDashSpacing = 4.0f;
constexpr float kLightPostHeight = 3.2f;
constexpr float kLightPostOut = 1.4f; // beyond the gate post, away from the track

// The road's markings (dashes down its middle, lines along its edges, clear of the track) and
// its run on beyond the crossing, in the road's own frame (along its local X).
void DressRoad(LevelBuild& build, GameObject& road) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const float top = kRoadDepth * 0.5f + 0.005f;
    const auto dash = meshes.Get("RoadDash", Mesh::Kind::Box, {kDashLength, 0.02f, 0.15f});
    for (float x = 3.0f + kDashLength * 0.5f; x < kRoadLength * 0.5f; x += kDashSpacing) {
        for (const float side : {-1.0f, 1.0f}) {
            ModelParts::Add(road, "RoadStripe", {side * x, top, 0}, dash, palette.boardWhite);
        }
    }
    const float edgeLength = kRoadLength * 0.5f - 3.0f;
    const auto edge = meshes.Get("RoadEdge", Mesh::Kind::Box, {edgeLength, 0.02f, 0.12f});
    for (const float side : {-1.0f, 1.0f}) {
        for (const float lane : {-1.0f, 1.0f}) {
            ModelParts::Add(road, "RoadEdgeLine",
                            {side * (3.0f + edgeLength * 0.5f), top, lane * (kRoadWidth * 0.5f - 0.3f)}, edge,
                            palette.boardWhite);
        }
        ModelParts::Add(road, "RoadBeyond", {side * (kRoadLength * 0.5f + kRoadReach * 0.5f), -0.01f, 0},
                        meshes.Get("RoadBeyond", Mesh::Kind::Box, {kRoadReach, kRoadDepth, kRoadWidth}),
                        palette.asphalt);
    }
}

// A warning light post beside the gate arm `arm` (on the track's `side`): a white crossbuck and
// a pair of red lamps facing the road traffic, which comes along the road towards the track.
void DressWarningLights(LevelBuild& build, GameObject& crossing, GameObject& arm, float side,
                        CrossingWarningLights& lights, int index) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int detail = ModelParts::kTracksideDetailLayer;
    GameObject& post = ModelParts::Add(
        crossing, "WarningLights" + std::to_string(index), Vector3(0.0f),
        meshes.Get("WarningPost", Mesh::Kind::Cylinder, {0.14f, kLightPostHeight, 0.14f}), palette.signalPost, detail);
    // Beside the road's lane the arm closes (the arm reaches ahead for the first gate), facing out.
    const float lane = index == 1 ? -1.0f : 1.0f;
    const Vector3 base = arm.transform().TransformPoint({side * kLightPostOut, 0, lane * (kRoadWidth * 0.5f + 0.6f)});
    LevelBuild::PlaceAt(post, base + arm.transform().rotation() * Vector3(0, kLightPostHeight * 0.5f, 0),
                        arm.transform().rotation());
    const float face = side * 0.12f; // towards the traffic, away from the track
    const auto bar = meshes.Get("Crossbuck", Mesh::Kind::Box, {0.04f, 0.22f, 1.5f});
    for (const float turn : {45.0f, -45.0f}) {
        GameObject& part =
            ModelParts::Add(post, "Crossbuck", {face, kLightPostHeight * 0.5f - 0.3f, 0}, bar, palette.gateArm, detail);
        part.transform().SetLocalEulerAngles({turn, 0, 0});
    }
    ModelParts::Add(post, "LampBoard", {face, 0.2f, 0}, meshes.Get("LampBoard", Mesh::Kind::Box, {0.05f, 0.45f, 1.2f}),
                    palette.lampOff, detail);
    const auto hood = meshes.Get("WarningHood", Mesh::Kind::Cylinder, {0.34f, 0.1f, 0.34f});
    const auto lens = meshes.Get("WarningLamp", Mesh::Kind::Sphere, {0.1f, 0.26f, 0.26f});
    for (const float along : {-0.38f, 0.38f}) {
        GameObject& ring =
            ModelParts::Add(post, "WarningHood", {face + side * 0.05f, 0.2f, along}, hood, palette.lampOff, detail);
        ring.transform().SetLocalEulerAngles({0, 0, 90});
        GameObject& lamp =
            ModelParts::Add(post, "WarningLamp", {face + side * 0.08f, 0.2f, along}, lens, palette.lampRed, detail);
        (along < 0 ? lights.firstLamps : lights.secondLamps)
            .push_back(lamp.GetComponent<MeshRenderer>()->SelfRefAs<MeshRenderer>());
    }
}

} // namespace

std::vector<Ref<GameObject>> CrossingDressing::Dress(LevelBuild& build, GameObject& crossing,
                                                     const LevelCrossingDefinition& definition,
                                                     const std::vector<GameObject*>& arms) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    GameObject& road =
        ModelParts::Add(crossing, "Road", {0, -kRoadDepth * 0.5f, 0},
                        meshes.Get("Road", Mesh::Kind::Box, {kRoadLength, kRoadDepth, kRoadWidth}), palette.asphalt);
    road.transform().SetLocalEulerAngles({0, definition.angle - 90.0f, 0});
    DressRoad(build, road);
    const auto armMesh = meshes.Get("GateArm", Mesh::Kind::Box, {kGateArmThickness, kGateArmThickness, kGateArmLength});
    const auto postMesh = meshes.Get("GatePost", Mesh::Kind::Cylinder, {kGatePost[0], kGatePost[1], kGatePost[0]});
    auto& lights = crossing.AddComponent<CrossingWarningLights>();
    std::vector<Ref<GameObject>> pivots;
    for (std::size_t i = 0; i < arms.size(); ++i) {
        // Each arm's bar reaches from its pivot over one lane, the first arm's ahead (+Z), the
        // second's back, so that lowered they close both.
        const float reach = i == 0 ? 1.0f : -1.0f;
        GameObject& pivot = LevelBuild::Child(*arms[i], "ArmPivot");
        pivot.transform().SetLocalPosition({0, kGateArmHeight, 0});
        pivot.transform().SetLocalEulerAngles({-reach * kGateArmRaised, 0, 0});
        pivots.push_back(pivot.SelfRef());
        ModelParts::Add(pivot, "ArmModel", {0, 0, reach * kGateArmLength * 0.5f}, armMesh, palette.gateArm,
                        ModelParts::kTracksideDetailLayer);
        GameObject& post = ModelParts::Add(crossing, "GatePost" + std::to_string(i + 1), Vector3(0.0f), postMesh,
                                           palette.signalPost, ModelParts::kTracksideDetailLayer);
        post.transform().SetPosition(arms[i]->transform().TransformPoint({0, kGatePost[1] * 0.5f, 0}));
        const float side = i < definition.gates.size() && definition.gates[i].side == TrackSide::Right ? 1.0f : -1.0f;
        DressWarningLights(build, crossing, *arms[i], side, lights, static_cast<int>(i + 1));
    }
    return pivots;
}

} // namespace cr
