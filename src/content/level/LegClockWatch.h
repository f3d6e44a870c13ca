#pragma once
#include <optional>
#include <vector>

namespace cr {

// Reads, frame by frame, what the countdown showed when each leg's clock stopped: the seconds
// left when the train stopped in the station zone. Between that stop and the next leg the clock
// stands still, so a leg's time left is the countdown's value on the last frame before the next
// leg is loaded (the station number moves on), and for the last leg its value once the level is
// complete. It only reads the game's state (the gameplay manager and the countdown of the
// running scene); call Observe after every frame of one run.
class LegClockWatch {
public:
    void Observe();

    // Seconds left of each leg reached so far, in leg order; a leg not finished reads nullopt.
    const std::vector<std::optional<double>>& timeLeft() const { return timeLeft_; }

private:
    void Record(int leg, double seconds);

    std::vector<std::optional<double>> timeLeft_;
    bool seenPlay_ = false;      // this run's level has been seen in play
    bool complete_ = false;      // the last leg has been read
    int lastStation_ = 0;        // the station number of the last frame
    double lastSecondsLeft_ = 0; // the countdown of the last frame
};

} // namespace cr
