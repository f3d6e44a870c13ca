#include "world/LevelEnabler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "play/TrainMovementScript.h"
#include "services/ButtonAnims.h"
#include "state/GameEnums.h"
#include "state/GlobalVariables.h"

namespace {

constexpr const char* kTag = "level";

// The active object named `name`, or null after logging that the scene lacks it.
cr::GameObject* FindOrReport(const std::string& name) {
    cr::GameObject* object = cr::World::Current().Find(name);
    if (!object) {
        cr::Log::Error(kTag, "the gameplay scene has no \"" + name + "\"");
    }
    return object;
}

// The panel animator of the object named `name`, or null after logging what is missing.
cr::Ref<ButtonAnims> FindPanel(const std::string& name) {
    cr::GameObject* object = FindOrReport(name);
    if (!object) {
        return {};
    }
    ButtonAnims* panel = object->GetComponent<ButtonAnims>();
    if (!panel) {
        cr::Log::Error(kTag, "\"" + name + "\" of the gameplay scene has no ButtonAnims");
        return {};
    }
    return panel->SelfRefAs<ButtonAnims>();
}

} // namespace

void LevelEnabler::Awake() {
    mee = SelfRefAs<LevelEnabler>();
    ReverseDone = false;
    TrainDirection = 1;
    SharedDone = false;
    LevelName = "Level" + std::to_string(static_cast<std::int32_t>(GlobalVariables::iCurrentLevel));
    for (const cr::Ref<cr::GameObject>& root : levels_all) {
        if (cr::GameObject* level = root.Get()) {
            level->SetActive(false);
            if (level->name() == LevelName) {
                level->SetActive(true);
            }
        }
    }
}

void LevelEnabler::Start() {
    SetDataObjects();
}

void LevelEnabler::OnDestroy() {
    if (mee.Get() == this) {
        mee = nullptr;
    }
}

void LevelEnabler::AccelClick() {
    TrainMovementScript* train = TrainMovementScript::Instance.Get();
    if (!train) {
        cr::Log::Warning(kTag, "the throttle was pressed with no train in the level");
        return;
    }
    train->UnfreezeeTrain();
}

void LevelEnabler::SetDataObjects() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    _LevelComplete = FindPanel("LevelComplete");
    _LevelFailed = FindPanel("LevelFailed");
    cr::GameObject* playLayer = FindOrReport("GamePlayUICanvas");
    _GamePlayUI = playLayer ? playLayer->SelfRef() : cr::Ref<cr::GameObject>{};
    _Pause = FindPanel("PausePopUp");
    _ExitPopUp = FindPanel("ExitCanvas");
    _RatePopUp = FindPanel("RateCanvas");
    _SharePopUp = FindPanel("ShareCanvas");
}
