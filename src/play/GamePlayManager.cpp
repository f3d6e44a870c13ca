/*
 * Runs one level of play, from wiring the scene's interface and making the player's train to the
 * completion or failure panel. Start does the setup; Update then reads the train's speed and the
 * sliders and pays XP each frame. A station stop leads through CheckForLevelComplete either to the
 * next leg or to the level's result. Many steps finish later through Invoke, and
 * GlobalVariables::mGameState together with _ExitState tells those late steps what to do. XP
 * changes are followed by calculateStarsCountInUpdate, because the result is paid from
 * unlockedStars and not from the XP itself.
 */
#include "play/GamePlayManager.h"
#include "play/GamePlayManagerShared.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "cameras/CameraSmoothFollowWithRotation.h"
#include "services/ExternalInterfaceHandler.h"
#include "play/GameTimerHandler.h"
#include "world/InstructionHandler.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/MenuPageHandler.h"
#include "services/RatePopHandler.h"
#include "play/StandInCall.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "services/SoundController.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "state/LevelData.h"
#include "state/SavedProgress.h"
#include "world/LevelEnabler.h"

#include <algorithm>
#include <string_view>

namespace {

using namespace gameplay;

// Seconds of the level's one-shot steps.
constexpr double kStationWait = 6;         // station stop → next leg or completion
constexpr double kGoAgainDelay = 1;        // next leg → "Go Ahead" message
constexpr double kScoreFiguresDelay = 0.5; // completion → level-complete figures
constexpr double kRatePromptDelay = 1;     // level-complete panel → rating prompt check
constexpr double kFailPanelDelay = 0.5;    // failure → level-failed panel
constexpr double kPauseHoldDelay = 0.8;    // pause button → time stops
constexpr double kPromptHoldDelay = 0.2;   // tutorial zone → time stops
constexpr double kExitHoldDelay = 0.5;     // exit panel over play → time stops

constexpr std::int32_t kXPPerTick = 5;
constexpr std::int32_t kHornXP = 250;
constexpr std::int32_t kPenaltyXP = 100;
// Exclusive: a train at exactly 10 earns nothing.
constexpr float kMinimumSpeedForXP = 10;
// Frame deltas are single-precision, so sixty 1/60 s frames add up to just under 1 s and a
// strict comparison would pay on the 61st frame. A tick is due when the count is within this
// much of the interval: far above the rounding of one second's frames, far below any frame.
constexpr float kXPTickTolerance = 1e-4f;

// Looks up the named objects of the scene and remembers the ones it could not find, so a scene
// error is reported in one line.
class SceneLookup {
public:
    // Returns null for a name that is not in the scene and notes the name for Report.
    cr::GameObject* Object(const std::string& name) {
        cr::GameObject* object = cr::World::Current().Find(name);
        if (!object) {
            missing_ += missing_.empty() ? name : ", " + name;
        }
        return object;
    }
    template <class T>
    cr::Ref<T> Get(const std::string& name) {
        // An absent object has been noted by Object already, so only an object without the
        // component is added here, marked as such. Both cases give back an empty reference, which
        // callers have to test.
        cr::GameObject* object = Object(name);
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (object && !component) {
            missing_ += (missing_.empty() ? "" : ", ") + name + " (component)";
        }
        return component ? component->template SelfRefAs<T>() : cr::Ref<T>();
    }
    void Report() const {
        if (!missing_.empty()) {
            cr::Log::Error(kTag, "the gameplay scene lacks: " + missing_);
        }
    }

private:
    std::string missing_;
};

// Switches on the first `count` images of `images` and off the rest.
void ShowFirst(const std::vector<cr::Ref<cr::Image>>& images, std::int32_t count) {
    // An image that is gone is skipped but keeps its place in the count, so the others do not
    // shift. A count of 0 switches off the whole row.
    for (std::size_t i = 0; i < images.size(); ++i) {
        if (cr::Image* image = images[i].Get()) {
            image->SetEnabled(static_cast<std::int32_t>(i) < count);
        }
    }
}

// Tested from the highest threshold down, which needs one <= two <= three. With 100, 200 and 300,
// an xp of 250 gives 2 stars, and exactly 300 gives 3.
std::int32_t StarsFor(std::int32_t xp, std::int32_t one, std::int32_t two, std::int32_t three) {
    if (xp >= three) {
        return 3;
    }
    if (xp >= two) {
        return 2;
    }
    return xp >= one ? 1 : 0;
}

// The camera mode of a view tag; nothing for a tag without a mode of its own.
bool ModeForTag(std::int32_t tag, e_CAMERA_MODE& mode) {
    switch (tag) {
    case 0:
        mode = e_CAMERA_MODE::FreeHandView;
        return true;
    case 1:
        mode = e_CAMERA_MODE::DriverView;
        return true;
    case 2:
        mode = e_CAMERA_MODE::StationView;
        return true;
    case 3:
        mode = e_CAMERA_MODE::TrainFullView;
        return true;
    case 10:
        mode = e_CAMERA_MODE::CrashView;
        return true;
    default:
        return false;
    }
}

} // namespace
// ---------------------------------------------------------------- scene lifecycle

void GamePlayManager::Start() {
    pauseactive = false;
    LevelSelectionHandler::FromComplete = false;
    SetXP(0);
    IsInstructionAvlaiable = false;
    // Has to come before SetDataOnStart, whose MakePlayerTrain places the train at this spawn
    // point.
    if (cr::GameObject* spawn = cr::World::Current().Find("TrainPos")) {
        _trainPos = spawn->SelfRef();
    }
    ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    SetDataOnStart();
    f_DiffInSpeed = 0;
    disableWaringingText();
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->playTrainCrowd();
    }
    SendBridgeRequest(eBUTTON_CALL_STATE::ShowFullScreenAds, eADS_STATE::GamePlay);
    MenuPageHandler::IntrainUnlockShare = false;

    const cr::Ref<GamePlayManager> self = SelfRefAs<GamePlayManager>();
    // The handler holds a reference and resolves it at each click instead of keeping `this`, so a
    // click does nothing once the manager can no longer be reached.
    ClickEventManager::SetScreenHandler(eCURRENT_SCENE::GamePlay, [self](const std::string& name) {
        if (GamePlayManager* manager = self.Get()) {
            manager->OnButtonClick(name);
        }
    });
}

void GamePlayManager::OnDestroy() {
    // Only the manager that is the current Instance removes the handler. Another one going away,
    // such as a manager already replaced, would otherwise take the click handler from its
    // successor.
    if (Instance.Get() == this) {
        ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::GamePlay);
    }
}

// Order matters here: the lookups fill the references that the clearing and hiding below use, and
// the level data sets iCurrentLevel before the level labels are written from it.
void GamePlayManager::SetDataOnStart() {
    SceneLookup find;
    _gAccelSlider = find.Get<cr::Slider>("Accelerometer");
    _gDirectionChangeSlider = find.Get<cr::Slider>("DirectionChangeSlider");
    _WarningText = find.Get<cr::Text>("WarningText");
    _gSpeed = find.Get<cr::Text>("SpeedText");
    _SpeedLimitText = find.Get<cr::Text>("MaxSpeedText");
    _XPGained = find.Get<cr::Text>("XPGained");
    _SoundBtn = find.Get<cr::Image>("Sound");
    _LevelComplete = find.Get<cr::Canvas>("LevelComplete");
    _LevelFailed = find.Get<cr::Canvas>("LevelFailed");
    _Pause = find.Get<cr::Canvas>("PausePopUp");
    _ExitPopUp = find.Get<cr::Canvas>("ExitCanvas");
    _RatePopUp = find.Get<cr::Canvas>("RateCanvas");
    _SharePopUp = find.Get<cr::Canvas>("ShareCanvas");
    _ShareTrainPopUp = find.Get<cr::Canvas>("oneTimeShareCanvas");
    _GamePlayUICanvas = find.Get<cr::Canvas>("GamePlayUICanvas");
    // The loop below appends, so the lists are emptied first; otherwise a second call would leave
    // six entries in each.
    _Stars.clear();
    _LCStars.clear();
    _LCXP.clear();
    for (int i = 1; i <= 3; ++i) {
        _Stars.push_back(find.Get<cr::Image>("Star" + std::to_string(i)));
        _LCStars.push_back(find.Get<cr::Image>("LC_Star" + std::to_string(i)));
        _LCXP.push_back(find.Get<cr::Text>("LC_XP" + std::to_string(i)));
    }
    _LCXPEarned = find.Get<cr::Text>("LC_XPEarned");
    _LCRewardEarned = find.Get<cr::Text>("LC_RewardEarned");
    _LCLevelNo = find.Get<cr::Text>("LC_LevleNo");
    _LFLevelNo = find.Get<cr::Text>("LF_LevelNo");
    _LFTitle = find.Get<cr::Text>("LF_Title");
    _CurrentLevel = find.Get<cr::Text>("CurrentLevel");
    _scrLevelData = find.Get<LevelData>("LevelData");
    // Start has looked for this object already. It is looked up again just to get its name into
    // the report.
    if (!_trainPos) {
        find.Object("TrainPos");
    }
    find.Report();
    // The speed read-out changes every frame; it stays out of the `text` trace.
    if (cr::Text* speed = _gSpeed.Get()) {
        speed->SetTraced(false);
    }

    // The completion panel's stars and figures stay blank until SetXPandStarsCount fills them
    // after the level is won.
    ShowFirst(_LCStars, 0);
    for (const cr::Ref<cr::Text>& text : _LCXP) {
        SetText(text, "");
    }
    SetText(_LCXPEarned, "");
    SetText(_LCRewardEarned, "");

    for (const cr::Ref<cr::Canvas>* layer :
         {&_LevelComplete, &_LevelFailed, &_Pause, &_ExitPopUp, &_SharePopUp, &_ShareTrainPopUp, &_RatePopUp}) {
        ShowLayer(*layer, false);
    }

    if (LevelData* data = _scrLevelData.Get()) {
        GlobalVariables::iCurrentLevel = data->mi_Level;
        if (GameTimerHandler* timer = GameTimerHandler::Instance.Get()) {
            // mf_TimeInSec holds one time for each leg, with _iStationNo as the index of the leg
            // being driven.
            if (static_cast<std::size_t>(_iStationNo) < data->mf_TimeInSec.size()) {
                timer->UpdateTime(data->mf_TimeInSec[static_cast<std::size_t>(_iStationNo)]);
            } else {
                cr::Log::Error(kTag, "the level data has no time for its first leg");
            }
            timer->isStartUpdate = true;
        }
        requiredXP1 = data->mi_XPRequired1;
        requiredXP2 = data->mi_XPRequired2;
        requiredXP3 = data->mi_XPRequired3;
    }

    MakePlayerTrain();

    const std::string level = std::to_string(static_cast<int>(GlobalVariables::iCurrentLevel));
    SetText(_CurrentLevel, "Level " + level);
    SetText(_LFLevelNo, "Level " + level);
    SetText(_LCLevelNo, level);

    isLightsOn = false;
    CheckSoundImage();
}

void GamePlayManager::MakePlayerTrain() {
    // Returns without a message, since SetDataOnStart has reported the missing spawn point by now.
    cr::GameObject* spawn = _trainPos.Get();
    if (!spawn) {
        return;
    }
    if (_DiffTrains.empty() || !_trainFactory) {
        cr::Log::Error(kTag, "the scene has no trains to make; the level has no player train");
        return;
    }
    const std::int32_t index = GlobalVariables::i_CurrentTrainSelected;
    const TrainTemplate* train = nullptr;
    // A selection outside the list falls back to the first train, so the level still has something
    // to drive. The list cannot be empty here because of the test above.
    if (index >= 0 && static_cast<std::size_t>(index) < _DiffTrains.size()) {
        train = &_DiffTrains[static_cast<std::size_t>(index)];
    } else {
        cr::Log::Error(kTag, "the scene has no train " + std::to_string(index) + "; making the first one");
        train = &_DiffTrains.front();
    }
    cr::GameObject& made =
        _trainFactory(cr::World::Current(), *train, spawn->transform().position(), spawn->transform().rotation());
    _CurrentTrainObject = made.SelfRef();
}

void GamePlayManager::Update() {
    // Runs first, so a ReverseDone it sets at standstill is already in place for the other steps
    // of the same frame.
    UpdatedSpeed();
    OnAccelerometerSlider();
    OnUpdatedXPValues();
    OnDirectionChangeSlider();
}

// ---------------------------------------------------------------- state machine

void GamePlayManager::StartGamePlayAfterInitialCameraPos() {
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    // Only level 1 opens with the tutorial, which starts at the camera button.
    if (GlobalVariables::iCurrentLevel == 1) {
        ChangeInstructionState(e_INSTRUCTION_STATE::CameraButton);
        IsInstructionAvlaiable = true;
        cr::Log::Info(kTag, "current level " + std::to_string(static_cast<int>(GlobalVariables::iCurrentLevel)));
    } else {
        ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
        IsInstructionAvlaiable = false;
    }
}

void GamePlayManager::ChangeInstructionState(e_INSTRUCTION_STATE mState) {
    // The prompt is told without an argument, so the new state has to be stored before the call.
    // The flag set at the end is what makes OnAccelerometerSlider ignore the slider during other
    // prompts.
    GlobalVariables::mInsState = mState;
    if (InstructionHandler* prompt = InstructionHandler::Instance.Get()) {
        prompt->ChangeInstructionState();
    }
    IsInstructionAvlaiable = mState != e_INSTRUCTION_STATE::NoInstruction;
}

void GamePlayManager::OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState) {
    // Time resumes only when no further prompt follows. From one prompt to the next the time scale
    // stays as it is, so a game held by the first remains held.
    if (mNextState == e_INSTRUCTION_STATE::NoInstruction) {
        cr::Time::SetTimeScale(1);
    }
    GlobalVariables::mInsState = mNextState;
    ChangeInstructionState(mNextState);
}

void GamePlayManager::SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE insState) {
    // Both directions share one prompt state; which of them is meant goes into mInsSubState.
    if (insState == e_INSTRUCTION_STATE::ChangeDirection_Left ||
        insState == e_INSTRUCTION_STATE::ChangeDirection_Right) {
        GlobalVariables::mInsSubState = insState;
        insState = e_INSTRUCTION_STATE::ChangeDirection;
    }
    _ExitState = eGAME_STATE::Instruction;
    ChangeInstructionState(insState);
    Invoke([this] { SetDelayOnPause(); }, kPromptHoldDelay);
}

// The second half of both the pause and the tutorial hold. The caller puts the state to enter into
// _ExitState beforehand, and it becomes the game state when time stops.
void GamePlayManager::SetDelayOnPause() {
    cr::Time::SetTimeScale(0);
    GlobalVariables::mGameState = _ExitState;
}

void GamePlayManager::OnStationStop() {
    // Saved before the station view overwrites iCameraCurrentView; CheckForLevelComplete goes back
    // to this view when the next leg starts.
    cameraOldTag = iCameraCurrentView;
    SetWarningText("Station Reached", kGreen, 0);
    SetCameraBasedOnTag(2);
    GlobalVariables::mGameState = eGAME_STATE::Station;
    if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
        train->OpenDoor();
    }
    OnStationReacheStartAniamtion();
    Invoke([this] { CheckForLevelComplete(); }, kStationWait);
}

void GamePlayManager::CheckForLevelComplete() {
    LevelData* data = _scrLevelData.Get();
    if (!data) {
        return;
    }
    // Counts the stops still to make. With 2 at the start, the first stop leaves 1 and play goes
    // on; the second leaves 0 and completes the level.
    data->mi_NoOfStops -= 1;
    if (data->mi_NoOfStops <= 0) {
        if (SoundController* sound = SoundController::Instance.Get()) {
            sound->PlayLevelComplete();
        }
        OnLevelCompleted();
        return;
    }
    cr::Log::Info(kTag, "On levelcomplete-----");
    if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
        train->CloseDoor();
    }
    // The index of the station being left, taken before _iStationNo moves on. The size tests below
    // allow for lists shorter than the number of stops.
    const auto stop = static_cast<std::size_t>(_iStationNo);
    if (stop < _StationTrigger.size() && _StationTrigger[stop]) {
        _StationTrigger[stop]->SetEnabled(false);
    }
    if (stop < _StationRoadBlocker.size() && _StationRoadBlocker[stop]) {
        _StationRoadBlocker[stop]->SetActive(false);
    }
    _iStationNo += 1;
    SetCameraBasedOnTag(cameraOldTag);
    if (GameTimerHandler* timer = GameTimerHandler::Instance.Get()) {
        // Read after the increment, so this is the time of the leg now starting. If it is absent,
        // the timer is not given a new time.
        const auto leg = static_cast<std::size_t>(_iStationNo);
        if (leg < data->mf_TimeInSec.size()) {
            timer->UpdateTime(data->mf_TimeInSec[leg]);
        } else {
            cr::Log::Error(kTag, "the level data has no time for leg " + std::to_string(_iStationNo));
        }
    }
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    Invoke([this] { GoAgain(); }, kGoAgainDelay);
}

void GamePlayManager::GoAgain() {
    SetWarningText("Go Ahead for Next Station", kWhite, 3);
    // _iStationNo has moved on by now, so the station left is one below: after the first stop it
    // is 1 and `left` is 0. At 0 the subtraction would wrap to a huge index, which the test for >=
    // 1 keeps out.
    const auto left = static_cast<std::size_t>(_iStationNo - 1);
    if (_iStationNo >= 1 && left < _StationTrigger.size() && _StationTrigger[left]) {
        // The trigger itself was disabled when the leg began; now the object it sits under goes
        // too. A trigger without a parent stays as it is.
        if (cr::Transform* zone = _StationTrigger[left]->transform().parent()) {
            zone->gameObject().SetActive(false);
        }
    }
}

void GamePlayManager::OnLevelCompleted() {
    cr::Log::Info(kTag, "On levelcomplete");
    DeleteCharactersAfterDelay();
    // Settles stars and coins before the panel opens, as the figures shown on it come from the
    // fields set here.
    calculateStarsAndCoinsGained();
    // Capped at the last level: with 10 levels, finishing level 9 gives 10, and finishing level 10
    // gives 10 again.
    GlobalVariables::iNextLevelToUnlock =
        std::min<std::int32_t>(GlobalVariables::iCurrentLevel + 1, GlobalVariables::iTotalLevels);
    if (cr::Preferences::Installed()) {
        cr::Preferences::Store().SetInt("TotalLevelsToUnlock", GlobalVariables::iNextLevelToUnlock);
    }
    EnabledLevelCompletePopUp();
}

void GamePlayManager::EnabledLevelCompletePopUp() {
    cr::Log::Info(kTag,
                  "GlobalVariables.iCurrentLevel " + std::to_string(static_cast<int>(GlobalVariables::iCurrentLevel)));
    Invoke([this] { callratepopup(); }, kRatePromptDelay);
    ShowLayer(_LevelComplete, true);
    ShowLayer(_GamePlayUICanvas, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    PlayPanelAnims(_LevelComplete, true);
    SendBridgeRequest(eBUTTON_CALL_STATE::SubmitScore);
}

void GamePlayManager::callratepopup() {
    // The answer is kept as text. Without a store or an entry it counts as "false", so the prompt
    // can still appear.
    const std::string isRated =
        cr::Preferences::Installed() ? cr::Preferences::Store().GetString("IsRated", "false") : "false";
    const std::int32_t level = GlobalVariables::iCurrentLevel;
    // A record of every finished level, not a problem: an info line (--verbose, --trace-log).
    cr::Log::Info(kTag, std::to_string(level) + "Level Number" + isRated);
    // The prompt is tied to one level number, and a player who has rated is not asked again on
    // replaying that level.
    if (level == AdManager::Ratelvlnum && isRated == "false") {
        if (cr::GameObject* prompt = AdManager::Ratepopup.Get()) {
            prompt->SetActive(true);
        }
        if (RatePopHandler* panel = RatePopHandler::instance.Get()) {
            panel->Open();
        }
    }
}

void GamePlayManager::OnLevelFailed() {
    cr::Log::Info(kTag, " show fail " + std::string(EnumName(GlobalVariables::mGameState.Get())));
    // The caller has to set LevelFailed before calling, as ShowFailRef does. In any other state
    // the call does nothing beyond the log line.
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) {
        return;
    }
    SetCameraBasedOnTag(10);
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->PlayLevelFailed();
    }
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    Invoke([this] { EnableLevelFailedPopUp(); }, kFailPanelDelay);
    mb_IsBreak = true;
}

void GamePlayManager::EnableLevelFailedPopUp() {
    SceneLookup find;
    _LFTitle = find.Get<cr::Text>("LF_Title");
    find.Report();
    // Tested again because half a second has passed since OnLevelFailed, and the game may have
    // moved to another state meanwhile.
    if (GlobalVariables::mGameState != eGAME_STATE::LevelFailed) {
        return;
    }
    // A crash outranks the rest. InPlayArea is still set when the player gave up through the exit
    // panel during play, which gives "Try Again !"; what remains is reported as a time-out. The
    // flag is then cleared so that it cannot mislabel a later failure.
    SetText(_LFTitle, mb_isCrashed ? "Crashed !" : InPlayArea ? "Try Again !" : "Time Out !");
    InPlayArea = false;
    ShowLayer(_LevelFailed, true);
    ShowLayer(_GamePlayUICanvas, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    _ExitState = eGAME_STATE::LevelFailed;
    PlayPanelAnims(_LevelFailed, true);
}

void GamePlayManager::EnablePausePopUp() {
    cr::Log::Info(kTag, "EnablePausePopUp");
    PlayPanelAnims(_Pause, true);
    ShowLayer(_Pause, true);
    ShowLayer(_GamePlayUICanvas, false);
    // Station at once: presses, the brake and the countdown treat the game as held while the
    // panel opens.
    GlobalVariables::mGameState = eGAME_STATE::Station;
    // The state goes to Station now and to Pause after 0.8 s, when SetDelayOnPause copies this
    // value.
    _ExitState = eGAME_STATE::Pause;
    Invoke([this] { SetDelayOnPause(); }, kPauseHoldDelay);
}

// Undoes what EnablePausePopUp and the hold after it did: the state, the time scale and the two
// layers.
void GamePlayManager::ClosePausePopUp() {
    pauseactive = false;
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    cr::Time::SetTimeScale(1);
    ShowLayer(_GamePlayUICanvas, true);
    ShowLayer(_Pause, false);
    PlayPanelAnims(_Pause, false);
}

void GamePlayManager::OnShowExitPopUp(eGAME_STATE state) {
    // Remembers the screen the exit panel was opened from, so that OnPlayOnClick can bring the
    // same result panel back.
    _ExitState = state;
    ShowLayer(_ExitPopUp, true);
    InPlayArea = false;
    // Only a running level needs its time stopped. The result panels are hidden instead, to be
    // shown again if the player stays.
    if (state == eGAME_STATE::GamePlay) {
        InPlayArea = true;
        Invoke([this] { makedelaypause(); }, kExitHoldDelay);
    } else if (state == eGAME_STATE::LevelFailed) {
        ShowLayer(_LevelFailed, false);
    } else if (state == eGAME_STATE::LevelComplete) {
        ShowLayer(_LevelComplete, false);
    }
    GlobalVariables::mGameState = eGAME_STATE::ExitPopUp;
    PlayPanelAnims(_ExitPopUp, true);
    cr::Log::Info(kTag, "Exit pop up --- " + BoolText(InPlayArea));
}

void GamePlayManager::makedelaypause() {
    // The panel may already have been closed (play goes on) or left (the level failed) within
    // the half second; stopping time then would freeze a running level.
    if (GlobalVariables::mGameState != eGAME_STATE::ExitPopUp) {
        return;
    }
    cr::Time::SetTimeScale(0);
}

// The way back into a running level. OnPlayOnClick is its counterpart for an exit panel opened
// over a result panel.
void GamePlayManager::CloseExit() {
    ShowLayer(_ExitPopUp, false);
    PlayPanelAnims(_ExitPopUp, false);
    InPlayArea = false;
    cr::Time::SetTimeScale(1);
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
}

void GamePlayManager::OnPlayOnClick() {
    ShowLayer(_ExitPopUp, false);
    PlayPanelAnims(_ExitPopUp, false);
    // The time scale is not touched here, as opening the exit panel over a result panel schedules
    // no stop.
    if (_ExitState == eGAME_STATE::LevelFailed) {
        ShowLayer(_LevelFailed, true);
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    } else if (_ExitState == eGAME_STATE::LevelComplete) {
        ShowLayer(_LevelComplete, true);
        GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    }
}

void GamePlayManager::ShowFailRef() {
    // The exit panel may have stopped time, so the clock is set going before OnLevelFailed
    // schedules its panel.
    cr::Time::SetTimeScale(1);
    ShowLayer(_ExitPopUp, false);
    PlayPanelAnims(_ExitPopUp, false);
    // Set before the call, because OnLevelFailed returns at once in any other state. Clearing the
    // crash flag next keeps "Crashed !" off the panel of a level that was given up.
    GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
    mb_isCrashed = false;
    OnLevelFailed();
}

// ---------------------------------------------------------------- driving and scoring

void GamePlayManager::UpdatedSpeed() {
    TrainMovementScript* train = TrainMovementScript::Instance.Get();
    if (!train) {
        SetText(_gSpeed, "0");
        return;
    }
    const float speed = train->m_fTrainSpeed;
    SoundController::ApplyEngineLoopRule(speed);
    const bool reverse = LevelEnabler::TrainDirection == -1;
    if (cr::Text* text = _gSpeed.Get()) {
        // The fraction is cut off: 42.9 reads "42", or "R42" in reverse. The colour compares the
        // full value, so 40.5 under a limit of 40 reads "40" in the warning colour.
        const std::string figure = std::to_string(static_cast<int>(speed));
        text->SetText(reverse ? "R" + figure : figure);
        text->SetColor(speed > static_cast<float>(train->m_iSpeedLimiterValue) ? _cColorForWaringText
                                                                               : _cColorForNormalText);
    }
    // Reversing counts as done once the train stands at exactly 0 while its direction is still
    // backwards.
    if (reverse && speed == 0) {
        LevelEnabler::ReverseDone = true;
    }
}

void GamePlayManager::OnAccelerometerSlider() {
    cr::Slider* slider = _gAccelSlider.Get();
    // While a prompt other than the accelerator's is up, the slider is not read and f_DiffInSpeed
    // keeps its last value.
    if (!slider || (IsInstructionAvlaiable && GlobalVariables::mInsState != e_INSTRUCTION_STATE::Accelration)) {
        return;
    }
    f_DiffInSpeed = slider->value();
    // In reverse, a slider at or below the middle asks for no change of speed, so negative values
    // do not get through.
    if (LevelEnabler::TrainDirection == -1 && slider->value() <= 0) {
        f_DiffInSpeed = 0;
    }
    // The guard above leaves only the accelerator prompt here, so pushing the slider past 0.5
    // completes that step and moves the tutorial on to the brake.
    if (IsInstructionAvlaiable && f_DiffInSpeed > 0.5f) {
        ChangeInstructionState(e_INSTRUCTION_STATE::Break);
    }
}

void GamePlayManager::OnAccelSliderClick() {
    if (TrainMovementScript* train = TrainMovementScript::Instance.Get()) {
        train->UnfreezeeTrain();
    }
}

void GamePlayManager::SetXP(std::int32_t xp) {
    // Only a real change is traced, so a penalty at 0 XP leaves no event. The read-out and the
    // stars are not refreshed here; the caller does that with calculateStarsCountInUpdate.
    if (xp != mi_XPPoint) {
        cr::Trace::Emit("xp", {{"value", xp}});
    }
    mi_XPPoint = xp;
}

void GamePlayManager::AddXPPenalty() {
    // The total stops at 0: 250 becomes 150, and 60 becomes 0.
    SetXP(std::max(0, mi_XPPoint - kPenaltyXP));
    calculateStarsCountInUpdate();
}

void GamePlayManager::OnUpdatedXPValues() {
    mf_TimerToCalculateXP += cr::Time::deltaTime();
    const TrainMovementScript* train = TrainMovementScript::Instance.Get();
    if (!train || mf_TimerToCalculateXP + kXPTickTolerance < mf_TimerTargetToCalculateXP) {
        return;
    }
    // Keeping above 10 and within the limit pays; otherwise the counter keeps running, so the
    // first frame back at a legal speed pays at once.
    if (train->m_fTrainSpeed > kMinimumSpeedForXP &&
        train->m_fTrainSpeed <= static_cast<float>(train->m_iSpeedLimiterValue)) {
        // Set to zero instead of reduced by the interval, so waiting is not paid back. With an
        // interval of 1 s, five seconds above the limit followed by a legal frame pay 5 XP once.
        mf_TimerToCalculateXP = 0;
        SetXP(mi_XPPoint + kXPPerTick);
        calculateStarsCountInUpdate();
    }
}

void GamePlayManager::OnHornClick() {
    // One reward for each time the horn is enabled: the flag is cleared on the first press, and
    // further presses do nothing until OnResetHornBool sets it again.
    if (!mb_HornEnabled) {
        return;
    }
    mb_HornEnabled = false;
    SetXP(mi_XPPoint + kHornXP);
    calculateStarsCountInUpdate();
    SetWarningText("250XP", kWhite, 0);
}

void GamePlayManager::OnResetHornBool(bool isEnable) {
    // Tests the old flag before it is overwritten. If it is still set when the horn is switched
    // off, the horn was never sounded and the penalty falls due; a press would have cleared it.
    if (!isEnable && mb_HornEnabled) {
        SetWarningText("- 100XP", kRed, 0);
        AddXPPenalty();
    }
    mb_HornEnabled = isEnable;
}

void GamePlayManager::OnSignalBroke() {
    SetWarningText("Signal broke -100xp", kRed, 0);
    AddXPPenalty();
}

void GamePlayManager::calculateStarsCountInUpdate() {
    SetText(_XPGained, std::to_string(mi_XPPoint));
    // Below three, stars can be lost again. With thresholds 100, 200 and 300, a penalty at 210 XP
    // leaves 110 and drops 2 stars to 1, while one at 310 XP keeps all 3. The XP figure above is
    // refreshed in both cases.
    if (previousStarsCount > 2) {
        return; // three stars, once reached, stay for the rest of the level
    }
    const std::int32_t stars = StarsFor(mi_XPPoint, requiredXP1, requiredXP2, requiredXP3);
    previousStarsCount = stars;
    // This runs after each XP payment, so the images and the trace are touched only when the
    // number of stars changes.
    if (stars != unlockedStars) {
        unlockedStars = stars;
        cr::Log::Info(kTag, "Enable Stars");
        ShowFirst(_Stars, stars);
        cr::Trace::Emit("stars", {{"value", stars}});
    }
}

void GamePlayManager::calculateStarsAndCoinsGained() {
    if (!cr::Preferences::Installed()) {
        cr::Log::Error(kTag, "no preference store: the level's result is not saved");
    } else {
        cr::PreferenceStore& store = cr::Preferences::Store();
        const std::string key = StarsKeyForLevel(GlobalVariables::iCurrentLevel);
        const std::int32_t best = store.GetInt(key);
        cr::Log::Info(kTag, "Previous stars :" + std::to_string(best) +
                                "    current stars : " + std::to_string(unlockedStars));
        // A worse replay does not lower the stored result: a best of 3 stays when this run earned
        // 2.
        if (best < unlockedStars) {
            store.SetInt(key, unlockedStars);
        }
        // Asked for after the level's best has been written, so that the new result is in the
        // store by then.
        const std::int32_t total = StoreTotalStars(store);
        cr::Log::Info(kTag, "Total Stars : " + std::to_string(total));
    }
    coinsColledted = 0;
    if (const LevelData* data = _scrLevelData.Get()) {
        // The reward depends on the stars of this run alone, not on whether they beat the stored
        // best, so a replay pays again. No stars pay nothing.
        switch (unlockedStars) {
        case 3:
            coinsColledted = data->mi_CoinReward3;
            break;
        case 2:
            coinsColledted = data->mi_CoinReward2;
            break;
        case 1:
            coinsColledted = data->mi_CoinReward1;
            break;
        default:
            coinsColledted = 0;
            break;
        }
    }
    if (cr::Preferences::Installed()) {
        cr::PreferenceStore& store = cr::Preferences::Store();
        const std::int32_t balance = AddClamped(store.GetInt(GlobalVariables::sTotalCoinsAvaliable), coinsColledted);
        // Both keys get the same balance, so the score equals the coins after each saved
        // completion.
        store.SetInt(GlobalVariables::sTotalCoinsAvaliable, balance);
        store.SetInt(GlobalVariables::sTotalScoreInGame, balance);
    }
    // The figures are written half a second later from coinsColledted and unlockedStars, which is
    // why these are fields and not locals.
    Invoke([this] { SetXPandStarsCount(); }, kScoreFiguresDelay);
}

void GamePlayManager::SetXPandStarsCount() {
    for (const cr::Ref<cr::Text>& text : _LCXP) {
        SetText(text, "");
    }
    SetText(_LCXPEarned, "0");
    SetText(_LCXPEarned, std::to_string(mi_XPPoint));
    SetText(_LCRewardEarned, std::to_string(coinsColledted));
    ShowFirst(_LCStars, unlockedStars);
    const cr::TweenParams pop{.time = 0.1f, .delay = 0, .ease = cr::EaseType::Spring};
    // The pop from one and a half times the size is started on the stars left switched off too;
    // only those switched on above are seen.
    for (const cr::Ref<cr::Image>& image : _LCStars) {
        if (image) {
            cr::Tween::ScaleFrom(image->gameObject(), {1.5f, 1.5f, 0.5f}, pop);
        }
    }
    // Tells the level selection that the player comes from a finished level; Start clears it when
    // the next level begins.
    LevelSelectionHandler::FromComplete = true;
}

// ---------------------------------------------------------------- cameras and passengers

void GamePlayManager::OnChangeCameraButtonClick() {
    if (isStaticCamera) {
        return;
    }
    // Steps through 0, 1, 2, 3 and back to 0. From the crash view, tag 10, the next press also
    // leads to 0.
    iCameraCurrentView = iCameraCurrentView >= 3 ? 0 : iCameraCurrentView + 1;
    SetCameraBasedOnTag(iCameraCurrentView);
}

void GamePlayManager::SetCameraBasedOnTag(std::int32_t tag) {
    iCameraCurrentView = tag;
    e_CAMERA_MODE mode{};
    // A tag without a mode is still stored as the current view, but the camera mode stays as it
    // was. The mode is set before the rig is told, since that call carries no argument.
    if (ModeForTag(tag, mode)) {
        GlobalVariables::mCameraMode = mode;
    }
    if (CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance.Get()) {
        rig->SetTargetForCameraToFollow();
    }
}
