// Routing one pointer event through an interface of 500 elements: four layers of five panels,
// each panel holding twelve labelled buttons. The finger presses and lifts on a button of the
// bottom layer, so every element above it is tested first. Target: at most 20 µs an event,
// median, on one core. Also reported, without a target: the interface's whole frame work with
// one event (laying out the 500 elements, then routing).
#include "BenchTargets.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/input/Touch.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/Image.h"
#include "platform/ui/InterfaceLayout.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

#include <benchmark/benchmark.h>

#include <cassert>
#include <string>

namespace {

constexpr int kLayers = 4;
constexpr int kPanelsPerLayer = 5;
constexpr int kButtonsPerPanel = 12;

cr::RectTransform& AddElement(cr::Scene& scene, cr::GameObject& parent, const std::string& name, cr::Vector2 centre,
                              cr::Vector2 size) {
    cr::GameObject& object = scene.CreateObject(name);
    cr::RectTransform& element = object.AddComponent<cr::RectTransform>();
    element.SetParent(&parent.transform());
    element.SetAnchors({0, 0}, {0, 0});
    element.SetSizeDelta(size);
    element.SetAnchoredPosition(centre);
    return element;
}

// Panels of one layer side by side; each layer shifted so that layers overlap but the bottom
// layer's first button is left uncovered.
void BuildInterface(cr::Scene& scene, int& clicks) {
    int elements = 0;
    for (int layer = 0; layer < kLayers; ++layer) {
        cr::GameObject& canvas = scene.CreateObject("Layer" + std::to_string(layer));
        canvas.AddComponent<cr::Canvas>().SetSortOrder(layer);
        for (int p = 0; p < kPanelsPerLayer; ++p) {
            cr::Vector2 panelCentre(130.0f + 250.0f * p + 40.0f * layer, 360.0f + 20.0f * layer);
            cr::RectTransform& panel = AddElement(scene, canvas, "Panel" + std::to_string(p), panelCentre, {240, 600});
            panel.gameObject().AddComponent<cr::Image>();
            ++elements;
            for (int b = 0; b < kButtonsPerPanel; ++b) {
                std::string name = "Button" + std::to_string(layer) + "_" + std::to_string(p) + "_" + std::to_string(b);
                cr::RectTransform& button =
                    AddElement(scene, panel.gameObject(), name, {120, 25.0f + 50.0f * b}, {220, 44});
                button.gameObject().AddComponent<cr::Image>();
                button.gameObject().AddComponent<cr::Button>().onClick.AddListener([&clicks] { ++clicks; });
                cr::RectTransform& label = AddElement(scene, button.gameObject(), "Label", {110, 22}, {200, 40});
                label.gameObject().AddComponent<cr::Text>().SetText(name);
                elements += 2;
            }
        }
    }
    assert(elements == 500 && "the benchmark's interface has 500 elements");
    (void)elements;
}

struct Bench {
    Bench() {
        cr::SceneRegistry::Clear();
        cr::SceneRegistry::Register("Ui", 0, [this](cr::Scene& scene) { BuildInterface(scene, clicks); });
        engine.Start("Ui");
        cr::ClickRouter::SetHandler([this](const std::string&) { ++routed; });
    }
    ~Bench() {
        cr::ClickRouter::SetHandler({});
        cr::SceneRegistry::Clear();
    }
    // The bottom layer's first button, at the left end of the first panel, reached by no other
    // layer (they start 40 reference pixels further right).
    static cr::TouchEvent EventOnBottomButton(cr::TouchEvent::Kind kind) {
        return {kind, 0, cr::Canvas::ReferenceToScreen({20, 85}), {0, 0}};
    }
    cr::Engine engine;
    int clicks = 0;
    int routed = 0;
};

void BM_RouteOnePointerEventThrough500Elements(benchmark::State& state) {
    Bench bench;
    cr::InterfaceLayout layout;
    layout.Build();
    cr::PointerRouter router;
    const cr::TouchEvent down = Bench::EventOnBottomButton(cr::TouchEvent::Kind::Down);
    const cr::TouchEvent up = Bench::EventOnBottomButton(cr::TouchEvent::Kind::Up);
    bool pressed = false;
    int releases = 0;
    for (auto _ : state) {
        router.Route(pressed ? up : down, layout);
        releases += pressed ? 1 : 0;
        pressed = !pressed;
    }
    if (bench.clicks != releases || bench.routed != releases) {
        state.SkipWithError("the presses did not click the bottom button");
    }
}
BENCHMARK(BM_RouteOnePointerEventThrough500Elements)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

void BM_InterfaceFrameWith500ElementsAndOneEvent(benchmark::State& state) {
    Bench bench;
    cr::InterfaceLayout layout;
    cr::PointerRouter router;
    const cr::TouchEvent down = Bench::EventOnBottomButton(cr::TouchEvent::Kind::Down);
    const cr::TouchEvent up = Bench::EventOnBottomButton(cr::TouchEvent::Kind::Up);
    bool pressed = false;
    int releases = 0;
    for (auto _ : state) {
        layout.Build();
        router.Route(pressed ? up : down, layout);
        releases += pressed ? 1 : 0;
        pressed = !pressed;
    }
    if (bench.clicks != releases) {
        state.SkipWithError("the presses did not click the bottom button");
    }
}
BENCHMARK(BM_InterfaceFrameWith500ElementsAndOneEvent)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

} // namespace

int main(int argc, char** argv) {
    return cr::bench::RunWithTargets(argc, argv, {{"BM_RouteOnePointerEventThrough500Elements", 20.0}});
}
