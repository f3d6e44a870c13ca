#pragma once
#include <string>
#include <vector>

namespace cr::bench {

// A speed target: the median wall time of one iteration of the named benchmark (as Google
// Benchmark names it, arguments included) must not exceed `maxMicroseconds`.
// `goalMicroseconds`, when above 0, is where the game is headed: printed beside the verdict,
// never failing the run.
struct Target {
    std::string benchmark;
    double maxMicroseconds;
    double goalMicroseconds = 0;
};

// A relative speed target: the median of `benchmark` must not exceed `maxRatio` times the median
// of `reference`, both measured in the same run on the same machine.
struct RatioTarget {
    std::string benchmark;
    std::string reference;
    double maxRatio;
    double goalRatio = 0; // printed beside the verdict when above 0, as Target's goal
};

// A limit on a counter a benchmark reports (state.counters): its median over the repetitions
// must not exceed `maxValue`.
struct CounterTarget {
    std::string benchmark;
    std::string counter;
    double maxValue;
    double goalValue = 0; // printed beside the verdict when above 0, as Target's goal
};

// Runs every registered benchmark with repetitions, prints the usual report and one verdict line
// per target, and returns the process exit status: 0 when every target is met, 1 otherwise.
int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets);
// The same with relative and counter targets as well.
int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets, const std::vector<RatioTarget>& ratios,
                   const std::vector<CounterTarget>& counters);

} // namespace cr::bench
