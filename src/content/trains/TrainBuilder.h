#pragma once
#include "platform/core/Math.h"
#include "state/TrainTemplate.h"

namespace cr {
class GameObject;
class World;
} // namespace cr

// Makes a player train from its template, under one root object placed at a given position and
// rotation:
//
//   <template name>            RailConsist, TrainMovementScript, TrainWheels
//     "Engine"                 Rigidbody, BoxCollider: the engine's body and collider
//       "Body", …              the body model by the template's power type (TrainModels), in its
//                              livery: a steam engine's "Boiler" and "Chimney" (whose top smokes,
//                              ChimneySmoke), a diesel's "RadiatorGrille"s and "ExhaustHousing",
//                              an electric's "Pantograph", a solar engine's "SolarPanel"s
//       "FrontBogie", "RearBogie"   their frames or side rods drawn on them
//         "Wheel0", "Wheel1"   Rigidbody, TrainWheelsScript: the driven wheels
//         "WheelModel0", "WheelModel1"   the visible wheels, rolled by TrainWheels, each
//           "Wheelset"         drawing its wheelset, turned onto the axle, with a "Spoke" across
//       "HeadLightLeft", "HeadLightRight"   a glowing lens in its housing and a spot Light each
//       "DriverView", "TrainFullView", "StationViewLeft", "StationViewRight"   the camera's views
//                              of the train (TrainViewAnchors), made once every car is built
//       "DoorLF", "DoorLB", "DoorRF", "DoorRB"   door leaves, each drawing its panel
//       "LeftDoorPoint", "RightDoorPoint"
//     "Carriage1" …            the same with a carriage's body, without lights and views; their
//                              wheels roll free; the last one carries "FreeHandDriverView"
//
// Every car carries its body; the engine's four wheels drive, the first being the speed probe.
// TrainWheels pairs every physics wheel with its model, car by car, in the order above.
// Cars face +Z, front first. The consist is put on the live track nearest to the position,
// facing the rotation's +Z as near as the track goes (when there is no track it stays unplaced,
// logged by the physics).
//
// Materials and shapes come from the look of the scene the train is built in (SceneLook), so a
// train in a gameplay scene shares them with the scene; elsewhere it gets a kit of its own.
class TrainBuilder {
public:
    static cr::GameObject& Build(cr::World& world, const TrainTemplate& train, const cr::Vector3& position,
                                 const cr::Quaternion& rotation);
};
