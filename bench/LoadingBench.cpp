// The loading screen's background load of a gameplay scene: from the moment the loading screen
// starts the load, after its 2 s wait, to the moment the gameplay scene is activated and
// replaces it, in wall time. The frames in between run back to back as in a headless run (no
// display pacing) with the systems a loading screen runs under (physics, tweens, the
// interface). Target: at most 300 ms, median, for the busiest level of each of the five
// themes. The busiest level is the one whose load took longest in a first pass over all the
// theme's levels (one load each), so the target holds for every level. The two moments are taken
// from the trace as it is written: the loading screen's log line "load scene : NAME" and the
// `scene` event of the gameplay scene. Everything before the load starts (the engine, the
// loading scene, its 2 s of frames) and after (the engine's teardown) is outside the
// measurement.
#include "BenchTargets.h"
#include "BusiestLevel.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/LoadingSceneBuilder.h"
#include "frontend/LoadingPage.h"
#include "platform/app/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/InterfaceSystem.h"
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

constexpr double kMaxMicroseconds = 300000;
// Frames a loading screen may take before the load counts as lost (10 s of game time).
constexpr int kMaxFrames = 600;

std::shared_ptr<const cr::LevelCatalogue> Shipped() {
    static std::shared_ptr<const cr::LevelCatalogue> catalogue =
        std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadShipped());
    return catalogue;
}

// Opens the loading screen for the scene of `level` in a fresh engine and runs it until that
// scene is active. Returns the wall seconds from the load's start to the activation, or nothing
// when the scene never came.
std::optional<double> LoadOnce(const cr::LevelDefinition& level) {
    using Clock = std::chrono::steady_clock;
    const std::string scene = cr::SceneNameOf(level.theme);
    GlobalVariables::iCurrentLevel = level.level;
    GlobalVariables::sSceneToBeLoaded = scene;
    std::optional<Clock::time_point> started;
    std::optional<double> seconds;
    const std::string activated = "\"ev\":\"scene\",\"name\":" + cr::JsonQuote(scene);
    cr::Trace::SetSink([&](const std::string& line) {
        if (!started) {
            if (line.find("load scene : ") != std::string::npos) {
                started = Clock::now();
            }
        } else if (!seconds && line.find(activated) != std::string::npos) {
            seconds = std::chrono::duration<double>(Clock::now() - *started).count();
        }
    });
    {
        cr::Engine engine;
        engine.AddSystem(cr::MakePhysicsSystem());
        engine.AddSystem(cr::MakeTweenSystem());
        engine.AddSystem(cr::MakeInterfaceSystem());
        if (engine.Start(cr::LoadingSceneBuilder::kSceneName)) {
            for (int frame = 0; frame < kMaxFrames && !seconds; ++frame) {
                engine.RunFrame(cr::Time::kHeadlessFrameTime);
            }
        }
    }
    cr::Trace::SetSink({});
    return seconds;
}

void LoadScene(benchmark::State& state, const cr::LevelDefinition* level) {
    for (auto _ : state) {
        std::optional<double> seconds = LoadOnce(*level);
        if (!seconds) {
            state.SkipWithError("the gameplay scene was not activated");
            return;
        }
        state.SetIterationTime(*seconds);
    }
}

} // namespace

int main(int argc, char** argv) {
    cr::SceneRegistry::Clear();
    cr::LoadingSceneBuilder::Register();
    cr::GameplayScenes::Register(Shipped());
    // The loading screen's log line marks the start of the load.
    cr::Log::SetTraceLog(true);
    std::vector<cr::bench::Target> targets;
    // The first build of the process also paints the shared pictures: warm up before judging.
    if (!Shipped()->levels().empty()) {
        LoadOnce(*Shipped()->levels().front());
    }
    for (cr::LevelTheme theme : cr::kAllThemes) {
        double slowest = -1;
        const cr::LevelDefinition* busiest =
            cr::bench::BusiestLevel(Shipped()->LevelsOfTheme(theme), LoadOnce, slowest);
        if (!busiest) {
            std::fprintf(stderr, "bench-LoadingBench: the %s theme has no level, or a load of it never finished\n",
                         EnumName(theme).data());
            return 1;
        }
        const std::string name =
            "BM_LoadingScreenLoads" + std::string(EnumName(theme)) + "SceneWithLevel" + std::to_string(busiest->level);
        std::printf("%s: level %d is the busiest (%.0f ms in the first pass)\n", EnumName(theme).data(), busiest->level,
                    slowest * 1000);
        benchmark::RegisterBenchmark(name.c_str(), LoadScene, busiest)->Unit(benchmark::kMillisecond)->UseManualTime();
        targets.push_back({name, kMaxMicroseconds});
    }
    const int status = cr::bench::RunWithTargets(argc, argv, targets);
    cr::Log::SetTraceLog(false);
    cr::SceneRegistry::Clear();
    return status;
}
