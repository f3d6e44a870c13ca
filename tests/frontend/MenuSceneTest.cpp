#include "cameras/SmoothFollowCs.h"
#include "content/scenes/MenuSceneBuilder.h"
#include "frontend/MenuPageCamera.h"
#include "frontend/MenuPageHandler.h"
#include "frontend/MenuTrainMovement.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Image.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>

namespace cr::test {
namespace {

// The menu scene in a fresh engine over an empty store.
class MenuSceneTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        GlobalVariables::i_CurrentTrainSelected = 0;
        MenuSceneBuilder::Register();
        ASSERT_TRUE(SceneManager::LoadScene(MenuSceneBuilder::kSceneName));
        RunFrames(2); // built, then started
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Preferences::Uninstall();
    }
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    MenuTrainMovement* Drive() {
        GameObject* camera = world().Find("MainCamera");
        return camera ? camera->GetComponent<MenuPageCamera>()->_scr.Get() : nullptr;
    }
};

// The camera flies to its viewpoint over 3 s; 3.5 s after the start the train's drive and the
// long-view follower come on, and the train runs round its loop no faster than its cap.
TEST_F(MenuSceneTest, TheTrainStartsWhenTheFlightEndsAndKeepsUnderItsCap) {
    GameObject* camera = world().Find("MainCamera");
    ASSERT_NE(camera, nullptr);
    const Vector3 viewpoint = world().Find("MenuCameraPos")->transform().position();
    EXPECT_EQ(camera->GetComponent<Camera>()->CullDistanceOf(9), MenuPageCamera::kLayerCullDistance);
    EXPECT_EQ(camera->GetComponent<Camera>()->CullDistanceOf(12), camera->GetComponent<Camera>()->farClipPlane);
    MenuTrainMovement* drive = Drive();
    ASSERT_NE(drive, nullptr);
    ASSERT_EQ(drive->_WheelRigidBodys.size(), 4u) << "the engine's driven wheels";
    SmoothFollowCs* follow = camera->GetComponent<SmoothFollowCs>();
    const Vector3 trainAtStart = follow->player->transform().position();

    RunSeconds(3.1);
    EXPECT_LT(glm::distance(camera->transform().position(), viewpoint), 0.01f) << "the flight is over";
    RunSeconds(0.3); // 3.43 s after the start
    EXPECT_FALSE(drive->enabled());
    EXPECT_FALSE(follow->enabled());
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::InititalAniamtion);
    RunSeconds(0.1);
    EXPECT_TRUE(drive->enabled());
    EXPECT_TRUE(follow->enabled());
    EXPECT_LT(glm::distance(follow->player->transform().position(), trainAtStart), 0.01f) << "it stood till now";

    float fastest = 0;
    for (int second = 0; second < 20; ++second) {
        RunSeconds(1);
        fastest = std::max(fastest, drive->m_fTrainSpeed);
    }
    EXPECT_GT(fastest, 0.5f * drive->currentMaxSpeed) << "it gets going";
    EXPECT_LE(fastest, drive->currentMaxSpeed + 2) << "the drive lets go at the cap";
    EXPECT_GT(glm::distance(follow->player->transform().position(), trainAtStart), 20.0f);
    EXPECT_LT(glm::distance(camera->transform().position(), follow->player->transform().position()), 60.0f)
        << "the camera follows the train";
}

// Credits shown and hidden again leave the settings background on, at half opacity; leaving
// the settings page from shown credits resets them and the background.
TEST_F(MenuSceneTest, CreditsShownAndHiddenLeaveTheBackgroundAtHalfOpacity) {
    RunSeconds(5.3);
    MenuPageHandler* menu = MenuPageHandler::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
    Image* background = menu->_SettingsBG.Get();
    menu->OnButtonClick("Settings");
    RunSeconds(1.05);
    ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Settings);
    EXPECT_FLOAT_EQ(background->color().a, 0.5f);

    menu->OnButtonClick("Credits");
    RunSeconds(1);
    EXPECT_TRUE(menu->isCreditsVisible);
    EXPECT_FALSE(background->enabled());
    EXPECT_FLOAT_EQ(background->color().a, 0);
    menu->OnButtonClick("Credits");
    RunSeconds(1);
    EXPECT_FALSE(menu->isCreditsVisible);
    EXPECT_TRUE(background->enabled());
    EXPECT_FLOAT_EQ(background->color().a, 0.5f);

    menu->OnButtonClick("Credits");
    RunSeconds(1);
    menu->OnButtonClick("Menu");
    EXPECT_FALSE(menu->isCreditsVisible);
    EXPECT_TRUE(background->enabled());
    RunSeconds(1.05);
    EXPECT_EQ(GlobalVariables::mMenuState, eMENU_STATE::Menu);
}

// "Sounds" on a store without the sound key stores 1 (muted) and shows the muted picture; a
// second press stores 0 and shows sound on again.
TEST_F(MenuSceneTest, SoundsWithoutAStoredSettingMutes) {
    RunSeconds(5.3);
    MenuPageHandler* menu = MenuPageHandler::Instance.Get();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->_SoundSpr.size(), 2u);
    EXPECT_EQ(menu->_SoundBtn->sprite(), menu->_SoundSpr[0]);
    menu->OnButtonClick("Settings");
    RunSeconds(1.05);
    menu->OnButtonClick("Sounds");
    EXPECT_EQ(Preferences::Store().GetInt(GlobalVariables::sSoundsString, -1), 1);
    EXPECT_EQ(menu->_SoundBtn->sprite(), menu->_SoundSpr[1]);
    menu->OnButtonClick("Sounds");
    EXPECT_EQ(Preferences::Store().GetInt(GlobalVariables::sSoundsString, -1), 0);
    EXPECT_EQ(menu->_SoundBtn->sprite(), menu->_SoundSpr[0]);
}

} // namespace
} // namespace cr::test
