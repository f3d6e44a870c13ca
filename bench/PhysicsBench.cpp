// One physics step of a level-sized world: three consists driven round a loop of track 3.1 km
// long, with trigger volumes spread along the track and 50 solid obstacles beside it. A consist
// is two cars (each a car body on four wheels: six bodies a consist) or, for the carriage
// curve, six cars. Checked: at most 150 µs a step, median, on one core, with 400 trigger
// volumes and two-car consists (the goal is 40 µs, printed beside the figure until it is met);
// the cost grows no faster than the number of volumes (4,000 volumes may cost at most ten
// times as much) and about as the number of carriages (three times the carriages at most four
// times as much: linear, with room for a loaded machine); both ratios are printed and checked.
#include "BenchTargets.h"
#include "platform/app/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace {

constexpr float kLoopRadius = 500; // metres
constexpr int kLoopPieces = 36;    // arcs of 10°
constexpr int kObstacles = 50;
constexpr int kConsists = 3;
constexpr int kShortTrain = 2; // cars a consist
constexpr int kLongTrain = 6;

// Per-step wall times of each configuration (trigger volumes, cars a consist), over all
// repetitions, in microseconds.
std::map<std::pair<int, int>, std::vector<double>> gStepTimes;

cr::Vector3 OnLoop(float angle, float outward, float height) {
    float r = kLoopRadius + outward;
    // The loop starts at the origin heading +Z and turns right round the centre (500, 0, 0).
    return {kLoopRadius - r * std::cos(angle), height, r * std::sin(angle)};
}

struct TrainOnLoop {
    cr::RailConsist* consist = nullptr;
    std::vector<cr::Rigidbody*> wheels;
};

TrainOnLoop MakeTrain(cr::Scene& scene, int index, int cars) {
    TrainOnLoop train;
    cr::GameObject& root = scene.CreateObject("Train" + std::to_string(index));
    train.consist = &root.AddComponent<cr::RailConsist>();
    for (int car = 0; car < cars; ++car) {
        cr::GameObject& body = scene.CreateObject("Car");
        body.transform().SetParent(&root.transform(), false);
        cr::Rigidbody& carBody = body.AddComponent<cr::Rigidbody>();
        carBody.SetMass(20000);
        carBody.SetDrag(0.02f);
        body.AddComponent<cr::BoxCollider>(cr::Vector3(3, 3.6f, 14.4f), cr::Vector3(0, 2, 0));
        float middle = 15.0f * static_cast<float>(car) + 7.5f;
        train.consist->AttachCarBody(carBody, middle - 5, middle + 5);
        for (int w = 0; w < 2; ++w) {
            cr::GameObject& wheelObject = scene.CreateObject("Wheel");
            wheelObject.transform().SetParent(&body.transform(), false);
            cr::Rigidbody& wheel = wheelObject.AddComponent<cr::Rigidbody>();
            wheel.SetMass(1000);
            wheel.SetMaxAngularVelocity(50);
            wheelObject.AddComponent<cr::SphereCollider>(0.45f);
            train.consist->AttachWheel(wheel, w == 0 ? middle - 5 : middle + 5, 0.45f);
            train.wheels.push_back(&wheel);
        }
    }
    return train;
}

void BuildWorld(cr::Scene& scene, int triggerCount) {
    cr::GameObject& loop = scene.CreateObject("Loop");
    std::vector<cr::RailSegment> arcs(kLoopPieces, cr::RailSegment::Arc(kLoopRadius, 360.0f / kLoopPieces));
    cr::RailRunBuilder::Build(loop, arcs);
    for (int i = 0; i < triggerCount; ++i) {
        float angle = 6.2831853f * (static_cast<float>(i) + 0.5f) / static_cast<float>(triggerCount);
        cr::GameObject& zone = scene.CreateObject("Zone");
        zone.transform().SetPosition(OnLoop(angle, 0, 2));
        zone.transform().SetEulerAngles({0, angle * 57.29578f, 0});
        zone.AddComponent<cr::BoxCollider>(cr::Vector3(4, 4, 4)).SetIsTrigger(true);
    }
    for (int i = 0; i < kObstacles; ++i) {
        float angle = 6.2831853f * static_cast<float>(i) / kObstacles;
        cr::GameObject& post = scene.CreateObject("Post");
        post.transform().SetPosition(OnLoop(angle, i % 2 ? 3.5f : -3.5f, 2));
        post.AddComponent<cr::BoxCollider>(cr::Vector3(0.5f, 4, 0.5f));
    }
}

void RunPhysicsStep(benchmark::State& state, int triggerCount, int cars) {
    cr::SceneRegistry::Clear();
    cr::SceneRegistry::Register("Bench", 0, [triggerCount](cr::Scene& scene) { BuildWorld(scene, triggerCount); });
    cr::Engine engine;
    engine.AddSystem(cr::MakePhysicsSystem());
    engine.Start("Bench");
    cr::PhysicsWorld& physics = cr::PhysicsWorld::Current();
    cr::Scene& scene = engine.world().scenes().activeScene();
    std::vector<TrainOnLoop> trains;
    for (int i = 0; i < kConsists; ++i) {
        cr::RailPiece& piece =
            *engine.world().Find("Piece" + std::to_string(i * kLoopPieces / kConsists))->GetComponent<cr::RailPiece>();
        trains.push_back(MakeTrain(scene, i, cars));
        trains.back().consist->PlaceOnTrack(piece, 40);
        trains.back().consist->SetSpeed(15);
    }
    auto drive = [&] {
        for (TrainOnLoop& train : trains) {
            for (cr::Rigidbody* wheel : train.wheels) {
                wheel->AddRelativeTorque({2000, 0, 0});
            }
        }
    };
    for (int i = 0; i < 200; ++i) {
        drive();
        physics.Step(0.02f);
    }
    std::vector<double>& times = gStepTimes[{triggerCount, cars}];
    for (auto _ : state) {
        drive();
        auto start = std::chrono::steady_clock::now();
        physics.Step(0.02f);
        auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    cr::SceneRegistry::Clear();
}

void BM_PhysicsStep400Triggers(benchmark::State& state) {
    RunPhysicsStep(state, 400, kShortTrain);
}
void BM_PhysicsStep4000Triggers(benchmark::State& state) {
    RunPhysicsStep(state, 4000, kShortTrain);
}
void BM_PhysicsStep400TriggersLongTrains(benchmark::State& state) {
    RunPhysicsStep(state, 400, kLongTrain);
}
BENCHMARK(BM_PhysicsStep400Triggers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PhysicsStep4000Triggers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
// Fewer iterations than the others: each step is three times as long, and the median of the
// steps is what is read.
BENCHMARK(BM_PhysicsStep400TriggersLongTrains)->Unit(benchmark::kMicrosecond)->MinTime(0.2);

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int status = cr::bench::RunWithTargets(argc, argv,
                                           {{"BM_PhysicsStep400Triggers", 150.0},
                                            {"BM_PhysicsStep4000Triggers", 1500.0},
                                            {"BM_PhysicsStep400TriggersLongTrains", 450.0}});
    double few = Median(gStepTimes[{400, kShortTrain}]);
    double many = Median(gStepTimes[{4000, kShortTrain}]);
    double longTrains = Median(gStepTimes[{400, kLongTrain}]);
    if (few > 0) {
        constexpr double kGoal = 40.0; // µs a step with 400 volumes
        std::printf("GOAL BM_PhysicsStep400Triggers: per-step median %.2f us, goal %.0f us: %s\n", few, kGoal,
                    few <= kGoal ? "met" : "not yet");
    }
    // A ratio is checked only when both of its figures were measured (a filtered run has fewer).
    auto checkRatio = [&](double more, const char* what, double limit) {
        if (few <= 0 || more <= 0) {
            return;
        }
        double ratio = more / few;
        bool linear = ratio <= limit;
        std::printf("RATIO %s: %.2f us / %.2f us = %.2f (at most %.0f): %s\n", what, more, few, ratio, limit,
                    linear ? "met" : "MISSED");
        if (!linear) {
            status = 1;
        }
    };
    checkRatio(many, "4000 vs 400 trigger volumes (ten times the volumes)", 10.0);
    checkRatio(longTrains, "6 vs 2 cars a consist, 400 volumes (three times the carriages)", 4.0);
    return status;
}
