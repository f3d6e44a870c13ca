// The built-in driver plays a level headless from the start of its gameplay scene to the level's
// end, exactly as `cab-ride --headless --autopilot --level N --prefs :memory:` does: level 3, and
// level 8, the busiest (a station with passengers, a signal and a crossing close together).
// Target: the game runs at least 500 times faster than real time on one core, that is one run's
// median wall time at most its game seconds ÷ 500. The counter game_s_per_wall_s reports the
// speed-up.
#include "BenchTargets.h"
#include "content/GameContent.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "state/GlobalVariables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

constexpr double kRequiredSpeedUp = 500;

// Plays the level once; returns its game seconds, or a negative number when the run failed or
// the level was not completed.
double PlayLevelOnce(int level) {
    cr::GameHooks hooks = MakeGameHooks();
    hooks.dataDirectory = CAB_RIDE_DATA_DIR;
    const std::string levelText = std::to_string(level);
    const char* argv[] = {"cab-ride", "--headless", "--autopilot", "--level", levelText.c_str(), "--prefs", ":memory:"};
    const int status = cr::RunApplication(static_cast<int>(sizeof argv / sizeof argv[0]), argv, hooks);
    const bool completed = status == 0 && GlobalVariables::mGameState == eGAME_STATE::LevelComplete;
    // Each run starts its clocks at zero: the game time now is the run's own.
    return completed ? cr::Time::time() : -1;
}

void PlayLevel(benchmark::State& state, int level) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const double played = PlayLevelOnce(level);
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (played < 0) {
            state.SkipWithError("the autopilot run failed");
            return;
        }
        gameSeconds += played;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
}

void BM_AutopilotCompletesLevel3(benchmark::State& state) {
    PlayLevel(state, 3);
}
BENCHMARK(BM_AutopilotCompletesLevel3)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_AutopilotCompletesLevel8(benchmark::State& state) {
    PlayLevel(state, 8);
}
BENCHMARK(BM_AutopilotCompletesLevel8)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The targets depend on how long each level lasts in game time: measure one run of each first
    // (which also makes the sound bank, once per process, outside the measurement).
    std::vector<cr::bench::Target> targets;
    for (int level : {3, 8}) {
        const double gameSeconds = PlayLevelOnce(level);
        if (gameSeconds <= 0) {
            std::fprintf(stderr, "bench-AutopilotBench: the autopilot did not finish level %d\n", level);
            return 1;
        }
        const double maxMicroseconds = gameSeconds / kRequiredSpeedUp * 1e6;
        std::printf("level %d lasts %.1f game seconds: target %.0f ms per run\n", level, gameSeconds,
                    maxMicroseconds / 1000);
        targets.push_back({"BM_AutopilotCompletesLevel" + std::to_string(level), maxMicroseconds});
    }
    return cr::bench::RunWithTargets(argc, argv, targets);
}
