/*
 * Ties a physics world to the engine's fixed step: the subsystem holds it by value, so both end
 * together, and narrows the step's double seconds to the float that the world takes.
 */
#include "platform/physics/PhysicsSystem.h"

#include "platform/core/World.h"
#include "platform/physics/PhysicsWorld.h"

#include <cassert>

namespace cr {
namespace {

class PhysicsSystem : public EngineSystem {
public:
    explicit PhysicsSystem(World& world) : physics_(world) {}
    void PhysicsStep(double seconds) override { physics_.Step(static_cast<float>(seconds)); }

private:
    PhysicsWorld physics_;
};

} // namespace

std::unique_ptr<EngineSystem> MakePhysicsSystem() {
    assert(World::HasCurrent() && "MakePhysicsSystem: create the Engine (and its World) first");
    return std::make_unique<PhysicsSystem>(World::Current());
}

} // namespace cr
