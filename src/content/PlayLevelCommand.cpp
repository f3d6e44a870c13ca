#include "content/PlayLevelCommand.h"

#include "content/scenes/GameplayScenes.h"
#include "platform/app/Script.h"
#include "platform/app/ScriptCondition.h"
#include "platform/core/SceneLoader.h"
#include "state/GlobalVariables.h"

#include <string>
#include <vector>

namespace cr {
namespace {

class PlayLevelStep : public ScriptStep {
public:
    PlayLevelStep(int level, std::string scene) : level_(level), scene_(std::move(scene)) {}
    bool Run(ScriptContext&) override {
        GlobalVariables::iCurrentLevel = level_;
        SceneManager::LoadScene(scene_);
        return true;
    }

private:
    int level_;
    std::string scene_;
};

} // namespace

void RegisterPlayLevelCommand(std::shared_ptr<const LevelCatalogue> catalogue) {
    ScriptCommands::Register(
        "play-level",
        [catalogue](const std::vector<std::string>& args, std::string& error) -> std::unique_ptr<ScriptStep> {
            std::optional<long long> level = args.size() == 1 ? ParseInteger(args[0]) : std::nullopt;
            if (!level || *level < 1 || *level > 1000) {
                error = "usage: play-level N (a level number)";
                return nullptr;
            }
            std::string why;
            std::optional<std::string> scene =
                catalogue ? GameplayScenes::SceneForLevel(*catalogue, static_cast<int>(*level), why) : std::nullopt;
            if (!scene) {
                error = "play-level: " + (catalogue ? why : std::string("the levels are not loaded"));
                return nullptr;
            }
            return std::make_unique<PlayLevelStep>(static_cast<int>(*level), *scene);
        });
}

} // namespace cr
