// The level designer's check over every shipped level, timed as the designer runs it:
// `cab-ride --check-levels` in a process of its own, from its start to its exit, on the core
// scripts/bench pins this process to (the child inherits the pinning). It loads the fifty level
// files and drives each level headless with the built-in driver. This is also where
// ./scripts/test holds every shipped level to the check: a level that is broken, not won with
// three stars or unfair fails it. (The test suite checks the check itself on a fixture folder;
// the fifty levels take twelve minutes of processor time in the sanitizer build and under half
// a minute here.)
// Targets: the check passes (exit 0) and takes at most 60 s of wall time. It also reports how many
// times faster than real time the driver ran over the whole process (the game seconds the check
// reports driven, over the process's wall time, start-up included); that figure is the headless
// speed the performance work raises, reported here without a target of its own.
#include "ChildProcess.h"

#include <chrono>
#include <cstdio>
#include <string>

namespace {

constexpr double kMaxWallSeconds = 60;

} // namespace

int main() {
    const auto start = std::chrono::steady_clock::now();
    double driven = -1;
    const int status = cr::bench::RunFollowingOutput(
        CAB_RIDE_BINARY, {"--check-levels"}, {},
        [&driven](const std::string& line, double) {
            std::fputs(line.c_str(), stdout);
            double seconds = 0;
            if (std::sscanf(line.c_str(), "driven: %lf game seconds", &seconds) == 1) {
                driven = seconds;
            }
        },
        cr::bench::ChildErrors::Shown);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool passed = status == 0;
    const double speedUp = driven > 0 && wall > 0 ? driven / wall : 0;
    std::printf("TARGET check passes: exit status %d: %s\n", status, passed ? "met" : "MISSED");
    std::printf("TARGET check wall time: %.1f s, limit %.0f s: %s\n", wall, kMaxWallSeconds,
                wall <= kMaxWallSeconds ? "met" : "MISSED");
    std::printf("driver speed-up: %.0f game s per wall s (%.1f game s driven)\n", speedUp, driven);
    return passed && wall <= kMaxWallSeconds ? 0 : 1;
}
