#pragma once
#include "content/look/SceneLook.h"
#include "platform/core/Math.h"

#include <cstdint>
#include <string>

namespace cr {

class GameObject;
class Scene;

// The traffic's vehicles, built in code from their measures: road vehicles for the crossings and
// AI trains for the other tracks. Nothing here moves them; the traffic movers place and drive
// the root objects.
//
// Every vehicle is one root object tagged "Obstacle" with its parts as children. Each body that
// can be hit carries a solid BoxCollider (no Rigidbody: the physics treats it as a fixed
// obstacle, and the crash rule reads the tag on the collider's own object, so every car of a
// train is tagged too). Parts draw the kit's shared meshes with the palette's materials (the
// liveries paint the bodies) or the extras made once per palette, so vehicles of a kind batch.
//
// Vehicle space: origin on the road (or the rails) under the vehicle's middle, front +Z, up +Y,
// metres. The wheels stand on y = 0. A wheel is an object "WheelModel<n>" at its hub whose
// child draws the tyre turned onto the axle: roll it about its local X to turn the wheel.
// The colour variant comes from the seed (the scenery's PCG32 draws, not the game's shared
// Random), so the same seed gives the same vehicle on every platform.
class VehicleModels {
public:
    enum class RoadKind { Car, Pickup, Bus, Lorry };
    enum class TrainKind { Goods, Passenger };

    // The body's outer measures (width across, height from the road, length along), metres:
    //   Car 1.8 × 1.5 × 4.3, Pickup 1.95 × 1.85 × 5.4, Bus 2.5 × 3.2 × 12, Lorry 2.5 × 3.8 × 10.
    static Vector3 SizeOf(RoadKind kind);

    // Builds the road vehicle `kind` as a root object in `scene` named "Car", "Pickup", "Bus" or
    // "Lorry": the collider covers the body from 0.1 m above the road to its roof, its whole
    // width and length; the wheels are "WheelModel0" … (two per axle, front axle first).
    static GameObject& BuildRoadVehicle(Scene& scene, RoadKind kind, const SceneLook::Kit& look, std::uint32_t seed);

    // Length of one car of an AI train between couplings, metres: the engine 15, a goods wagon
    // 12, a coach 20. Defined here so that the level checker, which needs only the lengths,
    // does not link the vehicle builders.
    static constexpr float CarLengthOf(TrainKind kind, bool engine) {
        if (engine) {
            return 15;
        }
        return kind == TrainKind::Goods ? 12.0f : 20.0f;
    }

    // Builds an AI train as a root object in `scene` ("AiGoodsTrain" or "AiPassengerTrain"): an
    // "Engine" (a diesel hood unit for goods, an electric for passengers) leading `cars` wagons
    // or coaches ("Car1" …), each car's middle at −(the lengths ahead + half its own) along Z.
    // Each car is 3 m wide and has a BoxCollider 3 × 3.6 m over 0.2 … 3.8 m above the rails,
    // its length less 0.6 m; two bogies each with two wheelsets ("WheelModel0", "WheelModel1").
    // Goods wagons are box vans, open wagons, tank wagons or container flats, chosen per wagon
    // from the seed; the engine's livery and the coaches' comes from the seed as well.
    // Names an AI train's cars after the train: "Engine" becomes `train` + "Engine", "Car1"
    // `train` + "Car1" and so on. A level's trains then have cars of their own names (the traffic
    // trace tells them apart), and no AI engine answers to the player's engine's name.
    static void NameCarsAfter(GameObject& root, const std::string& train);

    static GameObject& BuildAiTrain(Scene& scene, TrainKind kind, int cars, const SceneLook::Kit& look,
                                    std::uint32_t seed);
};

} // namespace cr
