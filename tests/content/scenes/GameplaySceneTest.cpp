/*
 * Builds gameplay scenes from level data and checks them, from the object tree at the start to a
 * train driven through the zones and a run of the program itself. StartLevel makes a fresh engine
 * with the chosen level, then Roots and ActiveNames read the scene that came up. The expected
 * values come mostly from the LevelDefinition the scene was built from; the full-format test
 * instead writes out figures that mirror its fixture. The chosen level travels through the global
 * GlobalVariables::iCurrentLevel, so it has to be set before a scene is started or loaded. In the
 * drive test a ZoneLog on the engine records the zones entered, to be compared with distances
 * worked out from the same definition.
 */
#include "cameras/TrainStaticCamera.h"
#include "content/level/DriverPath.h"
#include "content/level/LevelCatalogue.h"
#include "content/level/LevelFixture.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/LevelRootBuilder.h"
#include "content/scenes/SceneRoots.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "play/InstructionTriggerScript.h"
#include "play/TriggerPropertiesForTrain.h"
#include "services/ButtonAnims.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"
#include "support/EngineFixture.h"
#include "support/RunCabRide.h"
#include "world/LevelEnabler.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/PathEnabler_qov.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// The shipped levels, read once for the whole suite.
std::shared_ptr<const LevelCatalogue> Shipped() {
    // The static pointer keeps the catalogue alive until the program ends, so the LevelDefinition
    // references that StartLevel returns for shipped levels stay valid in a test.
    static std::shared_ptr<const LevelCatalogue> catalogue =
        std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
    return catalogue;
}

// A level that uses every part of the format (see the level loader's fixture), level 3 of a
// folder of its own.
std::shared_ptr<const LevelCatalogue> FullFormatCatalogue() {
    // The folder object ends with this function; what outlives it is the catalogue already read
    // from it.
    TemporaryFolder folder;
    // The stream is a temporary, destroyed at the end of this statement. That flushes and closes
    // the file before LoadFolder reads it on the next line; a named stream would still be open
    // with text in its buffer.
    std::ofstream(folder.path() + "/level03.json") << kFullLevel;
    auto catalogue = std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadFolder(folder.path()));
    // The message is evaluated only when the check fails, that is when the list has at least one
    // problem, so front() is never called on an empty list.
    EXPECT_TRUE(catalogue->problems().empty()) << catalogue->problems().front();
    return catalogue;
}

// Every object name the level's code looks up when a gameplay scene starts, and the control
// names scripts use; each must exist exactly once among the active objects.
const std::vector<std::string> kNamedOnce = {"Accelerometer",
                                             "DirectionChangeSlider",
                                             "WarningText",
                                             "SpeedText",
                                             "MaxSpeedText",
                                             "XPGained",
                                             "Sound",
                                             "LevelComplete",
                                             "LevelFailed",
                                             "PausePopUp",
                                             "ExitCanvas",
                                             "RateCanvas",
                                             "ShareCanvas",
                                             "oneTimeShareCanvas",
                                             "GamePlayUICanvas",
                                             "Star1",
                                             "Star2",
                                             "Star3",
                                             "LC_Star1",
                                             "LC_Star2",
                                             "LC_Star3",
                                             "LC_XP1",
                                             "LC_XP2",
                                             "LC_XP3",
                                             "LC_XPEarned",
                                             "LC_RewardEarned",
                                             "LC_LevleNo",
                                             "LF_LevelNo",
                                             "LF_Title",
                                             "CurrentLevel",
                                             "LevelData",
                                             "TrainPos",
                                             "BrakeButton",
                                             "ReverseButton",
                                             "TimerText",
                                             "CameraButton",
                                             "Horn",
                                             "PauseButton",
                                             "Light",
                                             "InsOkButton",
                                             "Halt",
                                             "Resume",
                                             "NextLevel",
                                             "Exit",
                                             "PlayOn",
                                             "Pos1",
                                             "Pos2",
                                             "Pos3"};
// Buttons that several panels carry, one each.
const std::vector<std::string> kOnPanels = {"Retry", "Home", "Share", "Cancel", "Cancelshare", "Rate", "Later"};
// Layers that must exist but not be shown when a level starts. The prompt layer,
// InstructionCanvas, is listed with the panels but is exempt from the ButtonAnims check.
const std::vector<std::string> kPanels = {"LevelComplete", "LevelFailed", "PausePopUp",         "ExitCanvas",
                                          "RateCanvas",    "ShareCanvas", "oneTimeShareCanvas", "InstructionCanvas"};

// Holds the helpers the scene tests share. A test may call StartLevel several times; each call
// discards the engine of the one before, so pointers and references into the earlier world must
// not be kept across it.
class GameplaySceneTest : public EngineFixture {
protected:
    void TearDown() override {
        // The global outlives the engine, so it is put back to 1 here; otherwise the next test in
        // this process would begin with the last level chosen.
        GlobalVariables::iCurrentLevel = 1;
        EngineFixture::TearDown();
    }

    // Starts the scene that holds `level` with that level chosen, in a fresh engine with physics
    // and tweens.
    const LevelDefinition& StartLevel(int level, std::shared_ptr<const LevelCatalogue> catalogue = Shipped()) {
        // The order matters when a test starts one level after another: the old engine and its
        // world go first, then the clock and the scene registry are reset, and only then is a new
        // engine made. Resetting the registry lets the same level number come from another
        // catalogue, as level 3 does in the drive test.
        engine.reset();
        Time::Reset();
        SceneRegistry::Clear();
        engine = std::make_unique<Engine>();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem()); // the train's doors tween when the scene starts
        GameplayScenes::Register(catalogue);
        // The level must be in the catalogue. An ASSERT cannot be used in a function that returns
        // a value, so the check below reports a missing level without ending the function.
        const LevelDefinition* definition = catalogue->FindLevel(level).level;
        EXPECT_NE(definition, nullptr) << "level " << level;
        // Set before Start, because the scene picks the root to activate and the figures to load
        // by this number.
        GlobalVariables::iCurrentLevel = level;
        EXPECT_TRUE(engine->Start(SceneNameOf(definition->theme)));
        // The reference points into the catalogue, not into the engine, so it is valid for as long
        // as the caller or Shipped() holds that catalogue.
        return *definition;
    }

    // The scene keeps its lists of root objects in the SceneRoots component of the object
    // "GameplayScene", so this works only after a scene has been started.
    SceneRoots& Roots() {
        GameObject* object = world().Find("GameplayScene");
        EXPECT_NE(object, nullptr);
        return *object->GetComponent<SceneRoots>();
    }

    // Active objects by name under every root of the scene.
    std::map<std::string, int> ActiveNames() {
        std::map<std::string, int> names;
        // A std::function rather than a plain lambda, because the walk calls itself for the
        // children of each node.
        std::function<void(Transform&)> walk = [&](Transform& node) {
            // An object below an inactive one is inactive in the hierarchy too, so the whole
            // branch can be dropped here. This is what keeps the roots of the unchosen levels out
            // of the count.
            if (!node.gameObject().activeInHierarchy()) {
                return;
            }
            // Counts rather than marks the name, so a duplicate shows: a name found under two
            // active parents ends at 2 and fails a check for exactly 1.
            ++names[node.gameObject().name()];
            for (Transform* child : node.children()) {
                walk(*child);
            }
        };
        SceneRoots& roots = Roots();
        // The loop runs over pointers to the two lists, which avoids copying the vectors of
        // references. Objects outside these roots are not counted.
        for (const auto* list : {&roots.levelRoots, &roots.interfaceRoots}) {
            for (const Ref<GameObject>& root : *list) {
                walk(root->transform());
            }
        }
        return names;
    }
};

// Starts levels 1 to 5 in turn, each in a fresh engine, and compares the scene with its
// definition. ASSERT is used where a later line dereferences or indexes the value and EXPECT
// elsewhere, so one wrong figure does not hide the rest; a failed ASSERT ends the loop for the
// remaining levels as well.
TEST_F(GameplaySceneTest, EachLevelStartsWithEveryNamedObjectOnceAndOnlyItsOwnRootActive) {
    for (int level = 1; level <= 5; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const LevelDefinition& definition = StartLevel(level);
        EXPECT_EQ(world().scenes().activeScene().name(), SceneNameOf(definition.theme));

        std::map<std::string, int> names = ActiveNames();
        for (const std::string& name : kNamedOnce) {
            // Indexing the map adds a missing name with the count 0, so an absent object and a
            // duplicated one both fail this comparison, and the printed count tells which it was.
            EXPECT_EQ(names[name], 1) << name;
        }
        for (const std::string& name : kOnPanels) {
            // These names repeat from panel to panel, so only their presence is checked, not a
            // count.
            EXPECT_GE(names[name], 1) << name;
        }

        // Every level of the theme has its root; only the chosen one is active.
        std::vector<std::string> expectedRoots, activeRoots, builtRoots;
        // The expected names are gathered in the catalogue's order and the vectors are compared
        // whole, so the roots must match in order as well as in number.
        for (const LevelDefinition* themed : Shipped()->LevelsOfTheme(definition.theme)) {
            expectedRoots.push_back(themed->RootName());
        }
        for (const Ref<GameObject>& root : Roots().levelRoots) {
            builtRoots.push_back(root->name());
            if (root->activeInHierarchy()) {
                activeRoots.push_back(root->name());
            }
        }
        EXPECT_EQ(builtRoots, expectedRoots);
        // Comparing with a one-element list catches three faults at once: no active root, the
        // wrong one, or a second one left on.
        EXPECT_EQ(activeRoots, std::vector<std::string>{definition.RootName()});
        // The level set-up switched them: it lists every root and knows the scene's managers.
        ASSERT_TRUE(LevelEnabler::mee);
        const LevelEnabler& enabler = *LevelEnabler::mee;
        std::vector<std::string> listedRoots;
        for (const Ref<GameObject>& root : enabler.levels_all) {
            listedRoots.push_back(root->name());
        }
        // The set-up's list must follow the same order as the built roots, so an index means the
        // same level in both.
        EXPECT_EQ(listedRoots, expectedRoots);
        EXPECT_EQ(enabler.LevelName, definition.RootName());
        EXPECT_EQ(enabler.Ui_manager.Get(), world().Find("GamePlayManager"));
        EXPECT_EQ(enabler.Camera_manager.Get(), world().Find("MainCamera"));

        // The level's figures, and the interface's starting state.
        LevelData* data = world().Find("LevelData")->GetComponent<LevelData>();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->mi_Level, level);
        EXPECT_EQ(data->mi_NoOfStops, definition.rewards.stops);
        EXPECT_EQ(data->mf_TimeInSec, definition.rewards.legTimes);
        EXPECT_EQ(data->_iMaximumXPToGainForRewards, definition.rewards.maximumXP);
        // The manager holds each stop's station zone and road blocker, in the order of the stops.
        GamePlayManager* manager = world().Find("GamePlayManager")->GetComponent<GamePlayManager>();
        ASSERT_NE(manager, nullptr);
        // The sizes are settled before the loop, since the loop uses one index for the stations of
        // the definition and for the manager's parallel lists.
        ASSERT_EQ(manager->_StationTrigger.size(), definition.stations.size());
        ASSERT_EQ(manager->_StationRoadBlocker.size(), definition.stations.size());
        for (std::size_t i = 0; i < definition.stations.size(); ++i) {
            const std::string& station = definition.stations[i].name;
            ASSERT_TRUE(manager->_StationTrigger[i]) << station;
            ASSERT_TRUE(manager->_StationRoadBlocker[i]) << station;
            EXPECT_TRUE(manager->_StationTrigger[i]->isTrigger()) << station;
            // The zone's collider sits two levels below the station's object, while the road
            // blocker checked next sits one level below it. Adding or removing a level of nesting
            // in the scene breaks these lookups even when the station itself is right.
            EXPECT_EQ(manager->_StationTrigger[i]->transform().parent()->parent()->gameObject().name(), station);
            EXPECT_EQ(manager->_StationRoadBlocker[i]->transform().parent()->gameObject().name(), station);
            EXPECT_NE(manager->_StationRoadBlocker[i]->GetComponent<BoxCollider>(), nullptr) << station;
            // Its passengers wait on the platform's side, every one of them, and none on the other.
            ASSERT_EQ(manager->_StationCharacters.size(), definition.stations.size());
            const bool left = definition.stations[i].side == TrackSide::Left;
            // Side takes true for the left platform. A station on the left with 6 passengers must
            // give 6 for Side(true) and none for Side(false); one on the right gives the reverse.
            const StationCharacters& waiting = manager->_StationCharacters[i];
            EXPECT_EQ(waiting.Side(left).size(), static_cast<std::size_t>(definition.stations[i].passengers))
                << station;
            EXPECT_TRUE(waiting.Side(!left).empty()) << station;
        }
        EXPECT_TRUE(world().Find("GamePlayUICanvas")->GetComponent<Canvas>()->isShown());
        for (const std::string& panel : kPanels) {
            // The panels were counted among the active objects above, so they are hidden through
            // their Canvas and not by being deactivated. Deactivating one would fail the count in
            // kNamedOnce instead.
            EXPECT_FALSE(world().Find(panel)->GetComponent<Canvas>()->isShown()) << panel;
            if (panel != "InstructionCanvas") {
                EXPECT_NE(world().Find(panel)->GetComponent<ButtonAnims>(), nullptr) << panel;
            }
        }
        Slider* throttle = world().Find("Accelerometer")->GetComponent<Slider>();
        ASSERT_NE(throttle, nullptr);
        EXPECT_EQ(throttle->direction(), Slider::Direction::Vertical);
        EXPECT_EQ(throttle->minValue(), 0);
        EXPECT_EQ(throttle->maxValue(), 1);
        EXPECT_EQ(throttle->value(), 0);
        // The throttle sits at the right edge of the screen, the brake beside it.
        Vector2 throttleAt = throttle->gameObject().GetComponent<RectTransform>()->worldCenter();
        Vector2 brakeAt = world().Find("BrakeButton")->GetComponent<RectTransform>()->worldCenter();
        // Measured in reference pixels, not screen pixels: on a reference width of 1280 the
        // throttle's centre must lie beyond 1130.
        EXPECT_GT(throttleAt.x, Canvas::referenceSize().x - 150);
        EXPECT_LT(brakeAt.x, throttleAt.x);

        // Once the scene runs, the level set-up holds its panels.
        RunFrames(1);
        ASSERT_TRUE(LevelEnabler::mee);
        EXPECT_TRUE(LevelEnabler::mee->_LevelComplete && LevelEnabler::mee->_LevelFailed && LevelEnabler::mee->_Pause &&
                    LevelEnabler::mee->_ExitPopUp && LevelEnabler::mee->_RatePopUp && LevelEnabler::mee->_SharePopUp &&
                    LevelEnabler::mee->_GamePlayUI);
    }
}

// The names and figures below mirror the text of kFullLevel, so a change to that fixture has to be
// carried over here.
TEST_F(GameplaySceneTest, AFullFormatLevelBuildsItsJunctionCrossingSignalAndAiPartsWithTheirSettings) {
    // The returned definition is deliberately dropped: the catalogue passed in is a temporary that
    // this test does not hold, so a reference into it should not be kept.
    StartLevel(3, FullFormatCatalogue());
    std::map<std::string, int> names = ActiveNames();
    for (const char* name : {"Junction1", "North", "South", "Gate", "GateArm1", "GateArm2", "Sig1", "Freight", "Pickup",
                             "Runaway", "BridgeView_1", "BridgeView_2", "TrainFullView"}) {
        EXPECT_EQ(names[name], 1) << name;
    }
    Transform& root = world().Find("Level3")->transform();
    // Finds a zone by its path below the level's root. The result is null both when the path is
    // missing, which is also reported here, and when the object carries no
    // TriggerPropertiesForTrain; callers therefore assert on it before reading a setting.
    auto zoneSpec = [&](const std::string& path) {
        Transform* zone = root.Find(path);
        EXPECT_NE(zone, nullptr) << path;
        return zone ? zone->gameObject().GetComponent<TriggerPropertiesForTrain>() : nullptr;
    };

    // The junction: its arm zone first (the slider hides the junction's first child), with the
    // push shown and the one required; disarm zones re-arm the branch recorded on them.
    Transform& junction = world().Find("Junction1")->transform();
    // Children 0 and 2 are read by position below, so at least three must exist and their order is
    // part of what is checked.
    ASSERT_GE(junction.childCount(), 3u);
    TriggerPropertiesForTrain* arm = junction.GetChild(0).gameObject().GetComponent<TriggerPropertiesForTrain>();
    ASSERT_NE(arm, nullptr);
    EXPECT_EQ(arm->gameObject().name(), "ArmZone");
    EXPECT_EQ(arm->mTriggerState, eTRIGGER_STATE::DirectionChangeEnable);
    EXPECT_EQ(arm->mDirection, eDIRECTION_TO_CHANGE::Left);
    EXPECT_TRUE(arm->mb_IsFakeDirectionAvalaiable);
    EXPECT_EQ(arm->mFakeDirection, eDIRECTION_TO_CHANGE::Right);
    TriggerPropertiesForTrain* disarm = junction.GetChild(2).gameObject().GetComponent<TriggerPropertiesForTrain>();
    ASSERT_NE(disarm, nullptr);
    EXPECT_EQ(disarm->mTriggerState, eTRIGGER_STATE::DirectionChangeDisable);
    EXPECT_EQ(disarm->mDirection, eDIRECTION_TO_CHANGE::Left);

    // The siding leaves the main run where the junction is (200 m straight on), its pieces not
    // live until the junction switches; every piece of the main run is.
    Transform* siding = root.Find("Track/siding");
    ASSERT_NE(siding, nullptr);
    EXPECT_NEAR(glm::length(siding->position() - Vector3(0, 0, 200)), 0.0f, 0.01f);
    for (std::size_t i = 0; i < siding->childCount(); ++i) {
        // Whether a piece is live is read from its MeshCollider being enabled, so each piece of
        // track must carry one.
        EXPECT_FALSE(siding->GetChild(i).gameObject().GetComponent<MeshCollider>()->enabled()) << i;
    }
    Transform* main = root.Find("Track/main");
    ASSERT_NE(main, nullptr);
    ASSERT_EQ(main->childCount(), 5u);
    for (std::size_t i = 0; i < main->childCount(); ++i) {
        EXPECT_TRUE(main->GetChild(i).gameObject().GetComponent<MeshCollider>()->enabled()) << i;
    }

    // Gate arms on either side of the road, 4 and 4.5 m out; the signal post 3 m right of the track.
    Vector3 road = root.Find("Gate")->position();
    EXPECT_NEAR(glm::length(root.Find("Gate/GateArm1")->position() - road), 4.0f, 0.01f);
    EXPECT_NEAR(glm::length(root.Find("Gate/GateArm2")->position() - road), 4.5f, 0.01f);
    // The third distance proves that the arms stand on opposite sides: 4 + 4.5 = 8.5 m apart. With
    // both on the same side the first two checks would still pass, but the arms would be only 0.5
    // m apart.
    EXPECT_NEAR(glm::length(root.Find("Gate/GateArm1")->position() - root.Find("Gate/GateArm2")->position()), 8.5f,
                0.01f);
    // The gate zone lowers both arms, which start raised: each arm's far end stands high.
    OnTriggerFunctionalities* gates = root.Find("Gate/GateZone")->gameObject().GetComponent<OnTriggerFunctionalities>();
    ASSERT_NE(gates, nullptr);
    ASSERT_EQ(gates->_ArrayOfGameObjects.size(), 2u);
    // The zone refers to the pivots that turn, not to the models; each model is a child named
    // "ArmModel". Both heights are taken in world space, so the pivot's rotation counts in the
    // difference.
    for (const Ref<GameObject>& pivot : gates->_ArrayOfGameObjects) {
        ASSERT_TRUE(pivot);
        Transform* model = pivot->transform().Find("ArmModel");
        ASSERT_NE(model, nullptr);
        EXPECT_GT(model->position().y - pivot->transform().position().y, 1.5f) << "raised";
    }

    // Zone settings as the file gives them.
    ASSERT_NE(zoneSpec("SpeedLimiter"), nullptr);
    EXPECT_EQ(zoneSpec("SpeedLimiter")->SpeedLimit, 40);
    ASSERT_NE(zoneSpec("StaticCameraEntry"), nullptr);
    EXPECT_EQ(zoneSpec("StaticCameraEntry")->cammode, e_CAMERA_MODE::BridgeView_2);
    TrainStaticCamera* view = root.Find("StaticCameraEntry")->gameObject().GetComponent<TrainStaticCamera>();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->_staticCameraTransform.Get(), nullptr); // the fixture's zone names no viewpoint
    ASSERT_NE(zoneSpec("AITrainStart"), nullptr);
    EXPECT_EQ(zoneSpec("AITrainStart")->mTriggerState, eTRIGGER_STATE::AITrainStart);
    ASSERT_NE(zoneSpec("AICurveTrigger"), nullptr);
    ASSERT_NE(root.Find("PathEnabler"), nullptr);
    PathEnabler_qov* paths = root.Find("PathEnabler")->gameObject().GetComponent<PathEnabler_qov>();
    ASSERT_NE(paths, nullptr);
    ASSERT_EQ(paths->EnablePaths.size(), 1u);
    // The reference must lead to the very object whose pieces were found switched off above, not
    // merely to one of the same name.
    EXPECT_EQ(paths->EnablePaths.front().Get(), &root.Find("Track/siding")->gameObject());
    ASSERT_NE(root.Find("HintZone"), nullptr);
    InstructionTriggerScript* hint = root.Find("HintZone")->gameObject().GetComponent<InstructionTriggerScript>();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->mTriggerState, e_INSTRUCTION_TRIGGER::SpeedTrigger);
    // A hint zone carries InstructionTriggerScript in place of TriggerPropertiesForTrain, which is
    // why ZoneLog below accepts either component.
    EXPECT_EQ(root.Find("HintZone")->gameObject().GetComponent<TriggerPropertiesForTrain>(), nullptr);
    ASSERT_NE(zoneSpec("South/StationSideTrigger"), nullptr);
    EXPECT_EQ(zoneSpec("South/StationSideTrigger")->mTriggerState, eTRIGGER_STATE::RightTrainStationTrigger);
    ASSERT_NE(zoneSpec("Gate/GateZone"), nullptr);
    // The same object also carries the OnTriggerFunctionalities checked above: one component says
    // what kind of zone it is, the other which arms it moves.
    EXPECT_EQ(zoneSpec("Gate/GateZone")->mTriggerState, eTRIGGER_STATE::HornGateClose);
}

// Steps a background load frame by frame while another scene is running, checking how the work is
// split, that the old scene stays active meanwhile, and that the new one takes the level chosen
// before the load.
TEST_F(GameplaySceneTest, ABackgroundLoadBuildsTheInterfaceThenOneLevelRootPerFrame) {
    StartLevel(2); // from the snow scene, load the desert one in the background
    RunFrames(1);  // the snow scene starts (its manager reads its level)
    // Changed after the snow scene has had its first frame but before the load begins, so level 2
    // still belongs to the running scene and level 3 to the one being built.
    GlobalVariables::iCurrentLevel = 3;
    const std::size_t desertLevels = Shipped()->LevelsOfTheme(LevelTheme::Desert).size();
    // One step for the interface and one for each root: a theme with three levels would have four
    // steps.
    ASSERT_EQ(SceneRegistry::Find("DesertTheme2_New")->steps.size(), 1 + desertLevels);

    std::shared_ptr<AsyncOperation> load = SceneManager::LoadSceneAsync("DesertTheme2_New");
    ASSERT_NE(load, nullptr);
    int frames = 0;
    // The cap of 100 turns a load that never finishes into a failed check on the active scene
    // below instead of a test that hangs.
    while (!load->isDone() && frames < 100) {
        RunFrames(1);
        ++frames;
        // Asked again because the frame just run may have finished the load, after which the new
        // scene is rightly the active one.
        if (!load->isDone()) {
            EXPECT_EQ(world().scenes().activeScene().name(), "snow_theme_new") << "frame " << frames;
        }
    }
    // A lower bound on purpose: running two steps in one frame would finish too early and fail,
    // while extra frames around the steps are allowed.
    EXPECT_GE(frames, static_cast<int>(1 + desertLevels));
    EXPECT_EQ(world().scenes().activeScene().name(), "DesertTheme2_New");
    GameObject* data = world().Find("LevelData");
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->GetComponent<LevelData>()->mi_Level, 3);
}

// Records each zone the engine enters, with how far the train had come.
class ZoneLog : public Component {
public:
    // Lets through colliders whose object carries one of the two zone components, so touching
    // anything else leaves no entry. The distance is read during the step that finds the contact,
    // so it can exceed the zone's start by up to one step of travel.
    void OnTriggerEnter(Collider& other) override {
        if (other.gameObject().GetComponent<TriggerPropertiesForTrain>() ||
            other.gameObject().GetComponent<InstructionTriggerScript>()) {
            entries.push_back({other.gameObject().name(), static_cast<float>(consist->distance() - start)});
        }
    }
    struct Entry {
        std::string zone;
        float travelled; // metres from "TrainPos"
    };
    std::vector<Entry> entries;
    // Not owned. It must be set before the first frame after the component is added, since
    // OnTriggerEnter reads it without a check.
    RailConsist* consist = nullptr;
    // The consist's distance just after it was placed; subtracting it makes the entries count from
    // 0 at "TrainPos", like the expected ones.
    double start = 0;
};

// Works out from the definition which zones lie between the spawn point and the first barrier and
// where, then drives a one-car train over that stretch and compares the two lists. This ties the
// placing of zones along the track to the train's own measure of distance.
TEST_F(GameplaySceneTest, ATrainSetDownAtTrainPosEntersEachZoneWhereTheLevelFilePutsIt) {
    constexpr float kCarLength = 12;   // metres; the engine's collider spans it from the front
    constexpr float kSpeed = 30;       // metres per second: 0.6 m per physics step
    // More than the 0.6 m the train covers in one step, so a zone noticed a step late still
    // passes.
    constexpr float kTolerance = 1.0f; // metres
    // The shipped levels, and a level with a junction, signals, AI and path-enabler zones.
    std::shared_ptr<const LevelCatalogue> full = FullFormatCatalogue();
    // Each case holds its catalogue, so the definition taken from it below stays valid through the
    // drive.
    std::vector<std::pair<int, std::shared_ptr<const LevelCatalogue>>> cases = {{3, full}};
    for (int level = 1; level <= 5; ++level) {
        cases.push_back({level, Shipped()});
    }
    for (const auto& [level, catalogue] : cases) {
        SCOPED_TRACE("level " + std::to_string(level) + (catalogue == full ? " (full format)" : ""));
        const LevelDefinition& definition = StartLevel(level, catalogue);
        world().Find("GamePlayManager")->SetActive(false); // the test drives its own train

        // What the file says the train meets before the first station's barrier.
        DriverPath path = DriverPath::Of(definition);
        // Distances along the driver's path have their own origin, so the spawn point's distance
        // is taken off everything expected. With the spawn at 20 m and the blocker at 420 m, the
        // barrier is at 400.
        float from = *path.DistanceTo(definition.trainPos);
        float barrier = *path.DistanceTo(definition.stations.front().roadBlocker) - from;
        std::vector<ZoneLog::Entry> expected;
        auto expect = [&](const std::string& name, const TrackSpan& span) {
            std::optional<float> at = path.DistanceTo(span.start);
            // Keeps zones that begin strictly ahead of the train and before the barrier. With the
            // spawn at 20 m and the barrier at 400, a zone starting at 150 m is expected after
            // 130; one starting at 10 m lies behind and one at 450 m is never reached. A zone with
            // no distance on the driver's path is left out too.
            if (at && *at - from > 0 && *at - from < barrier) {
                expected.push_back({name, *at - from});
            }
        };
        for (const ZoneDefinition& zone : definition.zones) {
            // The zone's object is named after its kind, so the enum's text is also the name that
            // ZoneLog will record.
            expect(std::string(EnumName(zone.kind)), zone.span);
        }
        for (const HintZoneDefinition& hint : definition.hints) {
            expect("HintZone", hint.span);
        }
        for (const LevelCrossingDefinition& crossing : definition.crossings) {
            expect("HornZone", crossing.hornZone);
            expect("GateZone", crossing.gateZone);
        }
        for (const SignalDefinition& signal : definition.signals) {
            expect("AlertZone", signal.alertZone);
            expect("ExitZone", signal.exitZone);
        }
        for (const JunctionDefinition& junction : definition.track.junctions) {
            expect("ArmZone", junction.armZone.span);
            for (const JunctionDisarmZone& disarm : junction.disarmZones) {
                expect("DisarmZone", disarm.span);
            }
        }
        for (const PathEnablerDefinition& enabler : definition.pathEnablers) {
            expect("PathEnabler", enabler.span);
        }
        // Only the first station counts, since its road blocker ends the drive.
        expect("StationSideTrigger", definition.stations.front().sideZone);
        expect("StationTrigger", definition.stations.front().zone);
        std::sort(expected.begin(), expected.end(), [](auto& a, auto& b) { return a.travelled < b.travelled; });

        GameObject& train = world().CreateObject("Train");
        RailConsist& consist = train.AddComponent<RailConsist>();
        GameObject& engineObject = world().CreateObject("Engine");
        engineObject.transform().SetParent(&train.transform(), false);
        Rigidbody& body = engineObject.AddComponent<Rigidbody>();
        body.SetMass(20000);
        engineObject.AddComponent<BoxCollider>(Vector3(3, 3.6f, kCarLength), Vector3(0, 2, 0));
        // The two places are 3 and 9 m along the 12 m car, and the axles below are at 2 and 10,
        // both pairs symmetric about its middle.
        consist.AttachCarBody(body, 3, kCarLength - 3);
        for (float axle : {2.0f, kCarLength - 2}) {
            GameObject& wheel = world().CreateObject("Wheel");
            wheel.transform().SetParent(&engineObject.transform(), false);
            Rigidbody& wheelBody = wheel.AddComponent<Rigidbody>();
            wheelBody.SetMass(500);
            wheelBody.SetMaxAngularVelocity(1000); // radians per second: no cap on the test speed
            consist.AttachWheel(wheelBody, axle, 0.5f);
        }
        Transform& spawn = world().Find("TrainPos")->transform();
        // The spawn's local +z axis turned into world space gives the heading, which decides the
        // way the train faces on the track it is put on. Body and wheels are attached before this,
        // and the starting distance is read after it.
        ASSERT_TRUE(consist.PlaceOnNearestTrack(spawn.position(), spawn.rotation() * Vector3(0, 0, 1)));
        ZoneLog& log = engineObject.AddComponent<ZoneLog>();
        log.consist = &consist;
        log.start = consist.distance();

        // Set once before the loop as well, because the loop's condition reads the speed before
        // its body runs and would otherwise end at once.
        consist.SetSpeed(kSpeed);
        // Time enough to travel 20 m past the barrier at 60 frames a second: for a barrier at 400
        // m, 420 / 30 * 60 = 840 frames. A blocker that failed to hold would therefore let the
        // train run visibly too far.
        int frames = static_cast<int>((barrier + 20) / kSpeed * 60);
        // The speed is renewed before each frame, so slopes and drag do not build up; the loop
        // ends early once a frame leaves the train standing, as the blocker does.
        for (int i = 0; i < frames && consist.speed() > 0; ++i) {
            consist.SetSpeed(kSpeed);
            RunFrames(1);
        }
        // The station's road blocker holds the train with its front against the barrier.
        EXPECT_TRUE(consist.lastStep().blocked);
        // The blocker's box is centred on its place in the file, so its near face is half its
        // depth closer. Were it 2 m deep with its centre at 400 m, the train would stop at 399.
        EXPECT_NEAR(consist.distance() - log.start, barrier - LevelRootBuilder::kBlockerDepth / 2, kTolerance);
        // Equal lengths are required before the lists are compared index by index; a zone missed,
        // or one entered twice, already fails here.
        ASSERT_EQ(log.entries.size(), expected.size());
        // Zones that start at the same place (an AI start zone laid over a crossing's gate zone)
        // are entered in the same step, in no particular order: compare those by name.
        std::vector<ZoneLog::Entry> entered = log.entries;
        for (std::vector<ZoneLog::Entry>* entries : {&entered, &expected}) {
            // Written as i + 1 < size() because size() - 1 would wrap round to a huge number for
            // an empty list.
            for (std::size_t i = 0; i + 1 < entries->size(); ++i) {
                ZoneLog::Entry& a = (*entries)[i];
                ZoneLog::Entry& b = (*entries)[i + 1];
                // Puts neighbours closer than the tolerance in order of name, in both lists alike.
                // If GateZone and AITrainStart both begin at 150 m, AITrainStart comes first in
                // each list, whichever was logged first. The distance moves with the name, so it
                // is still compared with its own zone.
                if (std::abs(a.travelled - b.travelled) < kTolerance && b.zone < a.zone) {
                    std::swap(a, b);
                }
            }
        }
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(entered[i].zone, expected[i].zone) << i;
            EXPECT_NEAR(entered[i].travelled, expected[i].travelled, kTolerance) << expected[i].zone;
        }
    }
}

// Runs the whole program with command-line arguments instead of an engine in the test, so it needs
// no fixture. The successful cases name five different scenes; the last must fail before it writes
// anything to standard output.
TEST(GameplaySceneRunTest, LevelChoosesItsThemesSceneAndALevelWithoutDataExitsNamingIt) {
    // An empty lastLinePart or errorPart means that this output is not checked for the case.
    struct Case {
        std::vector<std::string> args;
        int exitStatus;
        std::string lastLinePart; // of standard output
        std::string errorPart;    // of standard error
    };
    // Every shipped level has its data; the check's fixture folder lacks level 4.
    const std::string withoutLevel4 = std::string(CAB_RIDE_TEST_DIR) + "/content/level/check-levels";
    const std::vector<Case> cases = {
        {{"--level", "1"}, 0, R"("scene":"DesertTheme2_New")", ""},
        {{"--level", "2"}, 0, R"("scene":"snow_theme_new")", ""},
        {{"--level", "21"}, 0, R"("scene":"GreenIland_theme")", ""},
        {{"--level", "31"}, 0, R"("scene":"City theme")", ""},
        {{"--level", "41"}, 0, R"("scene":"Daytheme")", ""},
        {{"--level", "4", "--levels", withoutLevel4}, 2, "", "level 4: no data for level 4"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        // Added to each case: no window, preferences that are not read from a file of the
        // player's, and a limit on the length of the run so that a level that starts properly also
        // ends by itself.
        args.insert(args.end(), {"--headless", "--prefs", ":memory:", "--max-seconds", "1"});
        RunResult run = RunCabRide(args);
        // Each case begins with "--level" and its number, so args[1] names the level in the
        // message.
        EXPECT_EQ(run.exitStatus, c.exitStatus) << c.args[1] << "\n" << run.err;
        if (!c.lastLinePart.empty()) {
            // Looks in the last line alone, so the scene's name appearing earlier in the output
            // does not satisfy the check.
            EXPECT_NE(run.LastLine().find(c.lastLinePart), std::string::npos) << run.LastLine();
        }
        if (!c.errorPart.empty()) {
            EXPECT_NE(run.err.find(c.errorPart), std::string::npos) << run.err;
            // A refused level must leave standard output empty, so that a reader of the results
            // never takes an error for one.
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
    }
}

} // namespace
} // namespace cr::test
