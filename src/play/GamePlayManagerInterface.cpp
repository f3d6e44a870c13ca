#include "play/GamePlayManager.h"
#include "play/GamePlayManagerShared.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ExternalInterfaceHandler.h"
#include "frontend/LevelSelectionHandler.h"
#include "play/TrainMovementScript.h"
#include "services/ButtonAnims.h"
#include "services/RatePopHandler.h"
#include "services/SoundController.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

#include <string_view>

// The gameplay screen's side of the manager: panels, the message line, read-outs, leaving the
// level and the button dispatch.

namespace {

using namespace gameplay;

constexpr double kMessageTime = 1.5; // seconds a message rises before it is cleared
constexpr float kMessageRise = 400;  // reference pixels a message rises

} // namespace

// ---------------------------------------------------------------- interface

void GamePlayManager::ShowLayer(const cr::Ref<cr::Canvas>& layer, bool shown) {
    if (cr::Canvas* canvas = layer.Get()) {
        canvas->SetEnabled(shown);
        cr::Trace::Emit("panel", {{"name", canvas->gameObject().name()}, {"shown", shown}});
    }
}

void GamePlayManager::PlayPanelAnims(const cr::Ref<cr::Canvas>& layer, bool show) {
    cr::Canvas* canvas = layer.Get();
    ButtonAnims* anims = canvas ? canvas->gameObject().GetComponent<ButtonAnims>() : nullptr;
    if (!anims) {
        return;
    }
    if (show) {
        anims->CallAllAnims();
    } else {
        anims->ReverseAll();
    }
}

void GamePlayManager::SetWarningText(const std::string& str, const cr::Color& color, std::int32_t delay) {
    cr::Text* text = _WarningText.Get();
    if (!text) {
        return;
    }
    text->SetText(str);
    if (cr::RectTransform* rect = text->gameObject().GetComponent<cr::RectTransform>()) {
        rect->SetAnchoredPosition3D({0, 0, 0});
    }
    cr::Vector3 position = text->transform().position();
    OnWarningTextYPosition = position.y;
    position.y = OnWarningTextYPosition + kMessageRise;
    cr::Tween::MoveTo(text->gameObject(), position,
                      {.time = static_cast<float>(kMessageTime),
                       .delay = static_cast<float>(delay),
                       .ease = cr::EaseType::Linear,
                       .axes = cr::Axis::Y});
    text->SetColor(color);
    std::string rgba = "[";
    rgba.append(cr::TraceValue(color.r).ToJson()).append(",").append(cr::TraceValue(color.g).ToJson());
    rgba.append(",").append(cr::TraceValue(color.b).ToJson()).append(",").append(cr::TraceValue(color.a).ToJson());
    rgba.append("]");
    cr::Trace::Emit("message", {{"text", str}, {"color", cr::TraceValue::Raw{rgba}}});
    Invoke([this] { disableWaringingText(); }, kMessageTime);
}

void GamePlayManager::disableWaringingText() {
    cr::Text* text = _WarningText.Get();
    if (!text) {
        return;
    }
    text->SetText("");
    if (cr::RectTransform* rect = text->gameObject().GetComponent<cr::RectTransform>()) {
        rect->SetAnchoredPosition3D({0, 0, 0});
    }
}

void GamePlayManager::SetSpeedLimit(std::int32_t speedLimit) {
    if (cr::GameObject* object = cr::World::Current().Find("MaxSpeedText")) {
        if (cr::Text* text = object->GetComponent<cr::Text>()) {
            _SpeedLimitText = text->SelfRefAs<cr::Text>();
        }
    }
    SetText(_SpeedLimitText, std::to_string(speedLimit));
}

void GamePlayManager::CheckSoundImage() {
    cr::Image* button = _SoundBtn.Get();
    if (!button || _SoundImgs.size() < 2) {
        return;
    }
    const bool muted =
        cr::Preferences::Installed() && cr::Preferences::Store().GetInt(GlobalVariables::sSoundsString) == 1;
    button->SetSprite(_SoundImgs[muted ? 1 : 0]);
}

void GamePlayManager::GoToScene(const std::string& target) {
    GlobalVariables::sSceneToBeLoaded = target;
    cr::SceneManager::LoadScene("LoadingScene");
}

void GamePlayManager::OnNextLevelClick() {
    std::int32_t level = GlobalVariables::iCurrentLevel + 1;
    if (level > GlobalVariables::iTotalLevels) {
        level = 1;
    }
    GlobalVariables::iCurrentLevel = level;
    cr::Log::Info(kTag, " current level : " + std::to_string(level));
    GlobalVariables::mMenuState = eMENU_STATE::TrainSelection;
    GoToScene("TrainSelection");
}

void GamePlayManager::OnRetryClick() {
    cr::Time::SetTimeScale(1);
    cr::Log::Info(kTag, " current level " + std::to_string(static_cast<int>(GlobalVariables::iCurrentLevel)));
    const std::string& theme = LevelSelectionHandler::PlayingTheme;
    GoToScene(theme.empty() ? cr::SceneManager::GetActiveScene().name() : theme);
}

void GamePlayManager::OnHomeClick() {
    cr::Time::SetTimeScale(1);
    GoToScene("MenuScene");
}

void GamePlayManager::OnRetryClickFail() {
    cr::Time::SetTimeScale(1);
    GoToScene("TrainSelection");
}

void GamePlayManager::OnPauseClick() {
    pauseactive = true;
    EnablePausePopUp();
}

void GamePlayManager::OnExitClick() {
    SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
}

// ---------------------------------------------------------------- button dispatch

void GamePlayManager::OnButtonClick(const std::string& str) {
    cr::Log::Info(kTag, std::string(EnumName(GlobalVariables::mGameState.Get())) + " : " + str + " : " +
                            BoolText(IsInstructionAvlaiable) + " : " +
                            std::string(EnumName(GlobalVariables::mInsState.Get())));
    if (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {
        DispatchGamePlay(str);
    } else {
        DispatchPanels(str);
    }
}

void GamePlayManager::DispatchGamePlay(const std::string& str) {
    const bool prompt = IsInstructionAvlaiable;
    const e_INSTRUCTION_STATE shown = GlobalVariables::mInsState;
    if (str == "CameraButton" && (!prompt || shown == e_INSTRUCTION_STATE::CameraButton)) {
        Click();
        if (prompt) {
            if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::CameraFreeHandMode) {
                GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraDriverMode;
                ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
            } else {
                iCameraCurrentView = 3;
                GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
                ChangeInstructionState(e_INSTRUCTION_STATE::TimeForLevels);
            }
        }
        OnChangeCameraButtonClick();
    } else if (str == "Horn" && (!prompt || shown == e_INSTRUCTION_STATE::Horn)) {
        OnHornClick();
    } else if (str == "InsOkButton") {
        Click();
        // The information prompts follow one another; any other prompt stays.
        switch (shown) {
        case e_INSTRUCTION_STATE::TimeForLevels:
            ChangeInstructionState(e_INSTRUCTION_STATE::SpeedLimit);
            break;
        case e_INSTRUCTION_STATE::SpeedLimit:
            ChangeInstructionState(e_INSTRUCTION_STATE::Speed);
            break;
        case e_INSTRUCTION_STATE::Speed:
            ChangeInstructionState(e_INSTRUCTION_STATE::XpPoints);
            break;
        case e_INSTRUCTION_STATE::XpPoints:
            ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
            break;
        default:
            break;
        }
    } else if (prompt) {
        return; // pause, lights and back wait until the prompt is gone
    } else if (str == "PauseButton") {
        pauseactive = true;
        EnablePausePopUp();
        Click();
    } else if (str == "Light") {
        isLightsOn = !isLightsOn;
        Click();
        if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
            train->SetLights(isLightsOn);
        }
    } else if (str == "SystemBackButton") {
        Click();
        OnShowExitPopUp(eGAME_STATE::GamePlay);
    }
}

void GamePlayManager::DispatchPanels(const std::string& str) {
    switch (GlobalVariables::mGameState.Get()) {
    case eGAME_STATE::LevelComplete:
        if (str == "NextLevel") {
            OnNextLevelClick();
            Click();
        } else if (str == "Retry") {
            OnRetryClick();
            Click();
        } else if (str == "Home") {
            OnHomeClick();
            Click();
        } else if (str == "SystemBackButton") {
            Click();
            // The star-rating panel lies over the level-complete panel without a state of its
            // own: the back key closes it (unrated, so it is offered again) rather than open
            // the exit panel under it, out of sight.
            RatePopHandler* rating = RatePopHandler::instance.Get();
            if (rating && rating->gameObject().activeInHierarchy()) {
                rating->Close();
            } else {
                OnShowExitPopUp(eGAME_STATE::LevelComplete);
            }
        } else if (str == "MoreGames") {
            Click();
            SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
        } else if (str == "Share") {
            cr::Log::Info(kTag, "share clicked ");
            Click();
            OnShareButtonInPopUpClick();
        }
        break;
    case eGAME_STATE::LevelFailed:
        if (str == "Retry") {
            Click();
            OnRetryClick();
        } else if (str == "Home") {
            OnHomeClick();
            Click();
        } else if (str == "SystemBackButton") {
            Click();
            OnShowExitPopUp(eGAME_STATE::LevelFailed);
        } else if (str == "MoreGames") {
            Click();
            SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
        }
        break;
    case eGAME_STATE::Pause:
        if (str == "Resume") {
            Click();
            ClosePausePopUp();
        } else if (str == "Retry") {
            Click();
            OnRetryClick();
        } else if (str == "Sound") {
            Click();
            if (SoundController* sound = SoundController::Instance.Get()) {
                sound->ChangeSoundState();
            }
            CheckSoundImage();
        } else if (str == "Home") {
            Click();
            OnHomeClick();
        } else if (str == "MoreGames") {
            Click();
            SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
        }
        break;
    case eGAME_STATE::Instruction:
        if (str == "InsOkButton" || str == "Halt") {
            Click();
            cr::Time::SetTimeScale(1);
            if (str == "Halt") {
                cr::Log::Info(kTag, "Halt");
            }
            GlobalVariables::mGameState = eGAME_STATE::GamePlay;
            ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
        }
        break;
    case eGAME_STATE::ExitPopUp:
        if (str == "SystemBackButton") {
            Click();
            if (InPlayArea) {
                SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
            } else {
                OnPlayOnClick();
            }
        } else if (str == "Exit") {
            if (InPlayArea) {
                ShowFailRef();
            } else {
                SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
            }
        } else if (str == "PlayOn") {
            if (InPlayArea) {
                CloseExit();
            } else {
                OnPlayOnClick();
            }
            Click();
        }
        break;
    case eGAME_STATE::Share:
    case eGAME_STATE::ShareTrain:
    case eGAME_STATE::Rate:
        DispatchOffers(str);
        break;
    default:
        break; // InitialDelay and Station ignore every press
    }
}

void GamePlayManager::DispatchOffers(const std::string& str) {
    switch (GlobalVariables::mGameState.Get()) {
    case eGAME_STATE::Share:
        if (str == "Share") {
            Click();
            OnShareButtonInPopUpClick();
        } else if (str == "Cancel" || str == "SystemBackButton") {
            Click();
            OnShareCancelClick();
        }
        break;
    case eGAME_STATE::ShareTrain:
        if (str == "Share") {
            Click();
            OnShareTrainShareClick();
        } else if (str == "Cancelshare" || str == "SystemBackButton") {
            Click();
            OnSharetrainsCancelClick();
        }
        break;
    case eGAME_STATE::Rate:
        if (str == "Rate") {
            Click();
            OnRateClick();
        } else if (str == "Cancel") {
            Click();
            OnCancelRateClick();
        } else if (str == "Later" || str == "SystemBackButton") {
            Click();
            CloseRatePopUp();
        }
        break;
    default:
        break;
    }
}
