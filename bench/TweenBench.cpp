// One frame of the tween system with 1,000 running tweens of every kind: moves in world space
// under moving parents, rotations, scale pulses, colour fades, plain values and path tweens along
// curved paths. Target: at most 0.2 ms a frame, median, on one core.
#include "BenchTargets.h"
#include "platform/app/Engine.h"
#include "platform/core/Color.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/tween/TweenSystem.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

class Swatch : public cr::Component, public cr::Tintable {
public:
    cr::Color color() const override { return color_; }
    void SetColor(const cr::Color& color) override { color_ = color; }

private:
    cr::Color color_;
};

constexpr int kTweens = 1000;

// Starts tween number i; all of them loop, so every one is still running in every frame.
void StartTween(cr::GameObject& object, int i, float& sink) {
    using cr::LoopType;
    float time = 0.5f + 0.01f * static_cast<float>(i % 50);
    auto ease = static_cast<cr::EaseType>(i % cr::kEaseTypeCount);
    cr::TweenParams params{.time = time, .ease = ease, .loop = i % 2 ? LoopType::PingPong : LoopType::Loop};
    switch (i % 10) {
    case 0:
    case 1: cr::Tween::MoveTo(object, {5, 2, 0}, params); break;
    case 2: cr::Tween::MoveBy(object, {0, 0, 3}, params); break;
    case 3: cr::Tween::RotateTo(object, {0, 90, 30}, params); break;
    case 4:
    case 5: cr::Tween::ScaleTo(object, {1.1f, 1.1f, 1.1f}, params); break;
    case 6: cr::Tween::ColorTo(object, {0, 0.5f, 1, 0.2f}, params); break;
    case 7: cr::Tween::FadeTo(object, 0, params); break;
    case 8: cr::Tween::ValueTo(object, 0, 100, params, [&sink](float v) { sink += v; }); break;
    case 9: {
        // A closed curved loop at a steady speed, the object turned along it; so slow that it
        // never comes round during the run.
        cr::Tween::PathTo(object, {.points = {{0, 0, 0}, {20, 0, 5}, {30, 2, 25}, {5, 1, 30}},
                                                        .closed = true,
                                                        .speedBased = true,
                                                        .duration = 1e-3f,
                                                        .orientToPath = true,
                                                        .lookAhead = 0.01f});
        break;
    }
    }
}

void BM_AdvanceThousandTweens(benchmark::State& state) {
    cr::SceneRegistry::Clear();
    cr::SceneRegistry::Register("Bench", 0, [](cr::Scene&) {});
    cr::Engine engine;
    auto& system = static_cast<cr::TweenSystem&>(engine.AddSystem(cr::MakeTweenSystem()));
    engine.Start("Bench");
    float sink = 0;
    for (int group = 0; group < kTweens / 20; ++group) {
        cr::GameObject& parent = engine.world().CreateObject("Group" + std::to_string(group));
        parent.transform().SetPosition({static_cast<float>(group), 0, 0});
        parent.transform().SetEulerAngles({0, static_cast<float>(group * 7), 0});
        for (int j = 0; j < 20; ++j) {
            cr::GameObject& object = engine.world().CreateObject("Tweened");
            object.transform().SetParent(&parent.transform());
            object.AddComponent<Swatch>();
            StartTween(object, group * 20 + j, sink);
        }
    }
    engine.RunFrame(cr::Time::kHeadlessFrameTime);
    if (system.count() != static_cast<std::size_t>(kTweens)) {
        state.SkipWithError("not every tween is running");
        return;
    }
    for (auto _ : state) {
        cr::Time::BeginFrame(cr::Time::kHeadlessFrameTime);
        system.Tweens();
    }
    benchmark::DoNotOptimize(sink);
    if (system.count() != static_cast<std::size_t>(kTweens)) {
        state.SkipWithError("tweens ended during the run");
    }
    cr::SceneRegistry::Clear();
}
BENCHMARK(BM_AdvanceThousandTweens)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    return cr::bench::RunWithTargets(argc, argv, {{"BM_AdvanceThousandTweens", 200.0}});
}
