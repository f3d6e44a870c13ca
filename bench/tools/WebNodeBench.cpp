// The web build's headless speed against the native game's, for the same level: `cab-ride
// --headless --autopilot --level N --prefs :memory:` run natively and as the web build's
// command-line program under node (`node --no-experimental-fetch cab-ride.js …`), each in a process
// of its own, timed from just before it is started to just after it has exited (start-up,
// WebAssembly compilation and teardown counted). Both run on the same core (the child
// inherits this process's pinning), one after the other, so both meet the same machine.
// Goal: under node, the median wall time of a level at most 3 times the native median (printed
// beside the figure). Checked today at 20 times, which holds with a margin on a loaded machine:
// level 1 measures about 10 times (node's start-up and the module's compilation weigh most on
// the shortest level), level 8 about 4.6 times.
//
// Not one of scripts/bench's benchmarks (it needs the web build): ./scripts/test-web runs it once
// it has built build/web. The web program is CAB_RIDE_WEB_GAME, or build/web/cab-ride.js of the
// source tree; node is CAB_RIDE_NODE, or the first node on the PATH.
#include "../BenchTargets.h"
#include "../ChildProcess.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kMaxNodeToNative = 20;
constexpr double kGoalNodeToNative = 3;
// Level 1, the shortest (start-up weighs most), and level 8, the busiest.
constexpr int kLevels[] = {1, 8};

std::string g_node;
std::string g_webGame;

bool IsExecutable(const std::string& path) {
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// CAB_RIDE_NODE, or the first executable `node` on the PATH; empty when there is none.
std::string FindNode() {
    if (const char* named = std::getenv("CAB_RIDE_NODE"); named && *named) {
        return IsExecutable(named) ? named : "";
    }
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "";
    std::size_t start = 0;
    while (start <= folders.size()) {
        std::size_t end = folders.find(':', start);
        if (end == std::string::npos) {
            end = folders.size();
        }
        const std::string candidate = folders.substr(start, end - start) + "/node";
        if (end > start && IsExecutable(candidate)) {
            return candidate;
        }
        start = end + 1;
    }
    return "";
}

// Runs `binary` with `arguments` plus the level's options once; the wall time in seconds, or a
// negative value when the run failed or did not complete the level.
double PlayOnce(const std::string& binary, std::vector<std::string> arguments, int level) {
    for (const char* option : {"--headless", "--autopilot", "--prefs", ":memory:", "--level"}) {
        arguments.emplace_back(option);
    }
    arguments.push_back(std::to_string(level));
    std::string output;
    const auto start = std::chrono::steady_clock::now();
    const int status = cr::bench::RunFollowingOutput(
        binary, arguments, {}, [&output](const std::string& line, double) { output += line; },
        cr::bench::ChildErrors::Shown);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (status != 0 || output.find("{\"result\":\"complete\"") == std::string::npos) {
        std::fprintf(stderr, "web-node-bench: level %d with %s: %s\n%s", level, binary.c_str(),
                     status != 0 ? "the run failed" : "no completed result line", output.c_str());
        return -1;
    }
    return seconds;
}

void PlayNative(benchmark::State& state, int level) {
    for (auto _ : state) {
        const double seconds = PlayOnce(CAB_RIDE_BINARY, {}, level);
        if (seconds < 0) {
            state.SkipWithError("the native run failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

void PlayUnderNode(benchmark::State& state, int level) {
    for (auto _ : state) {
        const double seconds = PlayOnce(g_node, {"--no-experimental-fetch", g_webGame}, level);
        if (seconds < 0) {
            state.SkipWithError("the run under node failed");
            return;
        }
        state.SetIterationTime(seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    g_node = FindNode();
    const char* webGame = std::getenv("CAB_RIDE_WEB_GAME");
    g_webGame = webGame && *webGame ? webGame : CAB_RIDE_WEB_GAME_DEFAULT;
    if (g_node.empty()) {
        std::fprintf(stderr, "web-node-bench: no node found (on the PATH or as CAB_RIDE_NODE)\n");
        return 1;
    }
    struct stat info {};
    if (stat(g_webGame.c_str(), &info) != 0) {
        std::fprintf(stderr, "web-node-bench: no web build at %s (./scripts/web --build-only makes it)\n",
                     g_webGame.c_str());
        return 1;
    }
    std::vector<cr::bench::RatioTarget> ratios;
    for (int level : kLevels) {
        const std::string native = "BM_NativeLevel" + std::to_string(level);
        const std::string node = "BM_NodeLevel" + std::to_string(level);
        benchmark::RegisterBenchmark(native.c_str(), PlayNative, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
        benchmark::RegisterBenchmark(node.c_str(), PlayUnderNode, level)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->UseManualTime();
        ratios.push_back({node, native, kMaxNodeToNative, kGoalNodeToNative});
    }
    return cr::bench::RunWithTargets(argc, argv, {}, ratios, {});
}
