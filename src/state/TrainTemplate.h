#pragma once
#include "platform/core/Color.h"
#include "platform/physics/RailHandling.h"

#include <cstdint>
#include <string>

// How a train's engine is powered; chooses the body style of its models (a steam engine also
// smokes).
enum class TrainPowerType { Steam, Diesel, Electric, Solar };

// Which body of its power type an engine wears. Steam: `Standard` is a tank engine (side tanks,
// coal bunker), `Express` a main-line engine with its wheels in the open under splashers, smoke
// deflectors beside the smokebox and a second dome. Electric: `Standard` is a box cab with sloped
// ends, `Express` has a long streamlined nose at the front. The other powers have one body.
enum class TrainBody { Standard, Express };

// The colours a train wears besides the palette's livery its ID deals it: the stripe along its
// cars, in a colour of its own so that two trains of one livery still differ.
struct TrainLivery {
    std::string accentName; // the stripe material's name; empty: a light tint of the livery
    cr::Color accent;
};

// One train of the catalogue: what it looks like and how it drives. Masses in kilograms,
// lengths in metres, torques in N·m; speeds are the game's speed figure.
struct TrainTemplate {
    std::int32_t id = 1; // the train ID, 1 … 20 (the selection index + 1)
    std::string name;    // name of the train's root object
    TrainPowerType power = TrainPowerType::Diesel;
    TrainBody body = TrainBody::Standard;
    TrainLivery livery;
    cr::RailHandling handling; // masses, drive torque, top speed, drags, adhesion, layout
    float doorOpenX = 0.1f;    // m, how far a door leaf steps out sideways
    float doorOpenZ = 0.9f;    // m, how far it then slides along the car
};
