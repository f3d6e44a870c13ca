#pragma once
#include "content/look/SceneLook.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace cr::test {

// Visits `node`'s object and everything under it, parents before their children.
inline void WalkTree(Transform& node, const std::function<void(GameObject&)>& visit) {
    visit(node.gameObject());
    for (Transform* child : node.children()) {
        WalkTree(*child, visit);
    }
}

// A running scene with nothing but a theme's sun and look, so that models can be dressed from
// its kit the way a gameplay scene dresses them. Call StartLookScene from SetUp.
class SceneLookFixture : public EngineFixture {
protected:
    void StartLookScene(LevelTheme theme) {
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("Look", 0, [theme](Scene& scene) { SceneLook::MakeSun(scene, theme); });
        ASSERT_TRUE(engine->Start("Look"));
        RunFrames(1);
        kit = SceneLook::Find(world().scenes().activeScene());
        ASSERT_NE(kit, nullptr);
    }

    const SceneLook::Kit* kit = nullptr;
};

} // namespace cr::test
