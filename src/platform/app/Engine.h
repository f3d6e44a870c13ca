#pragma once
#include "platform/core/EngineSystem.h"
#include "platform/core/World.h"

#include <memory>
#include <vector>

namespace cr {

// The main loop's frame, in one place. Owns the World and the subsystems that plug into the
// frame. Windowed and headless runners differ only in how much real time each frame covers
// (headless: exactly Time::kHeadlessFrameTime).
class Engine {
public:
    Engine();
    ~Engine();

    World& world() { return *world_; }
    // Adds a subsystem; each phase calls subsystems in the order they were added.
    EngineSystem& AddSystem(std::unique_ptr<EngineSystem> system);

    // Builds and activates the first scene. False (logged) when it is unknown.
    bool Start(std::string_view firstScene);
    // One frame of `realSeconds`:
    // input → pointer routing → fixed steps (FixedUpdate, physics, callbacks) → Update → due timers and routines →
    // LateUpdate → tweens → render → interface (OnGUI) → audio → deferred destroy and scene change.
    void RunFrame(double realSeconds);

private:
    std::vector<std::unique_ptr<EngineSystem>> systems_;
    std::unique_ptr<World> world_;
};

} // namespace cr
