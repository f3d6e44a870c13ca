#include "content/GameContent.h"

#include "content/StateAutomation.h"
#include "content/driver/BuiltInDriver.h"
#include "content/driver/DriverCommands.h"
#include "content/level/LevelCatalogue.h"
#include "content/look/InterfaceArt.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/Log.h"
#include "play/PlayAutomation.h"
#include "services/Services.h"
#include "state/GlobalVariables.h"

#include <memory>

cr::GameHooks MakeGameHooks() {
    // The shipped levels, read once when the content is registered; the gameplay scenes build
    // from them and `--level` asks them which scene holds a level.
    auto catalogue = std::make_shared<std::shared_ptr<const cr::LevelCatalogue>>();
    cr::GameHooks hooks;
    hooks.version = "cab-ride 0.1.0";
    hooks.registerContent = [catalogue] {
        RegisterStateAutomation();
        RegisterPlayAutomation();
        RegisterServices();
        cr::RegisterDriverCommands();
        cr::InterfaceArt::RegisterAll();
        *catalogue = std::make_shared<const cr::LevelCatalogue>(cr::LevelCatalogue::LoadShipped());
        cr::GameplayScenes::Register(*catalogue);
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
    hooks.makeBuiltInDriver = [catalogue](bool enabled) -> std::unique_ptr<cr::EngineSystem> {
        cr::BuiltInDriver::SetEnabled(enabled);
        return std::make_unique<cr::BuiltInDriver>(catalogue);
    };
    return hooks;
}
