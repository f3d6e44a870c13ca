// One headless frame of a scene of 5,000 active components that each have Update and
// FixedUpdate (and no LateUpdate or OnGUI, as most of the game's behaviours). Goal: at most
// 150 us a frame, median, on one core; the check fails only above 0.5 ms, so that a loaded
// machine does not fail it (an idle core gives about 150 us, a loaded one twice that).
#include "BenchTargets.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"

#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

constexpr double kGoalMicroseconds = 150.0;
constexpr double kLimitMicroseconds = 500.0;

// A little work in each hook, so the loop cannot be folded away.
class Spinner : public cr::Component {
public:
    void FixedUpdate() override { angle_ += 0.5f * cr::Time::deltaTime(); }
    void Update() override { transform().SetLocalEulerAngles({0, angle_, 0}); }

private:
    float angle_ = 0;
};

void BM_FrameWith5000Components(benchmark::State& state) {
    cr::SceneRegistry::Clear();
    cr::SceneRegistry::Register("Bench", 0, [](cr::Scene& scene) {
        for (int i = 0; i < 50; ++i) {
            cr::GameObject& group = scene.CreateObject("Group" + std::to_string(i));
            for (int j = 0; j < 100; ++j) {
                cr::GameObject& object = scene.CreateObject("Spinner");
                object.transform().SetParent(&group.transform());
                object.AddComponent<Spinner>();
            }
        }
    });
    cr::Engine engine;
    engine.Start("Bench");
    engine.RunFrame(cr::Time::kHeadlessFrameTime);
    for (auto _ : state) {
        engine.RunFrame(cr::Time::kHeadlessFrameTime);
    }
}
BENCHMARK(BM_FrameWith5000Components)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    std::printf("GOAL BM_FrameWith5000Components: median at most %.0f us (checked against %.0f us)\n",
                kGoalMicroseconds, kLimitMicroseconds);
    return cr::bench::RunWithTargets(argc, argv, {{"BM_FrameWith5000Components", kLimitMicroseconds}});
}
