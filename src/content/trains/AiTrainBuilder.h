#pragma once
#include "content/look/SceneLook.h"
#include "content/look/VehicleModels.h"

#include <cstdint>
#include <string>

class Train_ai;

namespace cr {

class GameObject;
class RailPiece;
class Scene;

// Makes a rolling AI train: an AI train model (VehicleModels::BuildAiTrain) put on a rail consist
// of its own, so that it rolls on the rail solver as the player's train does.
//
//   <order name>              tagged "Obstacle"; RailConsist, Train_ai (disabled), TrainWheels
//     "Engine", "Car1" …      Rigidbody (the car body, its mass as below), the model's
//                             "Obstacle" tag and BoxCollider
//       "FrontBogie", "RearBogie"
//         "Wheel0" …          Rigidbody: a wheelset, attached to the consist at its axle
//         "WheelModel0" …     the visible wheelset beside it, rolled by TrainWheels
//
// Masses and wheels are the player's train's defaults (RailHandling): engine 20 t, each wagon
// or coach 12 t, each wheelset 1 t of radius 0.45 m turning at most 50 rad/s (22.5 m/s), car
// bodies with drag 0.02/s.
//
// Every wheel is driven: the level gives the torque per wheel, so a longer train pulls with as
// many more wheels as it carries more weight and starts off about as briskly as a short one.
//
// The train stands with its front `alongPiece` metres from the piece's start, facing the piece's
// end, its cars behind; a track too short behind it is logged by the physics. It stays there
// until its Train_ai is enabled (its curve zone), then turns every wheel with `torque` N·m.
class AiTrainBuilder {
public:
    struct Order {
        std::string name;                                                // the root object's name
        VehicleModels::TrainKind look = VehicleModels::TrainKind::Goods; // the model
        int wagons = 0;                                                  // cars behind the engine
        std::int32_t torque = 0;                                         // N·m on each wheel once released
        std::uint32_t seed = 0;                                          // the model's colour draws
    };

    // Builds the train in `scene` (under `parent` when given) and sets it down on `piece`.
    static Train_ai& Build(Scene& scene, GameObject* parent, const Order& order, const SceneLook::Kit& look,
                           RailPiece& piece, float alongPiece);
};

} // namespace cr
