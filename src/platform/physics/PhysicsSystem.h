#pragma once
#include "platform/core/EngineSystem.h"

#include <memory>

namespace cr {

class PhysicsWorld;

// The engine subsystem that owns the PhysicsWorld of the current World and steps it in every
// fixed step (after FixedUpdate). Create it once the Engine exists and before the first scene
// starts: engine.AddSystem(MakePhysicsSystem()).
std::unique_ptr<EngineSystem> MakePhysicsSystem();

} // namespace cr
