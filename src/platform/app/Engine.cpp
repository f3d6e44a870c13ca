/*
 * Drives one frame by alternating the World's phases with passes over the added systems. Each pass
 * reaches every system before the next phase begins, so a later phase sees the finished work of
 * the earlier ones.
 */
#include "platform/app/Engine.h"

#include "platform/core/Time.h"

namespace cr {

Engine::Engine() : world_(std::make_unique<World>()) {}

// The world goes first: components may still reach subsystems while they are destroyed.
Engine::~Engine() { world_.reset(); }

// The returned reference outlasts growth of the vector, because only the owning pointers move. The
// system must not be null.
EngineSystem& Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
    systems_.push_back(std::move(system));
    return *systems_.back();
}

bool Engine::Start(std::string_view firstScene) { return world_->scenes().LoadNow(firstScene); }

void Engine::RunFrame(double realSeconds) {
    // May be 0, in which case the fixed loop is skipped and Update still runs once.
    int fixedSteps = Time::BeginFrame(realSeconds);
    for (auto& system : systems_) {
        system->Input();
    }
    world_->RunStarts();
    for (auto& system : systems_) {
        system->RouteInput();
    }
    // Each step is completed before the next: two steps run update, physics, update, physics, not
    // both updates first.
    for (int step = 0; step < fixedSteps; ++step) {
        Time::BeginFixedStep();
        world_->RunFixedUpdate();
        for (auto& system : systems_) {
            system->PhysicsStep(Time::kFixedDeltaTime);
        }
        Time::EndFixedStep();
    }
    // Repeated so that starts that became due during routing or the fixed steps run before Update.
    world_->RunStarts();
    world_->RunUpdate();
    world_->RunTimersAndRoutines();
    world_->RunLateUpdate();
    for (auto& system : systems_) {
        system->Tweens();
    }
    for (auto& system : systems_) {
        system->Render();
    }
    for (auto& system : systems_) {
        system->Interface();
    }
    world_->RunOnGUI();
    for (auto& system : systems_) {
        system->Audio();
    }
    world_->EndOfFrame();
    for (auto& system : systems_) {
        system->EndOfFrame();
    }
}

} // namespace cr
