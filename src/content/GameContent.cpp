#include "content/GameContent.h"

#include "content/PlayLevelCommand.h"
#include "content/StateAutomation.h"
#include "content/driver/BuiltInDriver.h"
#include "content/driver/DriverCommands.h"
#include "content/level/LevelCatalogue.h"
#include "content/level/LevelCheck.h"
#include "content/look/InterfaceArt.h"
#include "content/look/TextureArt.h"
#include "content/scenes/GameplayScenes.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "content/scenes/LoadingSceneBuilder.h"
#include "content/scenes/MenuSceneBuilder.h"
#include "content/scenes/StartupSceneBuilder.h"
#include "content/scenes/TrainSelectionSceneBuilder.h"
#include "platform/core/Log.h"
#include "play/PlayAutomation.h"
#include "services/HostOverlay.h"
#include "services/Services.h"
#include "state/GlobalVariables.h"

#include <cstdio>
#include <memory>

cr::GameHooks MakeGameHooks() {
    // The levels of the run's folder (the shipped ones unless `--levels DIR`), listed when the
    // content is registered and each read when its level is first wanted; the gameplay scenes
    // build from them and `--level` asks them which scene holds a level. Runs after the first in this process (the level check) that read the
    // same folder keep the levels already read, so that its problems are logged once.
    struct Levels {
        std::string folder;     // the folder of this run
        std::string loadedFrom; // the folder `catalogue` was read from
        std::shared_ptr<const cr::LevelCatalogue> catalogue;
    };
    auto levels = std::make_shared<Levels>();
    auto catalogue = std::make_shared<std::shared_ptr<const cr::LevelCatalogue>>();
    cr::GameHooks hooks;
    hooks.version = "cab-ride 0.1.0";
    hooks.useLevelFolder = [levels](const std::string& folder) -> std::string {
        levels->folder = folder.empty() ? cr::LevelCatalogue::ShippedFolder() : folder;
        return folder.empty() ? std::string() : cr::LevelCatalogue::FolderProblem(folder);
    };
    hooks.registerContent = [levels, catalogue] {
        RegisterStateAutomation();
        RegisterPlayAutomation();
        RegisterServices();
        cr::RegisterDriverCommands();
        cr::InterfaceArt::RegisterAll();
        cr::TextureArt::RegisterAll(); // the themes' cards are shown before any gameplay scene
        const std::string folder = levels->folder.empty() ? cr::LevelCatalogue::ShippedFolder() : levels->folder;
        if (!levels->catalogue || levels->loadedFrom != folder) {
            levels->catalogue = std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadFolder(folder));
            levels->loadedFrom = folder;
        }
        *catalogue = levels->catalogue;
        cr::RegisterPlayLevelCommand([levels = *catalogue](int level, std::string& why) {
            return cr::GameplayScenes::SceneForLevel(*levels, level, why);
        });
        cr::StartupSceneBuilder::Register();
        cr::LoadingSceneBuilder::Register();
        cr::GameplayScenes::Register(*catalogue);
        cr::MenuSceneBuilder::Register();
        cr::TrainSelectionSceneBuilder::Register();
        cr::LevelSelectionSceneBuilder::Register(*catalogue);
    };
    // The check reads the folder once; the runs it plays keep those levels.
    hooks.checkLevels = [levels](const std::string& folder, bool verbose, const cr::GameHooks& self) {
        const std::string where = folder.empty() ? cr::LevelCatalogue::ShippedFolder() : folder;
        const std::string problem = cr::LevelCatalogue::FolderProblem(where);
        if (!problem.empty()) {
            std::fprintf(stderr, "cab-ride: --check-levels: %s\n", problem.c_str());
            return 2;
        }
        levels->catalogue = std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadFolder(where));
        levels->loadedFrom = where;
        return cr::LevelCheck::Run(where, *levels->catalogue, verbose, self);
    };
    hooks.chooseLevel = [](int level) { GlobalVariables::iCurrentLevel = level; };
    hooks.chooseTrain = [](int train) { GlobalVariables::i_CurrentTrainSelected = train - 1; };
    hooks.sceneForLevel = [catalogue](int level) -> std::optional<std::string> {
        if (!*catalogue) {
            cr::Log::Error("content", "level " + std::to_string(level) + ": the levels are not loaded");
            return std::nullopt;
        }
        std::string why;
        std::optional<std::string> scene = cr::GameplayScenes::SceneForLevel(**catalogue, level, why);
        if (!scene) {
            cr::Log::Error("content", why);
        }
        return scene;
    };
    hooks.tellPlayer = [](const std::string& text) { HostOverlay::Instance().ShowToast(text); };
    hooks.makeBuiltInDriver = [catalogue](bool enabled) -> std::unique_ptr<cr::EngineSystem> {
        cr::BuiltInDriver::SetEnabled(enabled);
        return std::make_unique<cr::BuiltInDriver>(catalogue);
    };
    return hooks;
}
