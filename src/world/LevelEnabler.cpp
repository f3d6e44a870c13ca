#include "world/LevelEnabler.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "play/GamePlayManager.h"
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

// Closing the share-to-unlock-trains offer on these levels records it as taken, under the key
// and value the train unlocking reads.
struct ShareTrainRecord {
    std::int32_t level;
    const char* key;
    std::int32_t value;
};
constexpr ShareTrainRecord kShareTrainRecords[] = {{1, "sharetrain1", 4}, {12, "sharetrain2", 12}};

void RecordShareTrainOffer() {
    const std::int32_t level = GlobalVariables::iCurrentLevel;
    for (const ShareTrainRecord& record : kShareTrainRecords) {
        if (record.level != level) {
            continue;
        }
        if (cr::Preferences::Installed()) {
            cr::Preferences::Store().SetInt(record.key, record.value);
        } else {
            cr::Log::Warning(kTag, std::string("no preference store: \"") + record.key + "\" is not saved");
        }
    }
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

// ---------------------------------------------------------------- button dispatch

void LevelEnabler::BindButton(cr::Button& button, const std::string& name) {
    button.onClick.AddListener([name] {
        if (LevelEnabler* setup = mee.Get()) {
            setup->OnButtonClick(name);
        }
    });
}

void LevelEnabler::AutoShare() {
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->OnShareButtonInPopUpClick();
    } else {
        cr::Log::Warning(kTag, "share asked for with no gameplay manager in the scene");
    }
}

void LevelEnabler::OnButtonClick(const std::string& _str) {
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    if (!manager) {
        cr::Log::Warning(kTag, "\"" + _str + "\" pressed with no gameplay manager in the scene");
        return;
    }
    ButtonRows().Dispatch(*manager, GlobalVariables::mGameState.Get(), _str);
}

const ButtonTable<eGAME_STATE, GamePlayManager>& LevelEnabler::ButtonRows() {
    using S = eGAME_STATE;
    static const GamePlayManager::Buttons table = GamePlayManager::ButtonRows().Changed(
        {
            // The back key opens the exit panel during play even while a tutorial prompt is up.
            {S::GamePlay, "SystemBackButton", ButtonClick::Before,
             [](GamePlayManager& m) { m.OnShowExitPopUp(S::GamePlay); }},
            // "Retry" after a failure goes back to the train selection.
            {S::LevelFailed, "Retry", ButtonClick::Before, &GamePlayManager::OnRetryClickFail},
            // Back on the exit panel always plays on. Over a running level that means closing the
            // panel and starting time again: the panel-return alone would leave the level held
            // with nothing on screen.
            {S::ExitPopUp, "SystemBackButton", ButtonClick::Before,
             [](GamePlayManager& m) {
                 if (GamePlayManager::InPlayArea) {
                     m.CloseExit();
                 } else {
                     m.OnPlayOnClick();
                 }
             }},
            // Closing the share-to-unlock-trains offer records it on the levels that offer it.
            {S::ShareTrain, "Cancelshare", ButtonClick::Before,
             [](GamePlayManager& m) {
                 m.OnSharetrainsCancelClick();
                 RecordShareTrainOffer();
             }},
        },
        {{S::GamePlay, "Light"}}); // no head-light control
    return table;
}
