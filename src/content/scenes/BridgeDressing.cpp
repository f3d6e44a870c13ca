/*
 * Turns the height of the track above the ground plane into earthworks and bridges. Each run is
 * sampled at even steps, and consecutive samples above the embankment threshold form a stretch,
 * widened by one sample at either end where the run has one. The stretch is cut into chunks about
 * a span long, and the heights at a chunk's two ends decide between an embankment and a bridge,
 * which in the city is a viaduct. Neighbouring chunks share their end sample, so decks meet and a
 * pier is placed once. Long stretches with a bridge also get a river, whose footprint is returned
 * to the caller.
 */
#include "content/scenes/BridgeDressing.h"

#include "content/look/ModelParts.h"
#include "content/scenes/LevelBuild.h"
#include "content/scenes/LevelMeasures.h"
#include "platform/core/GameObject.h"
#include "platform/physics/RailPiece.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace cr {
namespace {

using namespace measures;

// An upper limit: a run is divided evenly, so a 12 m run gets three steps of 4 m. Chunks are
// counted in these steps and may come out a little shorter than the span.
constexpr float kSampleStep = 5.0f; // metres between height samples along a run

// The city's viaducts, metres.
constexpr float kViaductWidth = 7.4f; // the deck, wide enough for the overhead line's masts beside the track
constexpr float kViaductDeckDepth = 1.4f;
constexpr float kViaductPierThickness = 2.6f; // along the track
constexpr float kParapetWidth = 0.4f;
constexpr float kParapetHeight = 1.1f; // over the deck's top

struct RunPoint {
    float s = 0.0f; // metres along the run
    TrackPlacer::Pose pose;
    float height = 0.0f; // rail top above the ground plane
};

// One chunk of an elevated stretch, between two piers.
void DressBridgeChunk(LevelBuild& build, GameObject& bridge, const RunPoint& from, const RunPoint& to, bool lastChunk) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    // The chunk is straight between its two samples, with the averaged up direction of both.
    // Offsets given to ChordBox are measured from the rail top, so parts below the track have
    // negative heights.
    const TrackChords::Chord chord{from.pose.position, to.pose.position, glm::normalize(from.pose.up + to.pose.up)};
    const float deckMiddle = -kBedDepth - kBridgeDeckDepth * 0.5f;
    build.ChordBox(bridge, "BridgeDeck", "BridgeDeck", chord, {0, deckMiddle, 0}, kBridgeDeckWidth, kBridgeDeckDepth,
                   palette.pier);
    // Puts the girder's underside level with the deck's, so extra girder height rises beside the
    // deck and does not hang below it.
    const float girderMiddle = -kBedDepth - kBridgeDeckDepth + kGirderHeight * 0.5f;
    for (const float side : {-1.0f, 1.0f}) {
        build.ChordBox(bridge, "BridgeGirder", "BridgeGirder", chord,
                       {side * (kBridgeDeckWidth * 0.5f + kGirderWidth * 0.5f), girderMiddle, 0}, kGirderWidth,
                       kGirderHeight, palette.girder);
    }
    // A pier under each end of the chunk (the last chunk's far end too), down into the ground.
    for (const RunPoint* at : {&from, lastChunk ? &to : nullptr}) {
        // The near end always gets its pier here; the far end is null unless this is the last
        // chunk, because the next chunk will place that pier as its own near end.
        if (!at || at->height < kBridgeFrom) {
            continue;
        }
        const float top = at->pose.position.y - kBedDepth - kBridgeDeckDepth;
        // The foot goes half a metre into the ground so that no gap shows under it.
        const float bottom = build.groundY - 0.5f;
        const float height = top - bottom;
        GameObject& pier = ModelParts::Add(
            bridge, "BridgePier", Vector3(0.0f),
            meshes.Get("BridgePier", Mesh::Kind::Box, {kBridgeDeckWidth - 0.8f, height, 1.4f}), palette.pier);
        // Drops the slope from the track's heading so that the pier stands upright on a gradient.
        // A heading with almost no level part cannot be normalized, so a fixed direction replaces
        // it.
        Vector3 flat = at->pose.forward;
        flat.y = 0;
        flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kVectorForward;
        LevelBuild::PlaceAt(pier, {at->pose.position.x, bottom + height * 0.5f, at->pose.position.z},
                            LookRotation(flat, kVectorUp));
    }
}

// One chunk of a city viaduct between two piers: a deep brick deck wide enough for the overhead
// line's masts, concrete parapets along its edges, and broad brick piers with a concrete band
// under the deck.
void DressViaductChunk(LevelBuild& build, GameObject& bridge, const RunPoint& from, const RunPoint& to,
                       bool lastChunk) {
    const Palette& palette = *build.look.palette;
    MeshSet& meshes = *build.look.meshes;
    const TrackChords::Chord chord{from.pose.position, to.pose.position, glm::normalize(from.pose.up + to.pose.up)};
    build.ChordBox(bridge, "BridgeDeck", "ViaductDeck", chord, {0, -kBedDepth - kViaductDeckDepth * 0.5f, 0},
                   kViaductWidth, kViaductDeckDepth, palette.pier);
    // Keeps the parapets within the deck: (7.4 - 0.4) / 2 = 3.5 m from the middle, so each spans
    // 3.3 to 3.7 m and its outer face is flush with the deck's edge.
    for (const float side : {-1.0f, 1.0f}) {
        build.ChordBox(bridge, "ViaductParapet", "ViaductParapet", chord,
                       {side * (kViaductWidth - kParapetWidth) * 0.5f, -kBedDepth + kParapetHeight * 0.5f, 0},
                       kParapetWidth, kParapetHeight, palette.rock);
    }
    for (const RunPoint* at : {&from, lastChunk ? &to : nullptr}) {
        if (!at || at->height < kBridgeFrom) {
            continue;
        }
        const float top = at->pose.position.y - kBedDepth - kViaductDeckDepth;
        const float bottom = build.groundY - 0.5f;
        const float height = top - bottom;
        Vector3 flat = at->pose.forward;
        flat.y = 0;
        flat = glm::length(flat) > 1e-4f ? glm::normalize(flat) : kVectorForward;
        const Quaternion turn = LookRotation(flat, kVectorUp);
        GameObject& pier = ModelParts::Add(
            bridge, "BridgePier", Vector3(0.0f),
            meshes.Get("ViaductPier", Mesh::Kind::Box, {kViaductWidth - 0.6f, height, kViaductPierThickness}),
            palette.pier);
        LevelBuild::PlaceAt(pier, {at->pose.position.x, bottom + height * 0.5f, at->pose.position.z}, turn);
        GameObject& band = ModelParts::Add(
            bridge, "ViaductPierCap", Vector3(0.0f),
            meshes.Get("ViaductPierCap", Mesh::Kind::Box, {kViaductWidth, 0.5f, kViaductPierThickness + 0.6f}),
            palette.rock);
        // The band is 0.5 m high, so a middle 0.25 m below the pier's top makes both meet the
        // deck's underside. It wraps the pier, standing out 0.3 m on each side.
        LevelBuild::PlaceAt(band, {at->pose.position.x, top - 0.25f, at->pose.position.z}, turn);
    }
}

// An embankment chunk: earth under the bed down into the ground.
void DressEmbankmentChunk(LevelBuild& build, GameObject& parent, const RunPoint& from, const RunPoint& to) {
    const float high = std::max(from.height, to.height);
    // With the box's top 0.05 m inside the bed, this height takes a level embankment 0.55 m into
    // the ground. The higher end sets it, so a sloping box goes deeper at its lower end.
    const float height = high - kBedDepth + 0.6f;
    if (height <= 0.0f) {
        return;
    }
    const TrackChords::Chord chord{from.pose.position, to.pose.position, glm::normalize(from.pose.up + to.pose.up)};
    build.ChordBox(parent, "Embankment", "Embankment", chord, {0, -kBedDepth + 0.05f - height * 0.5f, 0},
                   kBallastWidth + 2.4f, height, build.look.palette->dune);
}

} // namespace

std::vector<BridgeDressing::Footprint> BridgeDressing::Dress(LevelBuild& build) {
    std::vector<Footprint> rivers;
    int bridges = 0;
    for (const TrackRun& run : build.level.track.runs) {
        const float length = run.TrackLength();
        // At least one step, so that a run of no length does not divide by zero below.
        const int samples = std::max(1, static_cast<int>(std::ceil(length / kSampleStep)));
        std::vector<RunPoint> points;
        for (int i = 0; i <= samples; ++i) {
            const float s = length * static_cast<float>(i) / static_cast<float>(samples);
            std::optional<TrackPlacer::Pose> pose = build.placer.PoseAt({run.name, s});
            // A failed lookup ends the sampling, but the points gathered so far are still dressed.
            if (!pose) {
                break;
            }
            points.push_back({s, *pose, pose->position.y - build.groundY});
        }
        // Each stretch of consecutive samples above the ground, cut into chunks a span long.
        std::size_t i = 0;
        while (i < points.size()) {
            if (points[i].height < kEmbankmentFrom) {
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end + 1 < points.size() && points[end + 1].height >= kEmbankmentFrom) {
                ++end;
            }
            const std::size_t first = i > 0 ? i - 1 : i; // start at the last sample on the ground
            // Includes the first sample back near the ground, or stops at the run's last point if
            // the track ends raised. With samples 3 to 10 raised, the stretch is 2 to 11 and the
            // search resumes at 11.
            const std::size_t last = std::min(end + 1, points.size() - 1);
            i = end + 1;
            // The span must be no shorter than the sample step: a result of zero would keep the
            // chunk loop from advancing.
            const int step = static_cast<int>(kBridgeSpan / kSampleStep);
            GameObject* bridge = nullptr;
            const RunPoint* highest = &points[first];
            for (std::size_t a = first; a < last; a += static_cast<std::size_t>(step)) {
                const std::size_t b = std::min(a + static_cast<std::size_t>(step), last);
                const RunPoint& from = points[a];
                const RunPoint& to = points[b];
                // Both ends must be high enough for a bridge, so a chunk that climbs from the
                // ground to bridge height is still an embankment.
                if (std::min(from.height, to.height) >= kBridgeFrom) {
                    // Made at the first high chunk, so a stretch of embankments alone uses up no
                    // bridge number. The count runs on across runs, which keeps the names
                    // distinct.
                    if (!bridge) {
                        bridge = &LevelBuild::Child(build.root, "Bridge" + std::to_string(++bridges));
                    }
                    // Also true when the next chunk's far end is too low: that chunk will be an
                    // embankment and place no pier, so this one must close the bridge.
                    const bool lastChunk = b == last || points[std::min(b + step, last)].height < kBridgeFrom;
                    if (build.level.theme == LevelTheme::City) {
                        DressViaductChunk(build, *bridge, from, to, lastChunk);
                    } else {
                        DressBridgeChunk(build, *bridge, from, to, lastChunk);
                    }
                } else {
                    DressEmbankmentChunk(build, bridge ? *bridge : build.root, from, to);
                }
                if (to.height > highest->height) {
                    highest = &to;
                }
            }
            // A river under a long bridge's highest point, running across it.
            if (bridge && points[last].s - points[first].s > 150.0f) {
                // The length tested above covers the whole stretch, embankments included, and the
                // highest point is picked among chunk ends, not every sample.
                const TrackPlacer::Pose& pose = highest->pose;
                Vector3 across = pose.right();
                across.y = 0;
                across = glm::normalize(across);
                GameObject& river =
                    ModelParts::Add(*bridge, "River", Vector3(0.0f),
                                    build.look.meshes->Get("River", Mesh::Kind::Plane, {kRiverWidth, 0, kRiverLength}),
                                    build.look.palette->water);
                // Raised 5 cm so that the water does not lie in the same plane as the ground.
                const Vector3 centre(pose.position.x, build.groundY + 0.05f, pose.position.z);
                LevelBuild::PlaceAt(river, centre, LookRotation(across, kVectorUp));
                // The footprint is the river's centre line, half its length to either side of the
                // track, with half its width as the margin.
                rivers.push_back({centre - across * (kRiverLength * 0.5f), centre + across * (kRiverLength * 0.5f),
                                  kRiverWidth * 0.5f});
            }
        }
    }
    return rivers;
}

} // namespace cr
