#include "world/PathEnabler_qov.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cr::test {
namespace {

// A zone at the origin that switches three track runs, and free bodies sent through it along Z.
class LevelSetupPathEnablerTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        GameObject& track = MakeObject("Track", {0, 0, 0});
        branch = &MakeObject("branch", {0, 0, 0}, &track);
        main = &MakeObject("main", {0, 0, 0}, &track);
        both = &MakeObject("loop", {0, 0, 0}, &track);
        branch->SetActive(false);
        GameObject& zone = MakeObject("PathEnabler", {0, 2, 0});
        zone.AddComponent<BoxCollider>(Vector3(4, 4, 4)).SetIsTrigger(true);
        PathEnabler_qov& enabler = zone.AddComponent<PathEnabler_qov>();
        enabler.EnablePaths = {branch->SelfRef(), both->SelfRef()};
        enabler.DisablePaths = {main->SelfRef(), both->SelfRef()};
    }

    // A 1 m box named `name` that coasts through the zone at 10 m/s, starting 10 m before it on
    // the side `direction` (+1 or -1) comes from, `across` metres off the zone's centre line.
    Rigidbody& Send(const std::string& name, float direction, float across = 0) {
        GameObject& mover = MakeObject(name, {across, 2, -10 * direction});
        mover.AddComponent<BoxCollider>(Vector3(1, 1, 1));
        Rigidbody& body = mover.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetDrag(0);
        body.SetVelocity({0, 0, 10 * direction});
        return body;
    }

    std::vector<bool> Active() const { return {branch->activeSelf(), main->activeSelf(), both->activeSelf()}; }

    GameObject* branch = nullptr;
    GameObject* main = nullptr;
    GameObject* both = nullptr;
};

TEST_F(LevelSetupPathEnablerTest, OnlyAColliderNamedEngineSwitchesThePathsAndItDoesSoOnEveryEntry) {
    const std::vector<bool> atStart = {false, true, true};
    const std::vector<bool> switched = {true, false, false}; // enabled, disabled, enabled then disabled

    std::vector<Rigidbody*> others = {&Send("Carriage", 1, -1.5f), &Send("Engine2", 1, 0), &Send("engine", 1, 1.5f)};
    RunSeconds(2);
    for (Rigidbody* other : others) {
        ASSERT_GT(other->transform().position().z, 4) << other->gameObject().name() << " has passed the zone";
    }
    EXPECT_EQ(Active(), atStart) << "only other colliders have passed";

    Rigidbody& engineBody = Send("Engine", 1);
    RunSeconds(2);
    ASSERT_GT(engineBody.transform().position().z, 4) << "the engine has passed the zone";
    EXPECT_EQ(Active(), switched);

    // Put the paths back; the engine comes back through the zone and switches them again.
    branch->SetActive(false);
    main->SetActive(true);
    both->SetActive(true);
    engineBody.SetVelocity({0, 0, -10});
    RunSeconds(2);
    ASSERT_LT(engineBody.transform().position().z, -4) << "the engine has passed the zone again";
    EXPECT_EQ(Active(), switched);
}

} // namespace
} // namespace cr::test
