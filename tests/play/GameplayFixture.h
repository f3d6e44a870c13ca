#pragma once
#include "content/scenes/GameplayWiring.h"
#include "frontend/LevelSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "play/GameTimerHandler.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"
#include "support/EngineFixture.h"
#include "world/LevelEnabler.h"

#include <memory>
#include <string>
#include <vector>

namespace cr::test {

// A small gameplay scene: every named interface object the manager looks up (panels as layers,
// texts, star images, the throttle slider), the countdown on "TimerText", the level's data on
// "LevelData", the spawn point "TrainPos" over a long straight track heading +Z, one station zone
// (a trigger under its own parent object) and road blocker per stop, and the manager. Physics,
// tweens and an in-memory preference store run; the scene starts with the first frame.
class GameplayFixture : public EngineFixture {
protected:
    static constexpr const char* kPanels[] = {"LevelComplete", "LevelFailed", "PausePopUp",        "ExitCanvas",
                                              "RateCanvas",    "ShareCanvas", "oneTimeShareCanvas"};

    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        SceneRegistry::Register("GameplayTest", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("GameplayTest"));
    }
    void TearDown() override {
        EngineFixture::TearDown();
        Preferences::Uninstall();
    }

    // Builds the scene for `level` with one leg time per stop, then runs the first frame, in
    // which every component starts. Maximum rewards 300 coins and 1000 XP.
    void BuildLevel(std::int32_t level, const std::vector<std::int32_t>& legSeconds) {
        GameObject& line = world().CreateObject("Line");
        RailRunBuilder::Options options;
        options.colliders = false;
        RailRunBuilder::Build(line, std::vector<RailSegment>(20, RailSegment::Straight(100)), options);

        MakeLayer("GamePlayUICanvas");
        for (const char* panel : kPanels) {
            MakeLayer(panel);
        }
        for (const char* name :
             {"WarningText", "SpeedText", "MaxSpeedText", "XPGained", "LC_XP1", "LC_XP2", "LC_XP3", "LC_XPEarned",
              "LC_RewardEarned", "LC_LevleNo", "LF_LevelNo", "LF_Title", "CurrentLevel"}) {
            world().CreateObject(name).AddComponent<Text>();
        }
        for (const char* name : {"Sound", "Star1", "Star2", "Star3", "LC_Star1", "LC_Star2", "LC_Star3"}) {
            world().CreateObject(name).AddComponent<Image>();
        }
        throttle = &world().CreateObject("Accelerometer").AddComponent<Slider>();
        world().CreateObject("DirectionChangeSlider").AddComponent<Slider>();

        GameObject& timerText = world().CreateObject("TimerText");
        timerText.AddComponent<Text>();
        timer = &timerText.AddComponent<GameTimerHandler>();

        data = &world().CreateObject("LevelData").AddComponent<LevelData>();
        data->mi_Level = level;
        data->mi_NoOfStops = static_cast<std::int32_t>(legSeconds.size());
        data->mf_TimeInSec = legSeconds;
        data->_iMaximumRewards = 300;
        data->_iMaximumXPToGainForRewards = 1000;
        data->Awake(); // derives the thresholds from the designer values just set

        world().CreateObject("TrainPos").transform().SetPosition({0, 0, 100});

        std::vector<Ref<Collider>> zones;
        std::vector<Ref<GameObject>> blockers;
        for (std::size_t stop = 0; stop < legSeconds.size(); ++stop) {
            const float z = 400.0f + 300.0f * static_cast<float>(stop);
            GameObject& station = world().CreateObject("Station" + std::to_string(stop + 1));
            station.transform().SetPosition({0, 0, z});
            GameObject& zone = world().CreateObject("StationZone");
            zone.transform().SetParent(&station.transform());
            auto& collider = zone.AddComponent<BoxCollider>(Vector3{6, 4, 40});
            collider.SetIsTrigger(true);
            zones.push_back(collider.SelfRefAs<Collider>());
            blockers.push_back(world().CreateObject("RoadBlocker" + std::to_string(stop + 1)).SelfRef());
        }

        manager = &world().CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        GameplayWiring::WireTrains(*manager);
        manager->_StationTrigger = zones;
        manager->_StationRoadBlocker = blockers;
        RunFrames(1);
    }

    // Ends the opening delay as the camera rig does.
    void StartDriving() { manager->StartGamePlayAfterInitialCameraPos(); }

    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }

    Canvas& Layer(const std::string& name) { return *world().Find(name)->GetComponent<Canvas>(); }
    std::string TextOf(const std::string& name) { return world().Find(name)->GetComponent<Text>()->text(); }
    GameObject* Named(const std::string& name) { return world().Find(name); }
    static PreferenceStore& Prefs() { return Preferences::Store(); }

    GamePlayManager* manager = nullptr;
    GameTimerHandler* timer = nullptr;
    LevelData* data = nullptr;
    Slider* throttle = nullptr;

private:
    void MakeLayer(const char* name) { world().CreateObject(name).AddComponent<Canvas>(); }
};

} // namespace cr::test
