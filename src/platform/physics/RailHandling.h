#pragma once
#include <cstdint>

namespace cr {

// How trains handle: the units of the rail solver and the template values that make a train
// drive as the game wants. Train templates start from these values.
//
// Units. SI throughout, as the physics world: masses in kilograms, lengths in metres, torques
// in newton-metres, drags in 1/s, gravity 9.81 m/s². The speed figure the game shows is
// floor(v²) ÷ 5 for the first wheel's speed v in m/s: figure 20 is 10 m/s, 60 is 17.3 m/s,
// 80 is 20 m/s.
//
// Why these values. The train's drive eases its torque toward `torqueConstant` at rates of
// 0.0002 … 0.001 per second per driven wheel, so it never comes near the target: the drive
// torque grows almost linearly, by torqueConstant × wheels × rate each second. With 4 driven
// wheels and 4,000,000 N·m the torque passes what the rails can take within about two seconds
// of starting, and from then on the adhesion limit decides: μ × g × the 24 t on the driven wheels
// = 82 kN on 56 t of train, 1.47 m/s². That gives figure 20 after about 9 s and figure 60 after
// about 15 s from rest (the targets are 12 s and 30 s), and no surge however long the drive
// keeps easing (the limit also keeps reverse from overshooting its cap of 5). A smaller torque
// constant drives off more gently: 2,000,000 still reaches 20 in about 10 s; below about
// 1,000,000 the start drags past 12 s.
//
// Top speed is the template's figure (`topSpeedFigure`, the drive stops pushing there); the
// wheels' maximum angular velocity, 50 rad/s as the wheel script sets it, caps the speed at
// 50 × 0.45 = 22.5 m/s (figure 101) as a backstop. Body drag 0.02/s costs about 0.3 m/s² at
// top speed, so the train coasts a long way but does settle.
//
// Braking. The wheel script eases the wheels' drag toward 3; a wheel's drag brakes the mass it
// carries, so the whole train decelerates at 3 × speed once it has built up: from figure 60 to
// the freeze at figure 4 in about 2 s over about 25 m (the target: 8 s and 150 m). Drag 50 (the
// halted states) stops a moving train in one step.
struct RailHandling {
    float engineMass = 20000;              // kg, the engine's car body
    float carriageMass = 12000;            // kg, each carriage's car body
    float wheelMass = 1000;                // kg, each wheel body (a wheelset)
    float wheelRadius = 0.45f;             // m
    float wheelMaxAngularVelocity = 50;    // rad/s, as the wheel script limits it
    std::int32_t torqueConstant = 4000000; // N·m, the drive's target torque at full throttle
    float topSpeedFigure = 80;             // the speed figure at full throttle
    float bodyDrag = 0.02f;                // 1/s, on car bodies while driving
    float adhesion = 0.35f;                // μ between wheel and rail
    int carriages = 2;                     // behind the engine
    int wheelsPerCar = 4;                  // the engine's are the driven ones
    float carLength = 15;                  // m between couplings
    float bogieSpacing = 10;               // m between a car's bogie centres
    float axleSpacing = 2.5f;              // m between the two axles of a bogie
};

} // namespace cr
