#pragma once
#include "platform/core/Math.h"

#include <vector>

namespace cr {

struct LevelBuild;

// Where the track leaves the ground: an embankment under it where it is a little above the
// ground plane, and a bridge ("Bridge1" … under the level's root: deck, girders, piers down to
// the ground) where it is higher, with a river ("River") under the middle of a long one. The
// levels do not list bridges: a bridge is wherever the track's gradients lift it above the ground.
// In the city the bridges are viaducts: a deep brick deck with concrete parapets on broad brick
// piers (named as a bridge's deck and piers, with "ViaductParapet" in place of the girders).
class BridgeDressing {
public:
    // A stretch of elevated track, world metres, for the scenery to keep clear of.
    struct Footprint {
        Vector3 start{0.0f};
        Vector3 end{0.0f};
        float halfWidth = 0.0f;
    };

    // Dresses every elevated stretch of the level's runs; returns the footprints of the rivers
    // laid under bridges.
    static std::vector<Footprint> Dress(LevelBuild& build);
};

} // namespace cr
