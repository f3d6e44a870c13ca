// The level designer's check over every shipped level, timed as the designer runs it:
// `cab-ride --check-levels` in a process of its own, from its start to its exit, on the core
// scripts/bench pins this process to (the child inherits the pinning). It loads the fifty level
// files and drives each level headless with the built-in driver.
// Targets: the check passes (exit 0) and takes at most 60 s of wall time; the driver runs at
// least 1000 times faster than real time over the whole process (the game seconds the check
// reports driven, over the process's wall time, start-up included).
#include <chrono>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace {

constexpr double kMaxWallSeconds = 60;
constexpr double kMinSpeedUp = 1000;

} // namespace

int main() {
    const std::string command = std::string("'") + CAB_RIDE_BINARY + "' --check-levels";
    const auto start = std::chrono::steady_clock::now();
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        std::fprintf(stderr, "bench-CheckLevelsBench: cannot start %s\n", command.c_str());
        return 1;
    }
    double driven = -1;
    std::string lastLine;
    char line[4096];
    while (std::fgets(line, sizeof line, pipe)) {
        std::fputs(line, stdout);
        double seconds = 0;
        if (std::sscanf(line, "driven: %lf game seconds", &seconds) == 1) {
            driven = seconds;
        }
        lastLine = line;
    }
    const int status = pclose(pipe);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const bool passed = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    const double speedUp = driven > 0 && wall > 0 ? driven / wall : 0;
    std::printf("TARGET check passes: exit status %d: %s\n", WIFEXITED(status) ? WEXITSTATUS(status) : -1,
                passed ? "met" : "MISSED");
    std::printf("TARGET check wall time: %.1f s, limit %.0f s: %s\n", wall, kMaxWallSeconds,
                wall <= kMaxWallSeconds ? "met" : "MISSED");
    std::printf("TARGET driver speed-up: %.0f game s per wall s (%.1f game s driven), at least %.0f: %s\n", speedUp,
                driven, kMinSpeedUp, speedUp >= kMinSpeedUp ? "met" : "MISSED");
    return passed && wall <= kMaxWallSeconds && speedUp >= kMinSpeedUp ? 0 : 1;
}
