/*
 * Builds the set of materials one scene draws with, and answers which of them a train wears and
 * whether a given material belongs to the set. ForTheme first takes one branch of surface and
 * scenery colours by theme, then makes the parts common to all themes, then applies the city's and
 * the night island's changes to those parts, and last adds the liveries in table order. The late
 * changes replace or edit common parts, so they must follow them. Livery then picks by train ID
 * from that list, and Holds compares addresses over the named materials and the liveries alike.
 */
#include "content/look/Palette.h"

#include "state/TrainTemplate.h"

#include <string>

namespace cr {
namespace {

// Two calls with the same arguments still give two separate objects, which is what keeps one
// palette's materials apart from another's. The strings are taken by value and moved in; a caller
// that names no texture leaves mainTexture empty.
std::shared_ptr<Material> Make(std::string name, const Color& color, std::string texture = {}) {
    auto material = std::make_shared<Material>();
    material->name = std::move(name);
    material->color = color;
    material->mainTexture = std::move(texture);
    return material;
}

// A lamp glows in its own colour whatever the light: emissive, and its main colour the same.
std::shared_ptr<Material> MakeLamp(std::string name, const Color& color) {
    auto material = Make(std::move(name), color);
    material->emissive = true;
    material->emissionColor = color;
    return material;
}

// The table of these rows is sized by Palette::kLiveryCount, which Livery also divides by, so the
// count and the rows must change together. An extra row would not compile, while a missing one
// would be filled with a null name, which cannot be turned into the std::string that Make takes.
struct LiveryColour {
    const char* name;
    Color color;
};

// Ten liveries, dealt out by train ID so that neighbouring trains of the selection differ.
constexpr LiveryColour kLiveries[Palette::kLiveryCount] = {
    {"Livery Crimson", {0.62f, 0.08f, 0.09f, 1}}, {"Livery Ocean", {0.07f, 0.28f, 0.58f, 1}},
    {"Livery Forest", {0.10f, 0.38f, 0.18f, 1}},  {"Livery Amber", {0.90f, 0.58f, 0.10f, 1}},
    {"Livery Silver", {0.70f, 0.72f, 0.75f, 1}},  {"Livery Plum", {0.40f, 0.16f, 0.42f, 1}},
    {"Livery Teal", {0.05f, 0.50f, 0.52f, 1}},    {"Livery Coal", {0.14f, 0.14f, 0.15f, 1}},
    {"Livery Cream", {0.92f, 0.87f, 0.72f, 1}},   {"Livery Tangerine", {0.93f, 0.38f, 0.10f, 1}},
};

} // namespace

// The palette is filled through a non-const pointer and handed back as const. Callers cannot point
// a member at another material, yet the Material behind each pointer can still be changed, and
// everything that shares it sees the change.
std::shared_ptr<const Palette> Palette::ForTheme(LevelTheme theme) {
    // The constructor is private, so the object comes from a plain new inside this member;
    // std::make_shared could not reach it.
    std::shared_ptr<Palette> palette(new Palette(theme));
    // Each branch of this chain sets the same eleven members, ground to snowCap. A new theme has
    // to set all of them too, as one left out would stay null.
    if (theme == LevelTheme::Snow) {
        palette->ground = Make("Snow", {0.93f, 0.95f, 0.98f, 1}, "SnowDrift");
        palette->rock = Make("Blue-grey rock", {0.46f, 0.52f, 0.60f, 1}, "Rock");
        palette->wood = Make("Dark pine", {0.24f, 0.17f, 0.11f, 1}, "WoodGrain");
        palette->ballast = Make("Frosted ballast", {0.66f, 0.68f, 0.72f, 1}, "Ballast");
        palette->sleepers = Make("Frosted sleepers", {0.80f, 0.82f, 0.86f, 1}, "Sleepers");
        palette->water = Make("Icy river", {0.52f, 0.66f, 0.76f, 1});
        palette->dune = Make("Snow drift", {0.97f, 0.98f, 1.0f, 1}, "SnowDrift");
        palette->foliage = Make("Pine needles", {0.12f, 0.30f, 0.20f, 1});
        palette->trunk = Make("Pine bark", {0.30f, 0.20f, 0.13f, 1}, "WoodGrain");
        palette->farRock = Make("Mountain rock", {0.42f, 0.47f, 0.56f, 1}, "Rock");
        palette->snowCap = Make("Snow cap", {0.96f, 0.97f, 1.0f, 1});
    } else if (theme == LevelTheme::City) {
        palette->ground = Make("City ground", {0.54f, 0.52f, 0.48f, 1}, "Asphalt");
        palette->rock = Make("Concrete", {0.66f, 0.65f, 0.62f, 1}, "Paving");
        palette->wood = Make("Painted wood", {0.36f, 0.30f, 0.24f, 1}, "WoodGrain");
        palette->ballast = Make("Grimy ballast", {0.50f, 0.48f, 0.46f, 1}, "Ballast");
        palette->sleepers = Make("Concrete sleepers", {0.78f, 0.77f, 0.74f, 1}, "Sleepers");
        palette->water = Make("Canal water", {0.22f, 0.34f, 0.38f, 1});
        // Members named after desert and snow scenery carry other surfaces here: dune is a wall,
        // farRock shows the office facade's picture and snowCap is roofing. Code shared between
        // themes should go by the role a member plays, not by its name.
        palette->dune = Make("Retaining wall", {0.56f, 0.36f, 0.28f, 1}, "Rock");
        palette->foliage = Make("Street tree leaves", {0.22f, 0.42f, 0.20f, 1});
        palette->trunk = Make("Street tree bark", {0.30f, 0.24f, 0.18f, 1}, "WoodGrain");
        palette->farRock = Make("Distant blocks", {0.62f, 0.64f, 0.68f, 1}, "FacadeOffice");
        palette->snowCap = Make("Roof felt", {0.30f, 0.30f, 0.32f, 1});
        // Only this branch fills the three facades. In the other themes they stay null, so a user
        // must know the theme or test the pointer first.
        palette->brickFacade = Make("Brick facade", {0.66f, 0.36f, 0.26f, 1}, "FacadeBrick");
        palette->officeFacade = Make("Office facade", {0.80f, 0.78f, 0.72f, 1}, "FacadeOffice");
        palette->glassFacade = Make("Glass facade", {0.52f, 0.66f, 0.78f, 1}, "FacadeGlass");
        // The list holds the members' addresses, so no shared_ptr is copied. The const covers the
        // pointer and not the Material, so the flag can still be set, but the three facades must
        // have been made before this loop dereferences them.
        for (const std::shared_ptr<Material>* facade :
             {&palette->brickFacade, &palette->officeFacade, &palette->glassFacade}) {
            // The blocks stand back from the line, where their shadows would fall on nothing the
            // player watches, and drawing their big faces into the shadow map cost a sixth of a
            // city frame.
            (*facade)->castsShadows = false;
        }
    } else if (theme == LevelTheme::Countryside) {
        // Green country by day: meadow grass, grey field stone, oak, a clear blue river between
        // grassy banks (embankments are the bank grass), blue-green hills on the horizon.
        palette->ground = Make("Meadow grass", {0.31f, 0.49f, 0.21f, 1}, "MeadowGrass");
        palette->rock = Make("Field stone", {0.58f, 0.58f, 0.55f, 1}, "Rock");
        palette->wood = Make("Weathered oak", {0.46f, 0.34f, 0.22f, 1}, "WoodGrain");
        palette->ballast = Make("Grey ballast", {0.56f, 0.55f, 0.53f, 1}, "Ballast");
        palette->sleepers = Make("Oiled sleepers", {0.78f, 0.76f, 0.72f, 1}, "Sleepers");
        palette->water = Make("Meadow river", {0.20f, 0.44f, 0.66f, 1});
        // The same picture as the ground in a darker green (0.44 against 0.49), so banks stand out
        // from the meadow while matching its grain.
        palette->dune = Make("Bank grass", {0.27f, 0.44f, 0.18f, 1}, "MeadowGrass");
        palette->foliage = Make("Oak leaves", {0.20f, 0.42f, 0.16f, 1});
        palette->trunk = Make("Oak bark", {0.36f, 0.26f, 0.17f, 1}, "WoodGrain");
        palette->farRock = Make("Distant hills", {0.34f, 0.50f, 0.36f, 1});
        // The snowCap slot holds hay here; nothing in this theme is given a snow colour.
        palette->snowCap = Make("Hay", {0.88f, 0.76f, 0.42f, 1});
    } else if (theme == LevelTheme::NightIsland) {
        // A green island: its colours by day, which the moon and the lamps show dimly.
        palette->ground = Make("Island grass", {0.24f, 0.42f, 0.20f, 1}, "SnowDrift");
        palette->rock = Make("Dark basalt", {0.30f, 0.30f, 0.32f, 1}, "Rock");
        palette->wood = Make("Tarred wood", {0.36f, 0.26f, 0.18f, 1}, "WoodGrain");
        palette->ballast = Make("Island ballast", {0.62f, 0.60f, 0.58f, 1}, "Ballast");
        palette->sleepers = Make("Island sleepers", {0.82f, 0.78f, 0.72f, 1}, "Sleepers");
        palette->water = Make("Night water", {0.05f, 0.12f, 0.20f, 1});
        palette->dune = Make("Shore sand", {0.80f, 0.74f, 0.58f, 1}, "SandRipples");
        palette->foliage = Make("Palm green", {0.14f, 0.40f, 0.18f, 1});
        palette->trunk = Make("Palm bark", {0.42f, 0.32f, 0.22f, 1}, "WoodGrain");
        palette->farRock = Make("Island hill", {0.12f, 0.20f, 0.14f, 1}, "Rock");
        palette->snowCap = Make("Whitewash", {0.90f, 0.90f, 0.86f, 1});
    } else {
        // The last branch is also the fallback: a theme with no branch of its own gets these sand
        // colours rather than null members.
        palette->ground = Make("Warm sand", {0.80f, 0.63f, 0.42f, 1}, "SandRipples");
        palette->rock = Make("Ochre rock", {0.72f, 0.45f, 0.22f, 1}, "Rock");
        palette->wood = Make("Sun-bleached wood", {0.78f, 0.71f, 0.60f, 1}, "WoodGrain");
        palette->ballast = Make("Dusty ballast", {0.58f, 0.54f, 0.50f, 1}, "Ballast");
        palette->sleepers = Make("Dusty sleepers", {0.86f, 0.80f, 0.72f, 1}, "Sleepers");
        palette->water = Make("Canyon river", {0.20f, 0.48f, 0.52f, 1});
        palette->dune = Make("Dune sand", {0.86f, 0.66f, 0.42f, 1}, "SandRipples");
        palette->foliage = Make("Cactus green", {0.30f, 0.50f, 0.24f, 1});
        palette->trunk = Make("Dry wood", {0.50f, 0.38f, 0.25f, 1}, "WoodGrain");
        palette->farRock = Make("Mesa rock", {0.78f, 0.47f, 0.30f, 1}, "Rock");
        palette->snowCap = Make("Pale sand cap", {0.93f, 0.80f, 0.60f, 1});
    }
    // From here on the parts are made whichever branch ran. A theme's change to one of them
    // belongs below this block, because an earlier assignment would be overwritten here.
    palette->railSteel = Make("Rail steel", {0.55f, 0.55f, 0.58f, 1});
    palette->concrete = Make("Platform concrete", {0.68f, 0.67f, 0.64f, 1}, "Paving");
    palette->asphalt = Make("Road asphalt", {0.22f, 0.22f, 0.24f, 1}, "Asphalt");
    // The gate arm and the buffer look alike but are two materials, so recolouring one leaves the
    // other as it was.
    palette->gateArm = Make("Gate arm", {1, 1, 1, 1}, "RedWhiteStripes");
    palette->buffer = Make("Buffer stop", {1, 1, 1, 1}, "RedWhiteStripes");
    palette->signalPost = Make("Signal paint", {0.18f, 0.19f, 0.20f, 1});
    palette->lampRed = MakeLamp("Signal lamp red", {1.0f, 0.12f, 0.08f, 1});
    palette->lampGreen = MakeLamp("Signal lamp green", {0.15f, 1.0f, 0.35f, 1});
    palette->lampWarm = MakeLamp("Station lamp", {1.0f, 0.92f, 0.70f, 1});
    // Made with Make and not MakeLamp, so it gets no emission and stays dark beside the glowing
    // lamps.
    palette->lampOff = Make("Lamp hood", {0.06f, 0.06f, 0.07f, 1});
    palette->platformEdge = Make("Platform edge line", {0.95f, 0.80f, 0.12f, 1});
    palette->canopy = Make("Canopy roof", {0.32f, 0.42f, 0.46f, 1});
    palette->boardBlue = Make("Name board", {0.10f, 0.22f, 0.48f, 1});
    palette->boardWhite = Make("White paint", {0.94f, 0.94f, 0.92f, 1});
    palette->girder = Make("Girder paint", {0.36f, 0.24f, 0.20f, 1});
    palette->pier = Make("Pier stone", {0.62f, 0.58f, 0.52f, 1}, "Rock");
    palette->wheelSteel = Make("Wheel steel", {0.30f, 0.30f, 0.32f, 1});
    palette->trainTrim = Make("Train trim", {0.20f, 0.21f, 0.23f, 1});
    palette->headLamp = MakeLamp("Head lamp", {1.0f, 0.95f, 0.80f, 1});
    // This replaces the pier made a few lines up, which is freed here since nothing else holds it
    // yet.
    if (theme == LevelTheme::City) {
        // Viaducts of brick rather than stone.
        palette->pier = Make("Viaduct brick", {0.58f, 0.33f, 0.25f, 1}, "Rock");
    }
    // The concrete is edited in place rather than replaced, so its colour and paving picture stay.
    // The change cannot reach another theme's platforms, because each palette makes its own
    // concrete.
    if (theme == LevelTheme::NightIsland) {
        // The platforms under their lamps: a faint warm glow of their own, so that the whole
        // platform reads as lit beyond the reach of its two lamps' light.
        palette->concrete->emissive = true;
        // About a tenth of the station lamp's emission (0.10 against 1.0 in red), with less blue
        // than red to keep it warm.
        palette->concrete->emissionColor = {0.10f, 0.09f, 0.065f, 1};
    }
    // The table's order becomes the index that Livery uses, so moving a row changes which trains
    // wear that colour.
    for (const LiveryColour& livery : kLiveries) {
        palette->liveries_.push_back(Make(livery.name, livery.color, "CarPanels"));
    }
    return palette;
}

// The reference points into this palette's own list, so it is valid only while the palette lives;
// a caller that outlasts it should copy the shared_ptr.
const std::shared_ptr<Material>& Palette::Livery(const TrainTemplate& train) const {
    // IDs count from 1, so ID 1 takes entry 0. Zero and negative IDs also take entry 0, which
    // keeps the remainder below from going negative.
    const int id = train.id > 0 ? train.id - 1 : 0;
    // Past the last livery the colours repeat: ID 10 gives entry 9, and ID 11 gives 10 % 10 = 0,
    // the first again.
    return liveries_[static_cast<std::size_t>(id % kLiveryCount)];
}

// The test is by address, so a copy of one of these materials is not held, even with equal fields.
bool Palette::Holds(const Material* material) const {
    // Null is turned away first, since outside the city the unset facades would otherwise match
    // it.
    if (!material) {
        return false;
    }
    // This list is kept by hand: a material member added to the class must be added here too, or
    // Holds will deny it.
    for (const std::shared_ptr<Material>* own :
         {&ground,   &rock,       &wood,      &ballast,      &sleepers, &water,     &dune,       &foliage,
          &trunk,    &farRock,    &snowCap,   &railSteel,    &concrete, &asphalt,   &gateArm,    &buffer,
          &signalPost, &lampRed,  &lampGreen, &lampWarm,     &lampOff,  &platformEdge, &canopy,  &boardBlue,
          &boardWhite, &girder,   &pier,      &wheelSteel,   &trainTrim, &headLamp,
          &brickFacade, &officeFacade, &glassFacade}) {
        if (own->get() == material) {
            return true;
        }
    }
    for (const std::shared_ptr<Material>& livery : liveries_) {
        if (livery.get() == material) {
            return true;
        }
    }
    return false;
}

} // namespace cr
