#pragma once
#include "state/TrainTemplate.h"

namespace cr {
class GameObject;
class World;
} // namespace cr

// The points the gameplay camera views a player train from, placed by the train's power type and
// length so that each view shows what it is named for, whatever the train:
//
//   "DriverView"          on the engine: the cab camera sits 1 m behind it at its height and looks
//                         level along the track. It stands clear of the cab's own model (a camera
//                         inside a body sees only that body) and high enough that the track ahead
//                         shows over the engine's nose; on a steam engine it is above the cab roof
//                         on the driver's (left) side, so the boiler lies low in the picture and a
//                         signal beside the line ahead stands clear of the chimney.
//   "FreeHandDriverView"  on the last carriage, over its roof behind its middle: the free-hand
//                         camera orbits 10 m behind it and 3.5 … 10 m above, so by default it chases
//                         the train from just behind its tail with the whole train before it.
//   "StationViewLeft", "StationViewRight"   on the engine: beside the line on the platform side,
//                         ahead of the engine and under the platform canopy's height, turned to
//                         look back along the train over the waiting passengers.
//   "TrainFullView"       on the engine: ahead of it, out to the right and above, turned to look at
//                         the train's middle, far enough out that the whole train is in the frame.
//
// The camera sits at the station and full-view anchors in their own rotation, which is why they
// carry one. Distances grow with the train's length (its cars' length times the cars), so a long
// train is framed as whole as a short one. All in the cars' own axes (front +Z, up +Y, metres;
// origin on the rails at the car's middle).
class TrainViewAnchors {
public:
    // Adds the anchors to `engine` (the first car) and `lastCar` (the rear car, which may be the
    // engine itself for a train without carriages).
    static void Add(cr::World& world, cr::GameObject& engine, cr::GameObject& lastCar, const TrainTemplate& train);
};
