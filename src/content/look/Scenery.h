#pragma once
#include "content/level/LevelDefinition.h"
#include "content/look/SceneLook.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <vector>

namespace cr {

class GameObject;

// The lineside scenery of a level, placed from the level's seed under its root object "Scenery":
// desert dunes ("Dune"), rocks ("Rock"), cacti ("Cactus"), dry bushes ("Bush") and mesas on the
// horizon ("Mesa"); snow drifts ("Drift"), rocks, pines ("Pine") and snowy mountains far away
// ("Mountain"); in both, telegraph poles along the line ("TelegraphPole") and patches of other
// ground ("GroundPatch"); in the city, its streets, buildings and overhead line (CityScenery);
// the night island and the countryside have scenery of their own (NightIslandScenery,
// CountrysideScenery). Each item is one object (its world position is where it stands) with its
// parts as children; none has a collider.
//
// Items are denser near the track and sparse far from it (the level's scenery density is items
// per 100 m of track on each side, near it); small ones sit on the culled trackside detail layer,
// big ones and landmarks on the default layer. No item comes within kClearance of a keep-out
// line (track chords, platforms, roads, rivers, camera sight lines), counting its own footprint.
//
// The placement draws from a generator of its own (SceneryRandom), never the game's shared one,
// so the same level always looks the same and dressing it leaves the game's draws unchanged.
class Scenery {
public:
    static constexpr float kClearance = 8.0f; // metres between a keep-out line and any item's footprint

    // A line in the world that scenery stays clear of: within `radius` + kClearance of the
    // segment start … end, measured on the ground (x, z).
    struct KeepOut {
        // What the line is, for scenery that lines up with it (the city's streets carry on from
        // the crossings' roads, its buildings grow taller near the platforms).
        enum class Kind { Track, Platform, Road, River, View };

        Vector3 start{0.0f};
        Vector3 end{0.0f};
        float radius = 0.0f;
        Kind kind = Kind::Track;
    };

    // The seed of a level's scatter: its scenery seed, or when it has none a hash of its number.
    static std::uint64_t SeedOf(const LevelDefinition& level);

    // The plan distance from `point` to the segment of `keepOut`, less its radius.
    static float DistanceTo(const KeepOut& keepOut, const Vector3& point);

    // Walks each of `track`'s lines every `spacing` metres (the first half a spacing in),
    // calling `place(point on the line, unit vector out to the side, unit vector along the line)`
    // for the left side, then the right.
    template <typename Place>
    static void AlongTrack(const std::vector<KeepOut>& track, float spacing, Place&& place) {
        for (const KeepOut& line : track) {
            Vector3 along = line.end - line.start;
            along.y = 0;
            const float length = glm::length(along);
            if (length < 1e-3f) {
                continue;
            }
            const Vector3 forward = along / length;
            const Vector3 right(forward.z, 0, -forward.x);
            for (float s = spacing * 0.5f; s < length; s += spacing) {
                for (const float side : {-1.0f, 1.0f}) {
                    place(line.start + forward * s, right * side, forward);
                }
            }
        }
    }

    // Builds "Scenery" under `root` for `level`'s `track` (the lines the items gather along) on
    // the ground at height `groundY`, keeping clear of `keepOut`. `villages` are the places a
    // theme may gather buildings around (the stations and level crossings).
    static GameObject& Build(GameObject& root, const LevelDefinition& level, const SceneLook::Kit& look,
                             const std::vector<KeepOut>& track, const std::vector<KeepOut>& keepOut, float groundY,
                             const std::vector<Vector3>& villages = {});
};

} // namespace cr
