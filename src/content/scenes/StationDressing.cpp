/*
 * Dresses a station with platform pieces, a canopy, two name boards, benches and lamps. Long parts
 * follow the track as boxes laid along its chords, while single objects are placed through
 * SpotOnPlatform, which turns a distance along the platform and a distance out from the track into
 * a position and a rotation. That rotation is the track's own on both sides, so offsets across an
 * object are multiplied by SideOf to mirror them. Meshes are fetched by name from the level's
 * shared set and materials come from its palette.
 */
#include "content/scenes/StationDressing.h"

#include "content/look/ModelParts.h"
#include "content/look/SceneryRandom.h"
#include "content/look/TextureArt.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cr {
namespace {

using namespace measures;

constexpr float kBenchSpacing = 24.0f; // metres between benches along the platform
constexpr float kLampSpacing = 20.0f;
constexpr float kBoardHeight = 2.6f; // the name board's middle over the platform
// Also the length of the board's legs, so changing it keeps them reaching the platform.
constexpr float kCanopyPostSpacing = 12.0f;
// At night two of a platform's lamps light it (the renderer has a few light slots, nearest the
// camera first, and the train's head-lights take two).
constexpr float kNightLampRange = 26.0f; // metres
constexpr float kNightLampIntensity = 1.6f;

// The sign of the track's right-hand axis that points to the platform: multiplying by it leads
// away from the track, by its negative towards it.
float SideOf(const StationDefinition& station) {
    return station.side == TrackSide::Right ? 1.0f : -1.0f;
}

// The platform pieces, at most kPlatformTile long so that the paving picture keeps its size.
void DressPlatform(LevelBuild& build, GameObject& platform, const StationDefinition& station) {
    const Palette& palette = *build.look.palette;
    const float side = SideOf(station);
    // The box reaches from the platform's top down to the ground. Its centre lies half a depth
    // under the top, which puts its underside at -kGroundBelowRails.
    const float depth = kPlatformHeight + kGroundBelowRails;
    const Vector3 offset(side * (kPlatformEdge + kPlatformWidth * 0.5f), kPlatformHeight - depth * 0.5f, 0.0f);
    for (const TrackChords::Chord& chord : build.SpanChords(station.platform)) {
        for (const TrackChords::Chord& piece : LevelBuild::Split(chord, kPlatformTile)) {
            GameObject& model = build.ChordBox(platform, "PlatformModel", "Platform", piece, offset, kPlatformWidth,
                                               depth, palette.concrete);
            // The line is a child of the platform box and is placed from that box's centre: at the
            // edge nearest the track, then 0.1 m in from it. Its middle is 0.005 m above the
            // surface and it is 0.02 m thick, so its top stands 0.015 m proud and does not flicker
            // against the concrete.
            ModelParts::Add(
                model, "EdgeLine",
                {-side * (kPlatformWidth - kEdgeLineWidth) * 0.5f + side * 0.1f, depth * 0.5f + 0.005f, 0},
                build.look.meshes->Get("EdgeLine", Mesh::Kind::Box, {kEdgeLineWidth, 0.02f, piece.length()}),
                palette.platformEdge);
        }
    }
}

// A point on the platform's top, `along` metres from its start and `out` metres from the track's
// centre line on the platform's side, with the platform's frame turned to the track.
struct PlatformSpot {
    Vector3 position;
    Quaternion rotation;
};
PlatformSpot SpotOnPlatform(const LevelBuild& build, const StationDefinition& station, float along, float out) {
    // Clamping keeps a spot on the platform even when a caller asks for a distance before its
    // start or past its end.
    const TrackPlacer::Pose pose =
        build.PoseOrWarn({station.platform.start.run,
                          station.platform.start.distance + std::clamp(along, 0.0f, station.platform.length)},
                         station.name);
    return {pose.position + pose.right() * (SideOf(station) * out) + pose.up * kPlatformHeight, pose.rotation};
}

void DressCanopy(LevelBuild& build, GameObject& station, const StationDefinition& definition) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    // The canopy covers at most 60% of the platform and is centred on it: a 30 m canopy on a 50 m
    // platform starts at 10 m.
    const float length = std::min(kCanopyLength, definition.platform.length * 0.6f);
    const float from = (definition.platform.length - length) * 0.5f;
    const float middle = kPlatformEdge + kPlatformWidth * 0.5f + 0.2f;
    GameObject& canopy = LevelBuild::Child(station, "Canopy");
    const TrackSpan span{{definition.platform.start.run, definition.platform.start.distance + from}, length};
    const float side = SideOf(definition);
    for (const TrackChords::Chord& chord : build.SpanChords(span)) {
        GameObject& roof =
            build.ChordBox(canopy, "CanopyRoof", "CanopyRoof", chord,
                           {side * middle, kPlatformHeight + kCanopyHeight, 0}, kCanopyWidth, 0.18f, palette.canopy);
        // The tilt is multiplied on the right, so it turns the roof about its own length after the
        // chord's heading is applied. The sign gives both sides the same slope as seen from the
        // track.
        roof.transform().SetRotation(roof.transform().rotation() * EulerToQuaternion({0, 0, side * 4.0f}));
        // The fascia hangs along the roof's edge on the track side, half a canopy width in from
        // the middle.
        build.ChordBox(canopy, "CanopyFascia", "CanopyFascia", chord,
                       {side * (middle - kCanopyWidth * 0.5f), kPlatformHeight + kCanopyHeight - 0.12f, 0}, 0.08f, 0.4f,
                       palette.boardWhite);
    }
    const auto post = meshes.Get("CanopyPost", Mesh::Kind::Cylinder, {0.16f, kCanopyHeight, 0.16f});
    // The spacing is a target, and the posts are then spread evenly from end to end. A 30 m canopy
    // gives 30 / 12 = 2.5, rounded to 3, so 4 posts stand 10 m apart. The minimum of two also
    // keeps the divisor posts - 1 from being zero.
    const int posts = std::max(2, static_cast<int>(std::round(length / kCanopyPostSpacing)) + 1);
    for (int i = 0; i < posts; ++i) {
        const float along = from + length * static_cast<float>(i) / static_cast<float>(posts - 1);
        const PlatformSpot spot = SpotOnPlatform(build, definition, along, middle + 0.6f);
        GameObject& object = ModelParts::Add(canopy, "CanopyPost", Vector3(0.0f), post, palette.signalPost);
        LevelBuild::PlaceAt(object, spot.position + spot.rotation * Vector3(0, kCanopyHeight * 0.5f, 0), spot.rotation);
    }
}

// A name board on two legs at `along`, facing the track: a blue board with a white panel and a
// coloured band, the station's own colour chosen by its name.
void DressNameBoard(LevelBuild& build, GameObject& station, const StationDefinition& definition, float along) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int detail = ModelParts::kTracksideDetailLayer;
    const float side = SideOf(definition);
    const PlatformSpot spot = SpotOnPlatform(build, definition, along, kPlatformEdge + kPlatformWidth - 0.6f);
    GameObject& board =
        ModelParts::Add(station, "NameBoard", Vector3(0.0f),
                        meshes.Get("NameBoard", Mesh::Kind::Box, {0.12f, 0.9f, 3.6f}), palette.boardBlue, detail);
    LevelBuild::PlaceAt(board, spot.position + spot.rotation * Vector3(0, kBoardHeight, 0), spot.rotation);
    // The panel faces the track: towards −side across.
    // The panel shows the station's name in a picture of its own.
    GameObject& panel =
        ModelParts::Add(board, "NamePanel", {-side * 0.07f, 0.05f, 0},
                        meshes.Get("NamePanel", Mesh::Kind::Box, {0.02f, 0.55f, 3.2f}), palette.boardWhite, detail);
    // The aspect ratio is that of the panel's face, about 5.8 to 1, so change it together with the
    // panel's mesh or the lettering will stretch.
    panel.GetComponent<MeshRenderer>()->material().mainTexture =
        TextureArt::RegisterNameBoard(definition.name, 3.2f / 0.55f);
    // The hash depends on the name alone, so both boards of a station match; two stations may
    // still share a colour. The palette must hold at least one livery, or the remainder divides by
    // zero.
    const auto& band = palette.liveries()[SceneryRandom::Hash(definition.name) % palette.liveries().size()];
    ModelParts::Add(board, "NameBand", {-side * 0.075f, -0.32f, 0},
                    meshes.Get("NameBand", Mesh::Kind::Box, {0.02f, 0.12f, 3.2f}), band, detail);
    const auto leg = meshes.Get("BoardLeg", Mesh::Kind::Cylinder, {0.1f, kBoardHeight, 0.1f});
    // Each leg hangs from the board's middle, its centre half a leg down, so its foot meets the
    // platform.
    for (const float end : {-1.4f, 1.4f}) {
        ModelParts::Add(board, "BoardLeg", {0, -kBoardHeight * 0.5f, end}, leg, palette.signalPost, detail);
    }
}

void DressBenchesAndLamps(LevelBuild& build, GameObject& station, const StationDefinition& definition) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const int detail = ModelParts::kTracksideDetailLayer;
    const float side = SideOf(definition);
    const auto seat = meshes.Get("BenchSeat", Mesh::Kind::Box, {0.45f, 0.08f, 1.8f});
    const auto back = meshes.Get("BenchBack", Mesh::Kind::Box, {0.06f, 0.45f, 1.8f});
    const auto legs = meshes.Get("BenchLegs", Mesh::Kind::Box, {0.4f, 0.42f, 1.5f});
    const float length = definition.platform.length;
    // Starting half a spacing in puts benches at 12, 36 and 60 m; a 60 m platform gets the first
    // two, as the end itself is excluded.
    for (float along = kBenchSpacing * 0.5f; along < length; along += kBenchSpacing) {
        const PlatformSpot spot = SpotOnPlatform(build, definition, along, kPlatformEdge + kPlatformWidth - 0.7f);
        GameObject& bench = ModelParts::Add(station, "Bench", Vector3(0.0f), seat, palette.wood, detail);
        // The seat is the parent and spans 0.42 to 0.50 m above the platform. The legs, centred
        // 0.25 m lower, fill the space from 0 to 0.42 m exactly.
        LevelBuild::PlaceAt(bench, spot.position + spot.rotation * Vector3(0, 0.46f, 0), spot.rotation);
        // The back is on the side away from the track, so the bench faces the trains.
        ModelParts::Add(bench, "BenchBack", {side * 0.22f, 0.28f, 0}, back, palette.wood, detail);
        ModelParts::Add(bench, "BenchLegs", {0, -0.25f, 0}, legs, palette.signalPost, detail);
    }
    const auto post = meshes.Get("LampPost", Mesh::Kind::Cylinder, {0.12f, 4.0f, 0.12f});
    const auto head = meshes.Get("LampHead", Mesh::Kind::Sphere, {0.4f, 0.3f, 0.4f});
    const bool night = palette.theme() == LevelTheme::NightIsland;
    const float litAt[2] = {length * 0.3f, length * 0.7f};
    // Counts the lights made and also picks the next threshold in litAt, so it must be tested
    // against 2 before it is used as an index. On a 60 m platform the thresholds are 18 and 42 m
    // and the lamps stand at 5, 25 and 45 m, so the last two are lit.
    int lit = 0;
    for (float along = kLampSpacing * 0.25f; along < length; along += kLampSpacing) {
        const PlatformSpot spot = SpotOnPlatform(build, definition, along, kPlatformEdge + 1.2f);
        GameObject& lamp = ModelParts::Add(station, "Lamp", Vector3(0.0f), post, palette.signalPost, detail);
        // The 4 m post is placed by its centre, hence 2 m up; the head sits 2.1 m above that, just
        // over the post's top.
        LevelBuild::PlaceAt(lamp, spot.position + spot.rotation * Vector3(0, 2.0f, 0), spot.rotation);
        GameObject& lampHead = ModelParts::Add(lamp, "LampHead", {0, 2.1f, 0}, head, palette.lampWarm, detail);
        // The first lamps at or past a third and two thirds of the platform.
        if (night && lit < 2 && along >= litAt[lit]) {
            auto& light = lampHead.AddComponent<Light>(Light::Kind::Point);
            light.color = palette.lampWarm->color;
            light.intensity = kNightLampIntensity;
            light.range = kNightLampRange;
            ++lit;
        }
    }
}

} // namespace

// The platform pieces become children of `platform`, everything else of `station`.
void StationDressing::Dress(LevelBuild& build, GameObject& station, GameObject& platform,
                            const StationDefinition& definition) {
    DressPlatform(build, platform, definition);
    DressCanopy(build, station, definition);
    // The boards stand 14 m from either end. On a platform shorter than that the clamp in
    // SpotOnPlatform holds them at its ends: for 10 m, the distances 14 and -4 become 10 and 0.
    DressNameBoard(build, station, definition, 14.0f);
    DressNameBoard(build, station, definition, definition.platform.length - 14.0f);
    DressBenchesAndLamps(build, station, definition);
}

} // namespace cr
