#pragma once
#include "platform/physics/RailSegment.h"

#include <string>
#include <vector>

namespace cr {

class GameObject;

// Builds a run of track: one child object of `parent` per segment, each carrying a RailPiece and
// (unless told otherwise) a MeshCollider of the track bed, placed end to end from the parent's
// origin heading its +Z. The pieces join exactly (the next one starts where the last one ended,
// with its heading). Returns the piece objects in order; none for an invalid segment (logged,
// naming it).
class RailRunBuilder {
public:
    struct Options {
        std::string namePrefix = "Piece"; // objects are named prefix + index: "Piece0", "Piece1", …
        bool colliders = true;            // a track-bed collider on each piece (how junctions switch)
        float bedWidth = 3;               // metres
        float bedSampleSpacing = 2;       // metres between cross-sections of a curved bed
    };

    static std::vector<GameObject*> Build(GameObject& parent, const std::vector<RailSegment>& segments,
                                          const Options& options);
    static std::vector<GameObject*> Build(GameObject& parent, const std::vector<RailSegment>& segments) {
        return Build(parent, segments, Options{});
    }
};

} // namespace cr
