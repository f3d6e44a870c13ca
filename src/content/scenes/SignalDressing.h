#pragma once

class TrainSignalController;

namespace cr {

class GameObject;
struct LevelBuild;

// A signal's models on its post object: the "SignalPost" on a concrete foot, a ladder up it, the
// "Arm" that the signal turns about its X axis (with its red and white face), and the "RedLamp"
// and "GreenLamp" on a black backboard, glowing towards the approaching train.
class SignalDressing {
public:
    // Dresses `signal` and gives it its controller with the arm and lamps filled in.
    static ::TrainSignalController& Dress(LevelBuild& build, GameObject& signal);
};

} // namespace cr
