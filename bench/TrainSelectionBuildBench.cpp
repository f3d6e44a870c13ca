// Building the train selection scene: the yard, the twenty engines' models on their turntables,
// the camera, the screen's components and its interface, made active. Target: at most 150 ms,
// median, on one core. The engine is made before and let go after each timed build, outside the
// measurement; a warm-up build comes first, since the process's first build also paints the
// shared pictures. The screen reads an empty in-memory preference store, as on a fresh install.
#include "BenchTargets.h"
#include "content/scenes/TrainSelectionSceneBuilder.h"
#include "platform/app/Engine.h"
#include "platform/core/SceneRegistry.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

constexpr double kMaxMicroseconds = 150000;

void BM_BuildTrainSelectionScene(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<cr::Engine>();
        state.ResumeTiming();
        const bool started = engine->Start(cr::TrainSelectionSceneBuilder::kSceneName);
        benchmark::DoNotOptimize(started);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildTrainSelectionScene)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    cr::SceneRegistry::Clear();
    cr::Preferences::Install(std::make_unique<cr::MemoryPreferenceStore>());
    cr::TrainSelectionSceneBuilder::Register();
    {
        cr::Engine warmUp;
        if (!warmUp.Start(cr::TrainSelectionSceneBuilder::kSceneName)) {
            std::fprintf(stderr, "bench-TrainSelectionBuildBench: the train selection scene did not start\n");
            return 1;
        }
    }
    const int status = cr::bench::RunWithTargets(argc, argv, {{"BM_BuildTrainSelectionScene", kMaxMicroseconds}});
    cr::SceneRegistry::Clear();
    cr::Preferences::Uninstall();
    return status;
}
