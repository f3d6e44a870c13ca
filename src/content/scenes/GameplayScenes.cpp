#include "content/scenes/GameplayScenes.h"

#include "cameras/CameraSmoothFollowWithRotation.h"
#include "cameras/SmoothFollowCs.h"
#include "content/input/KeyboardControls.h"
#include "content/look/SceneLook.h"
#include "content/scenes/GameplayInterfaceBuilder.h"
#include "content/scenes/GameplayWiring.h"
#include "content/scenes/LevelRootBuilder.h"
#include "content/scenes/SceneRoots.h"
#include "content/scenes/SettingsPanelBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/PressTrigger.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "play/GamePlayManager.h"
#include "services/SoundController.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

namespace cr {
namespace {

// Gives the manager the station zone and the road blocker of each stop of the played level, in
// the order the train reaches them.
void WireStations(GamePlayManager& manager, GameObject& root, const LevelDefinition& level) {
    manager._StationTrigger.clear();
    manager._StationRoadBlocker.clear();
    manager._StationCharacters.clear();
    for (const StationDefinition& station : level.stations) {
        Transform* trigger = root.transform().Find(station.name + "/StationZone/StationTrigger");
        Transform* blocker = root.transform().Find(station.name + "/RoadBlocker");
        Collider* zone = trigger ? trigger->gameObject().GetComponent<Collider>() : nullptr;
        manager._StationTrigger.push_back(zone ? zone->SelfRefAs<Collider>() : Ref<Collider>{});
        manager._StationRoadBlocker.push_back(blocker ? blocker->gameObject().SelfRef() : Ref<GameObject>{});
        // The passengers wait on the platform's side and board there.
        StationCharacters characters;
        auto& waiting = station.side == TrackSide::Left ? characters._characterInStationLeftSide
                                                        : characters._characterInStationRightSide;
        for (std::int32_t i = 0; i < station.passengers; ++i) {
            if (Transform* passenger = root.transform().Find(station.name + "/Passenger" + std::to_string(i + 1))) {
                waiting.push_back(passenger->gameObject().SelfRef());
            }
        }
        manager._StationCharacters.push_back(std::move(characters));
    }
}

} // namespace

std::vector<SceneBuildStep> GameplayScenes::StepsOf(std::shared_ptr<const LevelCatalogue> catalogue, LevelTheme theme) {
    // What the first step makes and the level steps fill in. One scene of a kind is built at a
    // time, and its first step always runs before the rest.
    struct Contents {
        Ref<SceneRoots> roots;
        Ref<GamePlayManager> manager;
        Ref<LevelEnabler> enabler;
    };
    auto contents = std::make_shared<Contents>();
    std::vector<SceneBuildStep> steps;
    steps.push_back([contents, theme](Scene& scene) {
        // The sun lights the theme and holds the look (materials, shapes) the levels and the
        // train of this scene build share.
        SceneLook::MakeSun(scene, theme);
        SceneRoots& roots = scene.CreateObject("GameplayScene").AddComponent<SceneRoots>();
        contents->roots = roots.SelfRefAs<SceneRoots>();
        Button* openSettings = nullptr;
        for (GameObject* layer : GameplayInterfaceBuilder::Build(scene)) {
            roots.interfaceRoots.push_back(layer->SelfRef());
            if (Transform* button =
                    layer->name() == "PausePopUp" ? layer->transform().Find("Frame/Settings") : nullptr) {
                openSettings = button->gameObject().GetComponent<Button>();
            }
        }
        // The pause panel's "Settings" opens the settings screen over it.
        roots.interfaceRoots.push_back(SettingsPanelBuilder::Build(scene, openSettings).SelfRef());
        GamePlayManager& manager = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        contents->manager = manager.SelfRefAs<GamePlayManager>();
        GameplayWiring::WireTrains(manager); // the player's train, made when the scene starts
        // The pause panel's sound button shows whether the game is muted.
        manager._SoundImgs = {std::make_shared<const Sprite>(Sprite{"SoundOn"}),
                              std::make_shared<const Sprite>(Sprite{"SoundOff"})};
        // The throttle is the one control the train reads through the manager from the start.
        if (Transform* throttle = roots.interfaceRoots.front()->transform().Find("Accelerometer")) {
            if (Slider* slider = throttle->gameObject().GetComponent<Slider>()) {
                manager._gAccelSlider = slider->SelfRefAs<Slider>();
            }
            // A press on the throttle releases a train the brake has frozen.
            throttle->gameObject().AddComponent<PressTrigger>().onPointerDown.AddListener(
                [manager = manager.SelfRefAs<GamePlayManager>()] {
                    if (GamePlayManager* live = manager.Get()) {
                        live->OnAccelSliderClick();
                    }
                });
        }
        // The level set-up switches the level roots when the scene becomes active, before any
        // level object wakes: it is created ahead of every root.
        LevelEnabler& enabler = scene.CreateObject("LevelEnabler").AddComponent<LevelEnabler>();
        contents->enabler = enabler.SelfRefAs<LevelEnabler>();
        // The scene's sounds: music, clicks, the horn, the brake and the engine loops.
        GameObject& sound = scene.CreateObject("SoundManager");
        sound.AddComponent<SoundController>();
        scene.CreateObject("KeyboardControls").AddComponent<KeyboardControls>(); // keys press the controls
        // The main camera: its rig flies through the played level's "Pos1" … viewpoints at start
        // and then follows the train's view anchors, which it finds once the train is made.
        GameObject& camera = scene.CreateObject("MainCamera");
        camera.AddComponent<Camera>(); // the eye the renderer draws from
        GameplayWiring::WireCameraRig(camera.AddComponent<CameraSmoothFollowWithRotation>());
        // The long-view camera that takes over in long-view zones.
        camera.AddComponent<SmoothFollowCs>();
        // The gameplay manager runs the interface; clicks have no object of their own in the
        // scene (the click router is process-wide).
        enabler.Ui_manager = manager.gameObject().SelfRef();
        enabler.Sound_manager = sound.SelfRef();
        enabler.Camera_manager = camera.SelfRef();
    });
    // One step for each level of the theme that has a file. Only the played level's file is read
    // (when the scene is built); the others are empty roots by name.
    for (std::int32_t number = 1; number <= GlobalVariables::iTotalLevels; ++number) {
        if (ListedThemeOfLevel(number) != theme || !catalogue->HasFile(number)) {
            continue;
        }
        steps.push_back([catalogue, number, contents](Scene& scene) {
            const bool played = number == GlobalVariables::iCurrentLevel;
            const LevelDefinition* level = played ? catalogue->FindLevel(number).level : nullptr;
            if (played && !level) {
                return; // broken: the catalogue has logged why, and the run was refused before
            }
            GameObject& root =
                played ? LevelRootBuilder::Build(scene, *level) : scene.CreateObject("Level" + std::to_string(number));
            if (SceneRoots* roots = contents->roots.Get()) {
                roots->levelRoots.push_back(root.SelfRef());
            }
            if (LevelEnabler* enabler = contents->enabler.Get()) {
                enabler->levels_all.push_back(root.SelfRef());
            }
            if (GamePlayManager* manager = contents->manager.Get(); manager && level) {
                WireStations(*manager, root, *level);
            }
        });
    }
    return steps;
}

int GameplayScenes::BuildIndexOf(LevelTheme theme) {
    return kDesertBuildIndex + static_cast<int>(theme);
}

void GameplayScenes::Register(std::shared_ptr<const LevelCatalogue> catalogue) {
    for (LevelTheme theme : kAllThemes) {
        SceneRegistry::Register(SceneNameOf(theme), BuildIndexOf(theme), StepsOf(catalogue, theme));
    }
}

std::optional<std::string> GameplayScenes::SceneForLevel(const LevelCatalogue& catalogue, int level, std::string& why) {
    LevelCatalogue::Lookup found = catalogue.FindLevel(level);
    if (!found) {
        why = "level " + std::to_string(level) + ":";
        for (const std::string& problem : found.problems) {
            why += " " + problem;
        }
        return std::nullopt;
    }
    return std::string(SceneNameOf(found.level->theme));
}

} // namespace cr
