#pragma once
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/KeyBindings.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/InterfaceSystem.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/LevelEnabler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace cr::test {

// The real gameplay scene of level 2 (no tutorial) with input and the interface running, played
// up to the end of its opening flight: the player has the controls, the train stands.
class LevelInPlayFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        static std::shared_ptr<const LevelCatalogue> shipped =
            std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        ClickEventManager::InstallAsClickRouter(); // clicks reach the gameplay manager
        GameplayScenes::Register(shipped);
        GlobalVariables::iCurrentLevel = 2;
        GlobalVariables::i_CurrentTrainSelected = trainIndex;
        ASSERT_TRUE(engine->Start(SceneNameOf(LevelTheme::Snow)));
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        ASSERT_NE(GamePlayManager::Instance.Get(), nullptr);
    }
    void TearDown() override { EngineFixture::TearDown(); }

    // The catalogue's train driven (counted from 0); set before SetUp.
    std::int32_t trainIndex = 0;

    GamePlayManager* Manager() { return GamePlayManager::Instance.Get(); }
    // The component T of the object called `name`.
    template <class T>
    T& On(const std::string& name) {
        GameObject* object = world().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object->GetComponent<T>();
    }
};

} // namespace cr::test
