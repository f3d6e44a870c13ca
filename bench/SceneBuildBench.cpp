// Building a gameplay scene from the level files: the interface, the managers, an empty root for
// every other level of the theme and the played level's root in full (track pieces with their
// bed colliders, zones, stations, traffic, scenery, viewpoints), active and joined to the
// physics world. Target: each of the five scenes builds with its busiest level in at most
// 150 ms, median, on one core. The busiest level of a theme is the one whose scene took longest
// to build in a first pass over all its levels (one build each), so the target holds for every
// level. A warm-up build comes first, since the process's first build also paints the shared
// pictures. The level files are read once, outside the measurement, as the game does at start-up.
#include "BenchTargets.h"
#include "BusiestLevel.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/PhysicsSystem.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kMaxMicroseconds = 150000;

std::shared_ptr<const cr::LevelCatalogue> Shipped() {
    static std::shared_ptr<const cr::LevelCatalogue> catalogue =
        std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadShipped());
    return catalogue;
}

// Builds the scene of `level` in a fresh engine and lets it go again.
bool BuildOnce(const cr::LevelDefinition& level) {
    GlobalVariables::iCurrentLevel = level.level;
    cr::Engine engine;
    engine.AddSystem(cr::MakePhysicsSystem());
    return engine.Start(cr::SceneNameOf(level.theme));
}

void BuildScene(benchmark::State& state, const cr::LevelDefinition* level) {
    for (auto _ : state) {
        bool started = BuildOnce(*level);
        benchmark::DoNotOptimize(started);
    }
}

} // namespace

int main(int argc, char** argv) {
    cr::SceneRegistry::Clear();
    cr::GameplayScenes::Register(Shipped());
    std::vector<cr::bench::Target> targets;
    // The first build of the process also paints the shared pictures: warm up before judging.
    if (!Shipped()->levels().empty()) {
        BuildOnce(*Shipped()->levels().front());
    }
    for (cr::LevelTheme theme : cr::kAllThemes) {
        double slowest = -1;
        const cr::LevelDefinition* busiest = cr::bench::BusiestLevel(
            Shipped()->LevelsOfTheme(theme),
            [](const cr::LevelDefinition& level) -> std::optional<double> {
                const auto start = std::chrono::steady_clock::now();
                if (!BuildOnce(level)) {
                    return std::nullopt;
                }
                return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            },
            slowest);
        if (!busiest) {
            std::fprintf(stderr,
                         "bench-SceneBuildBench: the %s theme has no level, or one of its scenes did not start\n",
                         EnumName(theme).data());
            return 1;
        }
        const std::string name =
            "BM_Build" + std::string(EnumName(theme)) + "SceneWithLevel" + std::to_string(busiest->level);
        std::printf("%s: level %d is the busiest (%.0f ms in the first pass)\n", EnumName(theme).data(), busiest->level,
                    slowest * 1000);
        benchmark::RegisterBenchmark(name.c_str(), BuildScene, busiest)->Unit(benchmark::kMillisecond);
        targets.push_back({name, kMaxMicroseconds});
    }
    const int status = cr::bench::RunWithTargets(argc, argv, targets);
    cr::SceneRegistry::Clear();
    return status;
}
