#pragma once

class TrainSignalController;

namespace cr {

class GameObject;
struct LevelBuild;

// A signal's models on its post object: the "SignalPost" on a concrete foot, a ladder up it, the
// "RedLamp" over the "GreenLamp" on a black "LampBackboard", glowing towards the approaching
// train, and over them the semaphore "Arm" that the signal turns about its X axis: its blade
// (with a red and white face) lies level for stop and stands upright for clear, so the aspect
// reads by the arm's position, not by the lamp's colour alone.
class SignalDressing {
public:
    // Dresses `signal` and gives it its controller with the arm and lamps filled in. `side` is
    // +1 for a post right of the track (in the direction of travel), −1 for one left of it: the
    // arm reaches away from the track.
    static ::TrainSignalController& Dress(LevelBuild& build, GameObject& signal, float side);
};

} // namespace cr
