#include "content/GameContent.h"

#include "content/StateAutomation.h"
#include "services/Services.h"
#include "state/GlobalVariables.h"

cr::GameHooks MakeGameHooks() {
    cr::GameHooks hooks;
    hooks.version = "cab-ride 0.1.0";
    hooks.registerContent = [] {
        RegisterStateAutomation();
        RegisterServices();
    };
    hooks.chooseLevel = [](int level) { GlobalVariables::iCurrentLevel = level; };
    hooks.chooseTrain = [](int train) { GlobalVariables::i_CurrentTrainSelected = train - 1; };
    // No gameplay scene is part of this build yet.
    hooks.sceneForLevel = [](int) -> std::optional<std::string> { return std::nullopt; };
    return hooks;
}
