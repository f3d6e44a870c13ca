// One physics step of a level-sized world: three consists of six bodies each (two car bodies,
// four wheels) driven round a loop of track 3.1 km long, with trigger volumes spread along the
// track and 50 solid obstacles beside it. Checked: at most 150 µs a step, median, on one core,
// with 400 trigger volumes (the goal is 40 µs, printed beside the figure until it is met); the
// cost grows no faster than the number of volumes (4,000 volumes may cost at most ten times as
// much; the ratio is printed and checked).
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
#include <vector>

namespace {

constexpr float kLoopRadius = 500; // metres
constexpr int kLoopPieces = 36;    // arcs of 10°
constexpr int kObstacles = 50;
constexpr int kConsists = 3;

// Per-step wall times of each configuration, over all repetitions, in microseconds.
std::map<int, std::vector<double>> gStepTimes;

cr::Vector3 OnLoop(float angle, float outward, float height) {
    float r = kLoopRadius + outward;
    // The loop starts at the origin heading +Z and turns right round the centre (500, 0, 0).
    return {kLoopRadius - r * std::cos(angle), height, r * std::sin(angle)};
}

struct TrainOnLoop {
    cr::RailConsist* consist = nullptr;
    std::vector<cr::Rigidbody*> wheels;
};

TrainOnLoop MakeTrain(cr::Scene& scene, int index) {
    TrainOnLoop train;
    cr::GameObject& root = scene.CreateObject("Train" + std::to_string(index));
    train.consist = &root.AddComponent<cr::RailConsist>();
    for (int car = 0; car < 2; ++car) {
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

void RunPhysicsStep(benchmark::State& state, int triggerCount) {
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
        trains.push_back(MakeTrain(scene, i));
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
    std::vector<double>& times = gStepTimes[triggerCount];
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
    RunPhysicsStep(state, 400);
}
void BM_PhysicsStep4000Triggers(benchmark::State& state) {
    RunPhysicsStep(state, 4000);
}
BENCHMARK(BM_PhysicsStep400Triggers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
BENCHMARK(BM_PhysicsStep4000Triggers)->Unit(benchmark::kMicrosecond)->MinTime(0.5);

double Median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    int status = cr::bench::RunWithTargets(
        argc, argv, {{"BM_PhysicsStep400Triggers", 150.0}, {"BM_PhysicsStep4000Triggers", 1500.0}});
    double few = Median(gStepTimes[400]);
    double many = Median(gStepTimes[4000]);
    if (few > 0) {
        constexpr double kGoal = 40.0; // µs a step with 400 volumes
        std::printf("GOAL BM_PhysicsStep400Triggers: per-step median %.2f us, goal %.0f us: %s\n", few, kGoal,
                    few <= kGoal ? "met" : "not yet");
    }
    if (few > 0 && many > 0) {
        double ratio = many / few;
        bool linear = ratio <= 10.0;
        std::printf(
            "RATIO 4000 vs 400 trigger volumes: %.2f us / %.2f us = %.2f (ten times the volumes; at most 10): %s\n",
            many, few, ratio, linear ? "met" : "MISSED");
        if (!linear) {
            status = 1;
        }
    }
    return status;
}
