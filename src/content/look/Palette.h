#pragma once
#include "content/level/LevelEnums.h"
#include "platform/render/Material.h"

#include <cstdint>
#include <memory>
#include <vector>

struct TrainTemplate;

namespace cr {

// The shared materials of one gameplay scene build: the theme's own surfaces, the parts every
// level has (rails, platforms, crossings, signals) and the trains' liveries. Every renderer of a
// kind points at the one material here, so the renderer can batch them and a change to one shows
// on all; a component that needs its own copy asks its renderer for one
// (MeshRenderer::material()).
//
// Textures are named, not loaded: the windowed renderer makes each picture in code from its name.
class Palette {
public:
    // How many liveries the trains share out by their ID.
    static constexpr int kLiveryCount = 10;

    // A fresh palette for `theme`: materials of its own, shared with no other palette.
    static std::shared_ptr<const Palette> ForTheme(LevelTheme theme);

    LevelTheme theme() const { return theme_; }

    // The theme's surfaces (desert / snow).
    std::shared_ptr<Material> ground;  // warm sand / white snow
    std::shared_ptr<Material> rock;    // ochre rock / blue-grey rock: boulders, cliffs
    std::shared_ptr<Material> wood;    // sun-bleached wood / dark pine: benches, lever boxes
    std::shared_ptr<Material> ballast; // the track bed's gravel, tinted by the theme's dust
    std::shared_ptr<Material> sleepers; // a sleeper strip: ties over gravel, painted along it
    std::shared_ptr<Material> water;    // the river under a bridge: green-blue / icy grey-blue

    // The theme's scenery (desert: dunes, cacti, mesas; snow: pines, drifts, mountains).
    std::shared_ptr<Material> dune;      // a dune's sand, a little warmer than the ground / a drift
    std::shared_ptr<Material> foliage;   // cactus green / pine needles
    std::shared_ptr<Material> trunk;     // dry wood / pine bark
    std::shared_ptr<Material> farRock;   // mesas / mountains on the horizon
    std::shared_ptr<Material> snowCap;   // snow on mountain tops and pine branches (snow only); flat roofs (city)

    // The city's building fronts, each showing its storeys' windows (city only; null elsewhere).
    std::shared_ptr<Material> brickFacade;  // brick blocks of flats
    std::shared_ptr<Material> officeFacade; // concrete office blocks
    std::shared_ptr<Material> glassFacade;  // glass towers

    // The common parts, alike in every theme.
    std::shared_ptr<Material> railSteel;  // rails
    std::shared_ptr<Material> concrete;   // station platforms
    std::shared_ptr<Material> asphalt;    // roads over level crossings
    std::shared_ptr<Material> gateArm;    // crossing gate arms: red and white stripes
    std::shared_ptr<Material> buffer;     // buffer stops at the road blockers: red and white
    std::shared_ptr<Material> signalPost; // signal posts, arms and gate posts: dark grey paint
    std::shared_ptr<Material> lampRed;    // a signal's red lamp, glowing
    std::shared_ptr<Material> lampGreen;  // a signal's green lamp, glowing
    std::shared_ptr<Material> lampWarm;   // station lamps, glowing warm white
    std::shared_ptr<Material> lampOff;    // a lamp's black hood, and a crossing light when dark
    std::shared_ptr<Material> platformEdge; // the yellow safety line along a platform's edge
    std::shared_ptr<Material> canopy;     // station canopy roofs
    std::shared_ptr<Material> boardBlue;  // station name boards
    std::shared_ptr<Material> boardWhite; // the panels of name boards, road markings, crossbucks
    std::shared_ptr<Material> girder;     // bridge girders and the point rails' chairs: painted steel
    std::shared_ptr<Material> pier;       // bridge piers and decks: stone-coloured concrete

    // Train parts, alike on every train.
    std::shared_ptr<Material> wheelSteel; // wheelsets
    std::shared_ptr<Material> trainTrim;  // door leaves, roof gear, chimneys
    std::shared_ptr<Material> headLamp;   // head-light lenses, glowing warm white

    // The livery of `train`'s car bodies: one of kLiveryCount, chosen by its ID.
    const std::shared_ptr<Material>& Livery(const TrainTemplate& train) const;
    const std::vector<std::shared_ptr<Material>>& liveries() const { return liveries_; }

    // Whether `material` is one of this palette's own (not merely equal to one).
    bool Holds(const Material* material) const;

private:
    explicit Palette(LevelTheme theme) : theme_(theme) {}

    LevelTheme theme_;
    std::vector<std::shared_ptr<Material>> liveries_;
};

} // namespace cr
