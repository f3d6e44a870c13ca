#pragma once
#include "content/level/LevelDefinition.h"
#include "content/look/SceneLook.h"
#include "content/look/Scenery.h"
#include "platform/core/Math.h"

#include <vector>

namespace cr {

class GameObject;

// The lineside of the green countryside, placed under `scenery` (the level's "Scenery") from the
// level's seed, following the contract of Scenery: one object per item, standing where its
// world position is, with its parts as children and no collider, clear of every keep-out line.
//
// - "Field": a patchwork of crops (wheat, rapeseed, barley, pasture, ploughed earth) in rows
//   out from the line, each with hedgerows ("Hedge" parts) along its edges;
// - "Tree": deciduous trees, in clumps and in rows along the fields' near edges;
// - "House" and "Church": villages of small houses with pitched roofs and a church tower around
//   each village site (the stations and level crossings);
// - "Fence": post-and-rail fence sections along both sides of the line;
// - "Hill": low green hills on the horizon, and "Cloud": a few clouds in the sky.
//
// Shapes and materials are the scene's shared ones (its mesh set, palette and the palette's
// extra materials), so the renderer batches each kind of part into one instanced draw.
class CountrysideScenery {
public:
    static void Dress(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                      const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& keepOut,
                      const std::vector<Vector3>& villages, float groundY);
};

} // namespace cr
