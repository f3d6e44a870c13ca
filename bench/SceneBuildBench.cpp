// Building a gameplay scene from the level files: the interface, the managers and the root of
// every level of the theme (track pieces with their bed colliders, zones, stations, viewpoints),
// with the chosen level's root active and joined to the physics world. Target: at most 300 ms
// for the larger scene with its level, median, on one core. The level files are read once,
// outside the measurement, as the game does at start-up.
#include "BenchTargets.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/PhysicsSystem.h"
#include "state/GlobalVariables.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

std::shared_ptr<const cr::LevelCatalogue> Shipped() {
    static std::shared_ptr<const cr::LevelCatalogue> catalogue =
        std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadShipped());
    return catalogue;
}

// Builds the scene of `level` in a fresh engine and lets it go again.
void BuildScene(benchmark::State& state, int level) {
    cr::SceneRegistry::Clear();
    cr::GameplayScenes::Register(Shipped());
    const cr::LevelDefinition* definition = Shipped()->FindLevel(level).level;
    if (!definition) {
        state.SkipWithError("the level has no data");
        return;
    }
    GlobalVariables::iCurrentLevel = level;
    for (auto _ : state) {
        cr::Engine engine;
        engine.AddSystem(cr::MakePhysicsSystem());
        bool started = engine.Start(cr::SceneNameOf(definition->theme));
        benchmark::DoNotOptimize(started);
    }
    cr::SceneRegistry::Clear();
}

// The desert scene holds levels 1, 3 and 5; level 5 is the longest of them.
void BM_BuildDesertSceneWithLevel5(benchmark::State& state) {
    BuildScene(state, 5);
}
BENCHMARK(BM_BuildDesertSceneWithLevel5)->Unit(benchmark::kMillisecond);

// The snow scene holds levels 2 and 4.
void BM_BuildSnowSceneWithLevel4(benchmark::State& state) {
    BuildScene(state, 4);
}
BENCHMARK(BM_BuildSnowSceneWithLevel4)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return cr::bench::RunWithTargets(
        argc, argv, {{"BM_BuildDesertSceneWithLevel5", 300000.0}, {"BM_BuildSnowSceneWithLevel4", 300000.0}});
}
