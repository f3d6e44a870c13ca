#pragma once
#include "content/level/LevelDefinition.h"

#include <optional>
#include <vector>

namespace cr {

// The way the built-in driver's train travels through a level: from "TrainPos" along its run,
// onto the branch at every junction whose route is Branch, onto the run that continues where a
// run ends, until a buffer stop. The driver plans its speed and stops along it; the validator
// checks that every station lies on it, in order.
class DriverPath {
public:
    // One stretch of the path: run `run` from `from` to `to` metres (from ≤ to).
    struct Leg {
        std::string run;
        float from = 0.0f;
        float to = 0.0f;
    };

    // The path of `level`. Runs it cannot find end the path where they are named.
    static DriverPath Of(const LevelDefinition& level);

    const std::vector<Leg>& legs() const { return legs_; }
    // Metres from the start of the path to `position`, or nothing when the path does not pass it.
    std::optional<float> DistanceTo(const TrackPosition& position) const;
    // Metres from "TrainPos" to the end of the path.
    float length() const;

private:
    std::vector<Leg> legs_;
};

} // namespace cr
