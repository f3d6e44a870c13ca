#pragma once
#include "content/level/LevelDefinition.h"
#include "content/look/SceneLook.h"
#include "content/look/Scenery.h"

#include <vector>

namespace cr {

class GameObject;

// The city's lineside, under the level's "Scenery" (Scenery::Build hands a city level here):
//
// - streets ("Street"): asphalt with a pavement on each side, beside the line at kStreetOffset
//   from it, side streets ("SideStreet") running away from it every kSideStreetSpacing, and
//   pavements ("Pavement") along the crossings' roads, which carry on as streets;
// - buildings ("Building"): stacks of three-storey sections of brick flats, concrete offices or
//   glass towers with a flat roof, in rows behind the streets, taller and closer together near
//   the stations, and towers on the skyline ("Tower");
// - street lamps ("StreetLamp") along the streets' pavements;
// - the overhead line for electric trains: masts ("CatenaryMast") beside the track every
//   kMastSpacing with an arm over it, and the contact wire ("ContactWire") kWireHeight over the
//   rails, one thin piece per track chord.
//
// Nothing stands on the track, a platform, a road, a river or a camera's sight line (the
// keep-out lines, with Scenery::kClearance for buildings), and no building stands on a street.
// Every shape and material comes from the scene's kit, so the renderer draws each kind of part
// as one instanced batch; none has a collider. The same level always looks the same: the
// placement draws from the level's own scenery seed.
class CityScenery {
public:
    static constexpr float kStreetOffset = 18.0f;       // metres from a track's centre line to the street's middle
    static constexpr float kStreetWidth = 7.0f;         // metres of asphalt
    static constexpr float kPavementWidth = 3.0f;       // metres, on each side of a street
    static constexpr float kSideStreetSpacing = 130.0f; // metres of track between side streets
    static constexpr float kSectionHeight = 10.5f;      // metres: a building section's three storeys
    static constexpr float kMastSpacing = 50.0f;        // metres along the track between catenary masts
    static constexpr float kMastOffset = 3.2f;          // metres from the track's centre line to a mast
    static constexpr float kWireHeight = 5.6f;          // metres of the contact wire over the rail top

    static void Build(GameObject& scenery, const LevelDefinition& level, const SceneLook::Kit& look,
                      const std::vector<Scenery::KeepOut>& track, const std::vector<Scenery::KeepOut>& keepOut,
                      float groundY);
};

} // namespace cr
