/*
 * Turns a script line into a step in two stages. While the script is read, the argument is checked
 * and the supplied lookup finds the scene, so a bad level is reported there and yields no step.
 * The step keeps the level and scene name it was given and does no lookup when it runs.
 */
#include "content/PlayLevelCommand.h"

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
        // Set before the load, so that whatever the load sets off already finds the new level
        // number.
        GlobalVariables::iCurrentLevel = level_;
        SceneManager::LoadScene(scene_);
        return true;
    }

private:
    int level_;
    std::string scene_;
};

std::unique_ptr<ScriptStep> ParsePlayLevel(const SceneForLevel& sceneFor, const std::vector<std::string>& args,
                                           std::string& error) {
    // A wrong argument count becomes an empty value, so it shares the usage error with a bad
    // number.
    std::optional<long long> level = args.size() == 1 ? ParseInteger(args[0]) : std::nullopt;
    // The range is tested on the wide integer: 5000000000 is refused here, and the casts to int
    // below cannot lose digits.
    if (!level || *level < 1 || *level > 1000) {
        error = "usage: play-level N (a level number)";
        return nullptr;
    }
    std::string why;
    std::optional<std::string> scene = sceneFor(static_cast<int>(*level), why);
    if (!scene) {
        error = "play-level: " + why;
        return nullptr;
    }
    return std::make_unique<PlayLevelStep>(static_cast<int>(*level), *scene);
}

} // namespace

void RegisterPlayLevelCommand(SceneForLevel sceneFor) {
    ScriptCommands::Register(
        "play-level", [sceneFor = std::move(sceneFor)](const std::vector<std::string>& args, std::string& error) {
            return ParsePlayLevel(sceneFor, args, error);
        });
}

} // namespace cr
