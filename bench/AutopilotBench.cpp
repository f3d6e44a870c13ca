// Headless speed as the player's machine sees it: `cab-ride --headless --autopilot --level N
// --prefs :memory:` in a process of its own, timed from just before it is started to just after
// it has exited, so start-up (loading, scene building, the sound bank) and teardown are counted.
// The speed-up is the game seconds the run reports (its result line's "game_seconds") over that
// wall time. Levels 1 (the shortest), 8 (the busiest: a station with passengers, a signal and a
// crossing close together) and 50 (one of the longest) show how the speed-up holds as levels grow
// longer. The cost curve against level length: each level's start-up alone (a run stopped after
// its first game frames, `--max-seconds`), and the cost of each game second after it. The child
// inherits this process's core pinning.
// Target: every level runs at least 250 times faster than real time, that is one run's median wall
// time at most its game seconds ÷ 250 (the goal is 1500×, printed beside each figure).
#include "BenchTargets.h"
#include "ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

constexpr double kRequiredSpeedUp = 250;
constexpr double kGoalSpeedUp = 1500;
constexpr int kLevels[] = {1, 8, 50};

struct Run {
    double gameSeconds = -1; // negative when the run failed or the level was not completed
    double wallSeconds = 0;
};

constexpr const char* kStartUpOnly = "0.02"; // game seconds: the first frames of the level

// Plays the level once in a child process and reads its result line from standard output: the
// whole level, or with `maxSeconds` (game seconds, as the option takes them) only that far.
Run PlayLevelOnce(int level, const char* maxSeconds = nullptr) {
    std::vector<std::string> arguments = {"--headless", "--autopilot", "--level", std::to_string(level), "--prefs",
                                          ":memory:"};
    if (maxSeconds) {
        arguments.push_back("--max-seconds");
        arguments.push_back(maxSeconds);
    }
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    const int status = cr::bench::RunFollowingOutput(
        CAB_RIDE_BINARY, arguments, {},
        [&output](const std::string& line, double) { output += line; }, cr::bench::ChildErrors::Shown);
    Run run;
    run.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0) {
        std::fprintf(stderr, "bench-AutopilotBench: level %d: the run failed (%s)\n", level,
                     status < 0 ? "not started or killed" : "non-zero exit");
        return run;
    }
    const std::size_t result = output.rfind(maxSeconds ? "{\"result\":\"timeout\"" : "{\"result\":\"complete\"");
    const std::size_t field = result == std::string::npos ? result : output.find("\"game_seconds\":", result);
    if (field == std::string::npos) {
        std::fprintf(stderr, "bench-AutopilotBench: level %d: no %s result line in:\n%s\n", level,
                     maxSeconds ? "stopped" : "completed", output.c_str());
        return run;
    }
    run.gameSeconds = std::strtod(output.c_str() + field + std::strlen("\"game_seconds\":"), nullptr);
    return run;
}

void PlayLevel(benchmark::State& state, int level) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        const Run run = PlayLevelOnce(level);
        if (run.gameSeconds <= 0) {
            state.SkipWithError("the autopilot run failed");
            return;
        }
        state.SetIterationTime(run.wallSeconds);
        gameSeconds += run.gameSeconds;
        wallSeconds += run.wallSeconds;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

// The cost curve: what a run of each level pays before its first game frames, and what each
// game second costs after that (measured against one run of the whole level).
void PrintCostCurve(const std::vector<int>& levels, const std::vector<Run>& wholeRuns) {
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const Run startUp = PlayLevelOnce(levels[i], kStartUpOnly);
        const Run& whole = wholeRuns[i];
        if (startUp.gameSeconds < 0 || whole.gameSeconds <= startUp.gameSeconds) {
            continue;
        }
        const double perGameSecond =
            (whole.wallSeconds - startUp.wallSeconds) / (whole.gameSeconds - startUp.gameSeconds);
        std::printf("cost curve, level %d (%.0f game s): start-up %.1f ms (%.0f%% of the run), then %.3f ms per "
                    "game second (%.0fx)\n",
                    levels[i], whole.gameSeconds, startUp.wallSeconds * 1000,
                    whole.wallSeconds > 0 ? startUp.wallSeconds / whole.wallSeconds * 100 : 0, perGameSecond * 1000,
                    perGameSecond > 0 ? 1 / perGameSecond : 0);
    }
}

} // namespace

int main(int argc, char** argv) {
    // The targets depend on how long each level lasts in game time: one run of each measures it
    // (the game is deterministic, so every run of a level lasts the same).
    std::vector<cr::bench::Target> targets;
    std::vector<Run> firstRuns;
    for (int level : kLevels) {
        const Run run = PlayLevelOnce(level);
        if (run.gameSeconds <= 0) {
            return 1;
        }
        firstRuns.push_back(run);
        const double maxMicroseconds = run.gameSeconds / kRequiredSpeedUp * 1e6;
        const double speedUp = run.wallSeconds > 0 ? run.gameSeconds / run.wallSeconds : 0;
        std::printf("level %d lasts %.1f game seconds: target %.0f ms per run; first run %.0f ms, %.0fx "
                    "(goal %.0fx: %s)\n",
                    level, run.gameSeconds, maxMicroseconds / 1000, run.wallSeconds * 1000, speedUp, kGoalSpeedUp,
                    speedUp >= kGoalSpeedUp ? "met" : "not yet");
        const std::string name = "BM_AutopilotCompletesLevel" + std::to_string(level);
        benchmark::RegisterBenchmark(name.c_str(), PlayLevel, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
        targets.push_back({name, maxMicroseconds});
    }
    PrintCostCurve(std::vector<int>(std::begin(kLevels), std::end(kLevels)), firstRuns);
    return cr::bench::RunWithTargets(argc, argv, targets);
}
