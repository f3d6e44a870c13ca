#pragma once
#include "platform/physics/RailHandling.h"

#include <cstdint>
#include <string>

// How a train's engine is powered; chooses the body style of its models (a steam engine also
// smokes).
enum class TrainPowerType { Steam, Diesel, Electric, Solar };

// One train of the catalogue: what it looks like and how it drives. Masses in kilograms,
// lengths in metres, torques in N·m; speeds are the game's speed figure.
struct TrainTemplate {
    std::int32_t id = 1;   // the train ID, 1 … 20 (the selection index + 1)
    std::string name;      // name of the train's root object
    TrainPowerType power = TrainPowerType::Diesel;
    cr::RailHandling handling; // masses, drive torque, top speed, drags, adhesion, layout
    float doorOpenX = 0.1f;    // m, how far a door leaf steps out sideways
    float doorOpenZ = 0.9f;    // m, how far it then slides along the car
};
