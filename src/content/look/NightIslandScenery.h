#pragma once
#include "content/look/Scenery.h"

namespace cr {

// The night island's scenery under the level's "Scenery", placed from the level's seed:
//
// - the island: the land the track runs on ends kIslandMargin beyond the track's box, where a
//   sand beach ("Beach", with "ShoreDune" mounds that break its line) meets the sea ("Sea",
//   out to the horizon); a few wooden jetties ("Jetty") reach out from the beach, a moored boat
//   ("Boat") with a lit mast lamp beside each, and dark islands ("FarIsland") lie out at sea;
// - the village: whitewashed and painted houses ("House") in rows facing the line, their windows
//   lit or dark, a lamp over some doors, among palms ("Palm") and bushes ("Bush");
// - the sky: "NightSky", kept on the camera (SkyDome), holding the stars ("Star", small glowing
//   quads) and the moon ("Moon", a glowing disc where the scene's moonlight comes from), drawn
//   out of the fog.
//
// Every part shares the scene's meshes and the palette's materials (and its extras): the houses,
// palms and stars batch with the shapes of their kind. Small items keep clear of the keep-out
// lines as Scenery's do.
class NightIslandScenery {
public:
    static constexpr float kIslandMargin = 130.0f; // metres of land beyond the track's box
    static constexpr float kSkyDistance = 1150.0f; // metres from the eye to the stars (the moon a little nearer)
    static constexpr int kStarCount = 260;

    // Fills `scenery` (the level's "Scenery") for `level`: `track` are the lines the items gather
    // along, `clear` every line they keep clear of (the track's among them), `groundY` the ground.
    static void Build(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                      const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& clear,
                      float groundY);
};

} // namespace cr
