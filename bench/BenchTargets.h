#pragma once
#include <string>
#include <vector>

namespace cr::bench {

// A speed target: the median wall time of one iteration of the named benchmark (as Google
// Benchmark names it, arguments included) must not exceed `maxMicroseconds`.
struct Target {
    std::string benchmark;
    double maxMicroseconds;
};

// Runs every registered benchmark with repetitions, prints the usual report and one verdict line
// per target, and returns the process exit status: 0 when every target is met, 1 otherwise.
int RunWithTargets(int argc, char** argv, const std::vector<Target>& targets);

} // namespace cr::bench
