#include "content/scenes/GameplayScenes.h"

#include "content/scenes/GameplayInterfaceBuilder.h"
#include "content/scenes/LevelRootBuilder.h"
#include "content/scenes/SceneRoots.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

namespace cr {

std::vector<SceneBuildStep> GameplayScenes::StepsOf(std::shared_ptr<const LevelCatalogue> catalogue, LevelTheme theme) {
    // The scene's SceneRoots, made by the first step and filled by the others. One scene of a
    // kind is built at a time, and its first step always runs before the rest.
    auto contents = std::make_shared<Ref<SceneRoots>>();
    std::vector<SceneBuildStep> steps;
    steps.push_back([contents](Scene& scene) {
        SceneRoots& roots = scene.CreateObject("GameplayScene").AddComponent<SceneRoots>();
        *contents = roots.SelfRefAs<SceneRoots>();
        for (GameObject* layer : GameplayInterfaceBuilder::Build(scene)) {
            roots.interfaceRoots.push_back(layer->SelfRef());
        }
        GamePlayManager& manager = scene.CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        // The throttle is the one control the train reads through the manager from the start.
        if (Transform* throttle = roots.interfaceRoots.front()->transform().Find("Accelerometer")) {
            if (Slider* slider = throttle->gameObject().GetComponent<Slider>()) {
                manager._gAccelSlider = slider->SelfRefAs<Slider>();
            }
        }
        scene.CreateObject("LevelEnabler").AddComponent<LevelEnabler>();
    });
    for (const LevelDefinition* level : catalogue->LevelsOfTheme(theme)) {
        steps.push_back([catalogue, level, contents](Scene& scene) {
            GameObject& root = LevelRootBuilder::Build(scene, *level);
            root.SetActive(level->level == GlobalVariables::iCurrentLevel);
            if (SceneRoots* roots = contents->Get()) {
                roots->levelRoots.push_back(root.SelfRef());
            }
        });
    }
    return steps;
}

void GameplayScenes::Register(std::shared_ptr<const LevelCatalogue> catalogue) {
    SceneRegistry::Register(SceneNameOf(LevelTheme::Desert), kDesertBuildIndex, StepsOf(catalogue, LevelTheme::Desert));
    SceneRegistry::Register(SceneNameOf(LevelTheme::Snow), kSnowBuildIndex, StepsOf(catalogue, LevelTheme::Snow));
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
