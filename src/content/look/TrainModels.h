#pragma once
#include "content/look/SceneLook.h"
#include "state/TrainTemplate.h"

namespace cr {

class GameObject;

// The looks of a train's cars, built in code from the template: body style by power type, the
// livery, and the car's measures. Every part is a child object drawing one shared mesh (from the
// kit's mesh set) with one shared material (the kit's palette, or an extra material made once per
// palette); no part has a collider or any behaviour, so the models never change how a train drives.
//
// Car space: origin on the rails at the car's middle, front +Z, up +Y, metres. The bodies stand
// inside the car's collider (3 m wide, 0.2 … 3.8 m above the rails, the car's length less 0.6 m);
// roof gear such as a chimney or pantograph rises above it.
class TrainModels {
public:
    // Body width, and the height above the rails of the floor the bodies stand on, metres.
    static constexpr float kBodyWidth = 2.9f;
    static constexpr float kFloor = 1.2f;

    // Dresses the engine by the template's power:
    //   Steam: boiler, smokebox, "Chimney", steam dome, cab, coal bunker, running boards, buffers
    //          and a cow-catcher; a tank engine (body Standard) has "SideTank"s, an express engine
    //          "Splasher"s over its wheels, "SmokeDeflector"s and a "SandDome";
    //   Diesel: a hood with "RadiatorGrille"s and "ExhaustHousing", a cab and a short nose;
    //   Electric: a box body with sloped "CabEnd"s (body Express: a streamlined "Nose" in front
    //          and a cab end behind), windows, roof equipment and one "Pantograph" (two on engines
    //          with a top speed figure of 90 or more: "Pantograph", "RearPantograph");
    //   Solar: a sleek nose and a roof of "SolarPanel" tiles in a frame.
    // Each has a "Body" in the livery and a "Stripe" in the train's accent colour. Returns the top of a steam engine's
    // chimney, where its smoke leaves, or null for engines without one.
    static GameObject* DressEngine(GameObject& engine, const TrainTemplate& train, const SceneLook::Kit& look);

    // Dresses a carriage: "Body" in the livery with a "WindowBand", a rounded "Roof", end
    // "Gangway"s, the lower "DoorWell" the door leaves close over, and a livery "Stripe".
    static void DressCarriage(GameObject& carriage, const TrainTemplate& train, const SceneLook::Kit& look);

    // Dresses a bogie (origin on the rails at its middle): side frames over the wheels, or on a
    // steam engine the side rods coupling its wheels.
    static void DressBogie(GameObject& bogie, bool steamEngine, const TrainTemplate& train, const SceneLook::Kit& look);

    // Puts a "Spoke" bar across a drawn wheelset (axle along its local Y) so that its rolling shows.
    static void DressWheelset(GameObject& wheelset, const TrainTemplate& train, const SceneLook::Kit& look);

    // Puts a "DoorWindow" on a door leaf (a thin panel facing ±X); it moves with the leaf.
    static void DressDoorLeaf(GameObject& leaf, const SceneLook::Kit& look);

    // Puts a "HeadLampHousing" round a head-light's glowing lens (facing +Z).
    static void DressHeadLight(GameObject& headLight, const SceneLook::Kit& look);
};

} // namespace cr
