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
#include "services/ExternalInterfaceHandler.h"
#include "services/SoundController.h"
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

// The click sound of a button press.
void Click() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

void RequestMoreGames() {
    ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::MoreGames, "", {}, eACHIEVEMENTS_STATE::None,
                                                     eADS_STATE::None);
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
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {
        DispatchGamePlay(*manager, _str);
    } else {
        DispatchPanels(*manager, _str);
    }
}

void LevelEnabler::DispatchGamePlay(GamePlayManager& manager, const std::string& _str) {
    const bool tutorial = GamePlayManager::IsInstructionAvlaiable;
    const e_INSTRUCTION_STATE prompt = GlobalVariables::mInsState;
    if (_str == "CameraButton") {
        if (tutorial && prompt != e_INSTRUCTION_STATE::CameraButton) {
            return;
        }
        Click();
        if (tutorial) {
            if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::CameraFreeHandMode) {
                GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraDriverMode;
                manager.ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
            } else {
                // The first press of the tutorial lands on the free-hand view.
                manager.iCameraCurrentView = 3;
                GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
                manager.ChangeInstructionState(e_INSTRUCTION_STATE::TimeForLevels);
            }
        }
        manager.OnChangeCameraButtonClick();
    } else if (_str == "Horn") {
        if (!tutorial || prompt == e_INSTRUCTION_STATE::Horn) {
            manager.OnHornClick();
        }
    } else if (_str == "InsOkButton") {
        Click();
        // The information prompts follow one another; any other prompt stays.
        switch (prompt) {
        case e_INSTRUCTION_STATE::TimeForLevels:
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::SpeedLimit);
            break;
        case e_INSTRUCTION_STATE::SpeedLimit:
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::Speed);
            break;
        case e_INSTRUCTION_STATE::Speed:
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::XpPoints);
            break;
        case e_INSTRUCTION_STATE::XpPoints:
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
            break;
        default:
            break;
        }
    } else if (_str == "PauseButton") {
        if (!tutorial) {
            manager.pauseactive = true;
            manager.EnablePausePopUp();
            Click();
        }
    } else if (_str == "SystemBackButton") {
        Click();
        manager.OnShowExitPopUp(eGAME_STATE::GamePlay);
    }
}

void LevelEnabler::DispatchPanels(GamePlayManager& manager, const std::string& _str) {
    switch (GlobalVariables::mGameState.Get()) {
    case eGAME_STATE::LevelComplete:
        if (_str == "NextLevel") {
            manager.OnNextLevelClick();
            Click();
        } else if (_str == "Retry") {
            manager.OnRetryClick();
            Click();
        } else if (_str == "Home") {
            manager.OnHomeClick();
            Click();
        } else if (_str == "SystemBackButton") {
            Click();
            manager.OnShowExitPopUp(eGAME_STATE::LevelComplete);
        } else if (_str == "MoreGames") {
            Click();
            RequestMoreGames();
        } else if (_str == "Share") {
            Click();
            manager.OnShareButtonInPopUpClick();
        }
        break;
    case eGAME_STATE::LevelFailed:
        if (_str == "Retry") {
            Click();
            manager.OnRetryClickFail(); // back to train selection
        } else if (_str == "Home") {
            manager.OnHomeClick();
            Click();
        } else if (_str == "SystemBackButton") {
            Click();
            manager.OnShowExitPopUp(eGAME_STATE::LevelFailed);
        } else if (_str == "MoreGames") {
            Click();
            RequestMoreGames();
        }
        break;
    case eGAME_STATE::Pause:
        if (_str == "Resume") {
            Click();
            manager.ClosePausePopUp();
        } else if (_str == "Retry") {
            Click();
            manager.OnRetryClick();
        } else if (_str == "Sound") {
            Click();
            if (SoundController* sound = SoundController::Instance.Get()) {
                sound->ChangeSoundState();
            }
            manager.CheckSoundImage();
        } else if (_str == "Home") {
            Click();
            manager.OnHomeClick();
        } else if (_str == "MoreGames") {
            Click();
            RequestMoreGames();
        }
        break;
    case eGAME_STATE::Instruction:
        if (_str == "InsOkButton" || _str == "Halt") {
            Click();
            cr::Time::SetTimeScale(1);
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
        }
        break;
    case eGAME_STATE::ExitPopUp:
        if (_str == "SystemBackButton") {
            Click();
            // Back always plays on. Over a running level that means closing the panel and
            // starting time again: the panel-return alone would leave the level held with
            // nothing on screen.
            if (GamePlayManager::InPlayArea) {
                manager.CloseExit();
            } else {
                manager.OnPlayOnClick();
            }
        } else if (_str == "Exit") {
            if (GamePlayManager::InPlayArea) {
                manager.ShowFailRef();
            } else {
                manager.OnExitClick();
            }
        } else if (_str == "PlayOn") {
            if (GamePlayManager::InPlayArea) {
                manager.CloseExit();
            } else {
                manager.OnPlayOnClick();
            }
            Click();
        }
        break;
    case eGAME_STATE::Share:
        if (_str == "Share") {
            Click();
            manager.OnShareButtonInPopUpClick();
        } else if (_str == "SystemBackButton" || _str == "Cancel") {
            Click();
            manager.OnShareCancelClick();
        }
        break;
    case eGAME_STATE::ShareTrain:
        if (_str == "SystemBackButton") {
            Click();
            manager.OnSharetrainsCancelClick();
        } else if (_str == "Share") {
            Click();
            manager.OnShareButtonInPopUpClick();
        } else if (_str == "Cancelshare") {
            Click();
            manager.OnSharetrainsCancelClick();
            RecordShareTrainOffer();
        }
        break;
    case eGAME_STATE::Rate:
        if (_str == "Rate") {
            Click();
            manager.OnRateClick();
        } else if (_str == "Cancel") {
            Click();
            manager.OnCancelRateClick();
        } else if (_str == "SystemBackButton" || _str == "Later") {
            Click();
            manager.CloseRatePopUp();
        }
        break;
    default:
        break; // InitialDelay, Station, Crash and None take no presses here
    }
}
