// One headless frame of a scene of 5,000 active components that each have Update and
// FixedUpdate. Target: at most 0.5 ms a frame, median, on one core.
#include "BenchTargets.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"

#include <benchmark/benchmark.h>

namespace {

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
    return cr::bench::RunWithTargets(argc, argv, {{"BM_FrameWith5000Components", 500.0}});
}
