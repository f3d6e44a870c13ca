/*
 * Turns button presses, given by name, into actions on the running level, and shows or hides the
 * panels and texts those actions touch. OnButtonClick hands the name to one static table, where
 * GlobalVariables::mGameState selects the row and a row may carry a guard that blocks it while a
 * tutorial prompt is up. Handlers that open or close a panel therefore have to leave mGameState
 * matching the screen, or the next press is looked up under the wrong state. Scene changes run
 * through GoToScene, which leaves the target in GlobalVariables before the loading scene starts.
 * The panel and text helpers do nothing when their scene reference is empty.
 */
#include "play/GamePlayManager.h"
#include "play/GamePlayManagerShared.h"

#include "frontend/LevelSelectionHandler.h"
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
#include "play/TrainMovementScript.h"
#include "services/ButtonAnims.h"
#include "services/ExternalInterfaceHandler.h"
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
    // Only the canvas is switched, not its game object, so the object's other components, such as
    // the ButtonAnims that PlayPanelAnims looks up, are not deactivated by hiding the panel. The
    // trace is emitted on each call with a canvas, even if the panel was already in that state.
    if (cr::Canvas* canvas = layer.Get()) {
        canvas->SetEnabled(shown);
        cr::Trace::Emit("panel", {{"name", canvas->gameObject().name()}, {"shown", shown}});
    }
}

// The animations are found on the canvas's own object. A panel without ButtonAnims is valid and
// simply appears or vanishes through ShowLayer.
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

// Replaces the current message: the text is put back at its rest position, sent upwards and
// cleared by a timer. The order matters, because the target height is computed from the position
// after the reset.
void GamePlayManager::SetWarningText(const std::string& str, const cr::Color& color, std::int32_t delay) {
    cr::Text* text = _WarningText.Get();
    if (!text) {
        return;
    }
    text->SetText(str);
    if (cr::RectTransform* rect = text->gameObject().GetComponent<cr::RectTransform>()) {
        // An earlier message may have left the text part of the way up. Without this reset the
        // next one would start there and climb another 400 from that height.
        rect->SetAnchoredPosition3D({0, 0, 0});
    }
    // This is the world position, read after the anchored reset, so a text resting at y = 300 gets
    // the target y = 700. Only y is tweened, which leaves x and z alone.
    cr::Vector3 position = text->transform().position();
    OnWarningTextYPosition = position.y;
    position.y = OnWarningTextYPosition + kMessageRise;
    cr::Tween::MoveTo(text->gameObject(), position,
                      {.time = static_cast<float>(kMessageTime),
                       .delay = static_cast<float>(delay),
                       .ease = cr::EaseType::Linear,
                       .axes = cr::Axis::Y});
    text->SetColor(color);
    // The colour goes into the trace as a JSON array built by hand, in the order red, green, blue,
    // alpha, and Raw marks it as ready-made JSON. For kGreen the four values are 0, 1, 0 and 1.
    std::string rgba = "[";
    rgba.append(cr::TraceValue(color.r).ToJson()).append(",").append(cr::TraceValue(color.g).ToJson());
    rgba.append(",").append(cr::TraceValue(color.b).ToJson()).append(",").append(cr::TraceValue(color.a).ToJson());
    rgba.append("]");
    cr::Trace::Emit("message", {{"text", str}, {"color", cr::TraceValue::Raw{rgba}}});
    Invoke([this] { disableWaringingText(); }, kMessageTime);
}

// Empties the line and undoes the rise, so the text waits at its rest position. It can run with no
// message showing, since clearing an empty text changes nothing.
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

// The text object is looked up by name on each call and the reference is refreshed when it is
// found. If the lookup fails, the reference held so far is used, and SetText ignores an empty one.
void GamePlayManager::SetSpeedLimit(std::int32_t speedLimit) {
    if (cr::GameObject* object = cr::World::Current().Find("MaxSpeedText")) {
        if (cr::Text* text = object->GetComponent<cr::Text>()) {
            _SpeedLimitText = text->SelfRefAs<cr::Text>();
        }
    }
    SetText(_SpeedLimitText, std::to_string(speedLimit));
}

// Picks the sound button's sprite from the saved setting: index 0 for sound on, index 1 for muted.
// Both sprites must be present, otherwise the button keeps the picture it has.
void GamePlayManager::CheckSoundImage() {
    cr::Image* button = _SoundBtn.Get();
    if (!button || _SoundImgs.size() < 2) {
        return;
    }
    // The stored value 1 means muted and any other value means sound on. With no preference store
    // installed the button shows sound on.
    const bool muted =
        cr::Preferences::Installed() && cr::Preferences::Store().GetInt(GlobalVariables::sSoundsString) == 1;
    button->SetSprite(_SoundImgs[muted ? 1 : 0]);
}

// The target has to be stored before the load, because LoadScene is given only the name of the
// intermediate scene and not the final destination.
void GamePlayManager::GoToScene(const std::string& target) {
    GlobalVariables::sSceneToBeLoaded = target;
    cr::SceneManager::LoadScene("LoadingScene");
}

void GamePlayManager::OnNextLevelClick() {
    // Levels count from 1 and wrap after the last: with iTotalLevels at 10, level 9 leads to 10,
    // and level 10 gives 11, which becomes 1.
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
    // Retry can be pressed from the pause panel, and the time scale is global rather than part of
    // the scene, so it is put back to normal before the scene changes.
    cr::Time::SetTimeScale(1);
    cr::Log::Info(kTag, " current level " + std::to_string(static_cast<int>(GlobalVariables::iCurrentLevel)));
    const std::string& theme = LevelSelectionHandler::PlayingTheme;
    // With no theme recorded, the active scene's own name is used, so retry reloads the level
    // being played.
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

namespace {

// Guard for controls that stay dead during a tutorial prompt, such as the pause and light buttons.
// The manager argument is unused because the prompt flag is static.
bool NoPrompt(const GamePlayManager&) {
    return !GamePlayManager::IsInstructionAvlaiable;
}

// Without a prompt, or with the prompt of the control itself.
template <e_INSTRUCTION_STATE prompt>
bool NoPromptOr(const GamePlayManager&) {
    // While the horn prompt is up, the Horn row passes because mInsState equals its prompt,
    // whereas the CameraButton row is refused.
    return !GamePlayManager::IsInstructionAvlaiable || GlobalVariables::mInsState == prompt;
}

void RequestMoreGames(GamePlayManager&) {
    SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
}

} // namespace

// Built on the first call and shared from then on, so rows must not capture a particular manager;
// handlers receive it as an argument.
const GamePlayManager::Buttons& GamePlayManager::ButtonRows() {
    using S = eGAME_STATE;
    using I = e_INSTRUCTION_STATE;
    constexpr ButtonClick kBefore = ButtonClick::Before;
    constexpr ButtonClick kAfter = ButtonClick::After;
    constexpr ButtonClick kNone = ButtonClick::None;
    // The same name can mean different things in different states: InsOkButton steps through the
    // information prompts in GamePlay but ends the prompt in Instruction. Rows without a fifth
    // entry have no guard, which InsOkButton needs, since it is pressed while a prompt is up.
    static const Buttons table(
        &Click,
        {
            {S::GamePlay, "CameraButton", kBefore, &GamePlayManager::OnCameraButtonRow, &NoPromptOr<I::CameraButton>},
            {S::GamePlay, "Horn", kNone, &GamePlayManager::OnHornClick, &NoPromptOr<I::Horn>},
            {S::GamePlay, "InsOkButton", kBefore, &GamePlayManager::OnInformationOkRow},
            {S::GamePlay, "PauseButton", kAfter, &GamePlayManager::OnPauseClick, &NoPrompt},
            {S::GamePlay, "Light", kBefore, &GamePlayManager::OnLightRow, &NoPrompt},
            {S::GamePlay, "SystemBackButton", kBefore, [](GamePlayManager& m) { m.OnShowExitPopUp(S::GamePlay); },
             &NoPrompt},

            {S::LevelComplete, "NextLevel", kAfter, &GamePlayManager::OnNextLevelClick},
            {S::LevelComplete, "Retry", kAfter, &GamePlayManager::OnRetryClick},
            {S::LevelComplete, "Home", kAfter, &GamePlayManager::OnHomeClick},
            {S::LevelComplete, "SystemBackButton", kBefore, &GamePlayManager::OnCompleteBackRow},
            {S::LevelComplete, "MoreGames", kBefore, &RequestMoreGames},
            {S::LevelComplete, "Share", kBefore,
             [](GamePlayManager& m) {
                 cr::Log::Info(kTag, "share clicked ");
                 // The share panel is not open here. The handler sends the request and then takes
                 // that panel's cancel path, which ends with the level-complete panel shown and
                 // the state at LevelComplete.
                 m.OnShareButtonInPopUpClick();
             }},

            {S::LevelFailed, "Retry", kBefore, &GamePlayManager::OnRetryClick},
            {S::LevelFailed, "Home", kAfter, &GamePlayManager::OnHomeClick},
            {S::LevelFailed, "SystemBackButton", kBefore,
             [](GamePlayManager& m) { m.OnShowExitPopUp(S::LevelFailed); }},
            {S::LevelFailed, "MoreGames", kBefore, &RequestMoreGames},

            {S::Pause, "Resume", kBefore, &GamePlayManager::ClosePausePopUp},
            {S::Pause, "Retry", kBefore, &GamePlayManager::OnRetryClick},
            {S::Pause, "Sound", kBefore, &GamePlayManager::OnSoundRow},
            {S::Pause, "Home", kBefore, &GamePlayManager::OnHomeClick},
            {S::Pause, "MoreGames", kBefore, &RequestMoreGames},

            {S::Instruction, "InsOkButton", kBefore, &GamePlayManager::OnPromptDoneRow},
            {S::Instruction, "Halt", kBefore,
             [](GamePlayManager& m) {
                 cr::Log::Info(kTag, "Halt");
                 m.OnPromptDoneRow();
             }},

            {S::ExitPopUp, "SystemBackButton", kBefore, &GamePlayManager::OnExitBackRow},
            {S::ExitPopUp, "Exit", kNone, &GamePlayManager::OnExitRow},
            {S::ExitPopUp, "PlayOn", kAfter, &GamePlayManager::OnPlayOnRow},

            {S::Share, "Share", kBefore, &GamePlayManager::OnShareButtonInPopUpClick},
            {S::Share, "Cancel", kBefore, &GamePlayManager::OnShareCancelClick},
            {S::Share, "SystemBackButton", kBefore, &GamePlayManager::OnShareCancelClick},

            {S::ShareTrain, "Share", kBefore, &GamePlayManager::OnShareTrainShareClick},
            {S::ShareTrain, "Cancelshare", kBefore, &GamePlayManager::OnSharetrainsCancelClick},
            {S::ShareTrain, "SystemBackButton", kBefore, &GamePlayManager::OnSharetrainsCancelClick},

            {S::Rate, "Rate", kBefore, &GamePlayManager::OnRateClick},
            {S::Rate, "Cancel", kBefore, &GamePlayManager::OnCancelRateClick},
            {S::Rate, "Later", kBefore, &GamePlayManager::CloseRatePopUp},
            {S::Rate, "SystemBackButton", kBefore, &GamePlayManager::CloseRatePopUp},
        });
    return table;
}

void GamePlayManager::OnButtonClick(const std::string& str) {
    // Logged before dispatching because a handler may change both the game state and the prompt.
    cr::Log::Info(kTag, std::string(EnumName(GlobalVariables::mGameState.Get())) + " : " + str + " : " +
                            BoolText(IsInstructionAvlaiable) + " : " +
                            std::string(EnumName(GlobalVariables::mInsState.Get())));
    ButtonRows().Dispatch(*this, GlobalVariables::mGameState.Get(), str);
}

void GamePlayManager::OnCameraButtonRow() {
    if (IsInstructionAvlaiable) {
        // The sub-state tells the tutorial's two camera presses apart: the first finds something
        // other than CameraFreeHandMode and sets it, and the next one finds it and moves on to
        // CameraDriverMode.
        if (GlobalVariables::mInsSubState == e_INSTRUCTION_STATE::CameraFreeHandMode) {
            GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraDriverMode;
            ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
        } else {
            // The first press of the tutorial lands on the free-hand view.
            iCameraCurrentView = 3;
            GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
            ChangeInstructionState(e_INSTRUCTION_STATE::TimeForLevels);
        }
    }
    // Reached with or without a prompt, so a tutorial press also goes through the ordinary camera
    // change after the view and prompt state are set.
    OnChangeCameraButtonClick();
}

void GamePlayManager::OnInformationOkRow() {
    // The information prompts follow one another; any other prompt stays.
    switch (GlobalVariables::mInsState.Get()) {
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
        // The chain ends here: Accelration has no case of its own, so another OK press leaves that
        // prompt up.
        ChangeInstructionState(e_INSTRUCTION_STATE::Accelration);
        break;
    default:
        break;
    }
}

void GamePlayManager::OnLightRow() {
    // The flag flips even when there is no train to pass it to.
    isLightsOn = !isLightsOn;
    if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
        train->SetLights(isLightsOn);
    }
}

void GamePlayManager::OnCompleteBackRow() {
    // The star-rating panel lies over the level-complete panel without a state of its own: the
    // back key closes it (unrated, so it is offered again) rather than open the exit panel under
    // it, out of sight.
    RatePopHandler* rating = RatePopHandler::instance.Get();
    // The handler can exist while its panel is hidden, so the instance alone is not enough;
    // activeInHierarchy also fails if a parent is inactive.
    if (rating && rating->gameObject().activeInHierarchy()) {
        rating->Close();
    } else {
        OnShowExitPopUp(eGAME_STATE::LevelComplete);
    }
}

void GamePlayManager::OnSoundRow() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->ChangeSoundState();
    }
    // Runs after the toggle because the sprite is chosen from the stored preference, not from the
    // controller.
    CheckSoundImage();
}

// Ends a prompt that held the game: time runs again, presses go to the GamePlay rows, and the
// level timer, which counts only in that state, can resume once the prompt flag is clear.
void GamePlayManager::OnPromptDoneRow() {
    cr::Time::SetTimeScale(1);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
}

// With InPlayArea set, the back key sends the host the exit request directly; otherwise it does
// the same as PlayOn.
void GamePlayManager::OnExitBackRow() {
    if (InPlayArea) {
        SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
    } else {
        OnPlayOnClick();
    }
}

// InPlayArea decides whether Exit goes to ShowFailRef inside the game or straight to the host
// platform.
void GamePlayManager::OnExitRow() {
    if (InPlayArea) {
        ShowFailRef();
    } else {
        SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
    }
}

void GamePlayManager::OnPlayOnRow() {
    if (InPlayArea) {
        CloseExit();
    } else {
        OnPlayOnClick();
    }
}
