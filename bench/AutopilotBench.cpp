// The built-in driver plays level 3 headless from the start of its gameplay scene to the level's
// end, exactly as `cab-ride --headless --autopilot --level 3 --prefs :memory:` does. Target: the
// game runs at least 500 times faster than real time on one core, that is one run's median wall
// time at most its game seconds ÷ 500. The counter game_s_per_wall_s reports the speed-up.
#include "BenchTargets.h"
#include "content/GameContent.h"
#include "platform/app/Application.h"
#include "platform/core/Time.h"
#include "state/GlobalVariables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace {

constexpr double kRequiredSpeedUp = 500;
constexpr int kLevel = 3;

// Plays the level once; returns its game seconds, or a negative number when the run failed or
// the level was not completed.
double PlayLevelOnce() {
    cr::GameHooks hooks = MakeGameHooks();
    hooks.dataDirectory = CAB_RIDE_DATA_DIR;
    const char* argv[] = {"cab-ride", "--headless", "--autopilot", "--level", "3", "--prefs", ":memory:"};
    const double before = cr::Time::time();
    const int status = cr::RunApplication(static_cast<int>(sizeof argv / sizeof argv[0]), argv, hooks);
    const bool completed = status == 0 && GlobalVariables::mGameState == eGAME_STATE::LevelComplete;
    return completed ? cr::Time::time() - before : -1;
}

double gameSecondsOfOneRun = 0;

void BM_AutopilotCompletesLevel3(benchmark::State& state) {
    double gameSeconds = 0;
    double wallSeconds = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        const double played = PlayLevelOnce();
        wallSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (played < 0) {
            state.SkipWithError("the autopilot run failed");
            return;
        }
        gameSeconds += played;
    }
    state.counters["game_s_per_wall_s"] = wallSeconds > 0 ? gameSeconds / wallSeconds : 0;
    gameSecondsOfOneRun = gameSeconds / static_cast<double>(state.iterations());
}
BENCHMARK(BM_AutopilotCompletesLevel3)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // The target depends on how long the level lasts in game time: measure one run first.
    gameSecondsOfOneRun = PlayLevelOnce();
    if (gameSecondsOfOneRun <= 0) {
        std::fprintf(stderr, "bench-AutopilotBench: the autopilot did not finish level %d\n", kLevel);
        return 1;
    }
    const double maxMicroseconds = gameSecondsOfOneRun / kRequiredSpeedUp * 1e6;
    std::printf("level %d lasts %.1f game seconds: target %.0f ms per run\n", kLevel, gameSecondsOfOneRun,
                maxMicroseconds / 1000);
    return cr::bench::RunWithTargets(argc, argv, {{"BM_AutopilotCompletesLevel3", maxMicroseconds}});
}
