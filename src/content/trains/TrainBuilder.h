#pragma once
#include "content/trains/TrainTemplate.h"
#include "platform/core/Math.h"

namespace cr {
class GameObject;
class World;
} // namespace cr

// Makes a player train from its template, under one root object placed at a given position and
// rotation:
//
//   <template name>            RailConsist, TrainMovementScript
//     "Engine"                 Rigidbody, BoxCollider: the engine's body and collider
//       "FrontBogie", "RearBogie"
//         "Wheel0", "Wheel1"   Rigidbody, TrainWheelsScript: the driven wheels
//       "HeadLightLeft", "HeadLightRight"
//       "DriverView", "FreeHandDriverView", "TrainFullView", "StationViewLeft", "StationViewRight"
//       "DoorLF", "DoorLB", "DoorRF", "DoorRB", "LeftDoorPoint", "RightDoorPoint"
//     "Carriage1" …            the same without lights and views; their wheels roll free
//
// Every car carries its body; the engine's four wheels drive, the first being the speed probe.
// Cars face +Z, front first. The consist is put on the live track nearest to the position,
// facing the rotation's +Z as near as the track goes (when there is no track it stays unplaced,
// logged by the physics).
class TrainBuilder {
public:
    static cr::GameObject& Build(cr::World& world, const TrainTemplate& train, const cr::Vector3& position,
                                 const cr::Quaternion& rotation);
};
