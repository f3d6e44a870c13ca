#pragma once
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"
#include "services/ButtonTable.h"
#include "state/GameEnums.h"
#include "state/TrainTemplate.h"
#include "world/StationCharacters.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class LevelData;

namespace cr {
class Canvas;
class Collider;
class GameObject;
class Image;
class Sprite;
class Text;
class Transform;
class World;
} // namespace cr

// The manager of a gameplay scene: builds the player's train, runs the level's state machine
// (GlobalVariables::mGameState) and its per-frame work, handles the station stops, decides
// completion and failure, holds the game for tutorial prompts, the pause panel and the exit
// panel, scores the drive, and dispatches the gameplay screen's button presses.
//
// The scene must hold the named interface objects listed under SetDataOnStart, "LevelData" and
// "TrainPos"; a missing one is logged as a scene error and whatever needs it is skipped.
//
// Held states set the global time scale to 0, which stops physics, the frame delta and every
// one-shot timer below (they all run on the scaled game clock); each way out sets it back to 1.
//
// The process-wide values below live for the whole process and survive scene changes; each is
// changed only by the rule that owns it.
class GamePlayManager : public cr::Component {
public:
    // The manager of the current gameplay scene, set when it is created; reads null once the
    // scene (and with it the manager) is destroyed.
    static inline cr::Ref<GamePlayManager> Instance;

    // XP earned in the current level; set to 0 when a gameplay scene starts, never below 0.
    static inline std::int32_t mi_XPPoint = 0;
    // A tutorial prompt is on screen; while true most controls are limited.
    static inline bool IsInstructionAvlaiable = false;
    // The exit panel was opened over a running level.
    static inline bool InPlayArea = false;

    // Engine-sound flags, changed only by the sound controller's engine-loop rule and its brake
    // sound; never reset when a level starts.
    static inline bool goingSlow = false;  // the slow loop is the current one
    static inline bool goingSpeed = false; // the fast loop is current, or must not be restarted
    static inline bool crowdSnd = false;   // the idle loop is due once the train stands

    // ---- Values of the running level shared with the train and the controls ----

    // Throttle demand: the fraction of full torque and of top speed the driver asks for; copied
    // from the throttle slider every frame (−1 while the brake button is pressed outside a hint).
    float f_DiffInSpeed = 0;
    // Brake demand, read by the train every physics step; also set by a level failure.
    bool mb_IsBreak = false;
    // The platform of the next station is on the left; set by the station-side zones. The train
    // reads it whenever it opens or closes its doors.
    bool mb_IsStationLeftSide = true;
    // The level failed by a crash; chooses the failure title.
    bool mb_isCrashed = false;
    // The branch the armed junction accepts, and the armed junction.
    eDIRECTION_TO_CHANGE mDirectionToChange = eDIRECTION_TO_CHANGE::None;
    cr::Ref<cr::GameObject> PathChanger_obj;
    // The train is inside a horn zone whose reward has not been taken.
    bool mb_HornEnabled = false;
    // Camera-button view index (0 free-hand, 1 driver, 2 station, 3 full train; 10 after a
    // failure), the view to restore after a station or a static camera, and whether a
    // static-camera zone holds the camera.
    std::int32_t iCameraCurrentView = 0;
    std::int32_t cameraOldTag = 0;
    bool isStaticCamera = false;
    // Index of the station leg being driven, counted from 0.
    std::int32_t _iStationNo = 0;
    // The state a delayed hold enters, and the panel the exit panel was opened from.
    eGAME_STATE _ExitState = eGAME_STATE::Pause;
    // The pause panel was opened in this level.
    bool pauseactive = false;
    // Head-lights on (the "Light" button).
    bool isLightsOn = false;

    // ---- Scene data ----

    // The level's data, from the object "LevelData"; its stop count is counted down in play.
    cr::Ref<LevelData> _scrLevelData;
    // One template per train, indexed by GlobalVariables::i_CurrentTrainSelected; the scene
    // builder fills it with the train catalogue.
    std::vector<TrainTemplate> _DiffTrains;
    // Makes a train of a template in a world, its root at `position` facing `rotation`, and
    // returns that root. The scene builder hands it over, as the manager itself does not build
    // models; without one no player train is made (a scene error).
    using TrainFactory = std::function<cr::GameObject&(cr::World& world, const TrainTemplate& train,
                                                       const cr::Vector3& position, const cr::Quaternion& rotation)>;
    TrainFactory _trainFactory;
    // The spawn point "TrainPos" and the player's train made there.
    cr::Ref<cr::GameObject> _trainPos;
    cr::Ref<cr::GameObject> _CurrentTrainObject;
    // Per stop: the station zone, and the barrier switched off when the train may go on.
    std::vector<cr::Ref<cr::Collider>> _StationTrigger;
    std::vector<cr::Ref<cr::GameObject>> _StationRoadBlocker;
    // Per stop: the passengers waiting on each platform of its station, who walk to the train's
    // doors when it stops there.
    std::vector<StationCharacters> _StationCharacters;

    // ---- Scoring ----
    std::int32_t requiredXP1 = 0;          // XP for one star, from the level data
    std::int32_t requiredXP2 = 0;          // XP for two stars
    std::int32_t requiredXP3 = 0;          // XP for three stars
    std::int32_t unlockedStars = 0;        // stars shown now, 0 … 3
    std::int32_t previousStarsCount = 0;   // stars of the last evaluation; at 3 they are final
    std::int32_t coinsColledted = 0;       // coins awarded at completion
    float mf_TimerToCalculateXP = 0;       // seconds counted toward the next speed-keeping tick
    float mf_TimerTargetToCalculateXP = 1; // seconds between speed-keeping ticks

    // ---- Interface ----
    // Sound button pictures: 0 sound on, 1 muted.
    std::vector<std::shared_ptr<const cr::Sprite>> _SoundImgs;
    cr::Color _cColorForNormalText{1, 1, 1, 1}; // speed read-out within the limit
    cr::Color _cColorForWaringText{1, 0, 0, 1}; // speed read-out above the limit
    float OnWarningTextYPosition = 0;           // message line's height when the last message started

    cr::Ref<cr::Slider> _gAccelSlider;           // "Accelerometer": rests at 0
    cr::Ref<cr::Slider> _gDirectionChangeSlider; // "DirectionChangeSlider"
    cr::Ref<cr::Text> _WarningText;              // "WarningText", the message line
    cr::Ref<cr::Text> _gSpeed;                   // "SpeedText"
    cr::Ref<cr::Text> _SpeedLimitText;           // "MaxSpeedText"
    cr::Ref<cr::Text> _XPGained;                 // "XPGained"
    cr::Ref<cr::Image> _SoundBtn;                // "Sound"
    cr::Ref<cr::Canvas> _LevelComplete;          // "LevelComplete"
    cr::Ref<cr::Canvas> _LevelFailed;            // "LevelFailed"
    cr::Ref<cr::Canvas> _Pause;                  // "PausePopUp"
    cr::Ref<cr::Canvas> _ExitPopUp;              // "ExitCanvas"
    cr::Ref<cr::Canvas> _RatePopUp;              // "RateCanvas"
    cr::Ref<cr::Canvas> _SharePopUp;             // "ShareCanvas"
    cr::Ref<cr::Canvas> _ShareTrainPopUp;        // "oneTimeShareCanvas"
    cr::Ref<cr::Canvas> _GamePlayUICanvas;       // "GamePlayUICanvas", the in-play layer
    std::vector<cr::Ref<cr::Image>> _Stars;      // "Star1" … "Star3"
    std::vector<cr::Ref<cr::Image>> _LCStars;    // "LC_Star1" … "LC_Star3"
    std::vector<cr::Ref<cr::Text>> _LCXP;        // "LC_XP1" … "LC_XP3"
    cr::Ref<cr::Text> _LCXPEarned;               // "LC_XPEarned"
    cr::Ref<cr::Text> _LCRewardEarned;           // "LC_RewardEarned"
    cr::Ref<cr::Text> _LCLevelNo;                // "LC_LevleNo"
    cr::Ref<cr::Text> _LFLevelNo;                // "LF_LevelNo"
    cr::Ref<cr::Text> _LFTitle;                  // "LF_Title"
    cr::Ref<cr::Text> _CurrentLevel;             // "CurrentLevel"

    // ---- Scene lifecycle ----
    // Registers this manager as the scene's one.
    void Awake() override { Instance = SelfRefAs<GamePlayManager>(); }
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void SetDataOnStart();

    // ---- State machine ----
    // The opening fly-through has ended: driving starts (level 1 with its camera prompt).
    void StartGamePlayAfterInitialCameraPos();
    void ChangeInstructionState(e_INSTRUCTION_STATE mState);
    void OnInstructionOkButtonClick(e_INSTRUCTION_STATE mNextState);
    // A tutorial zone: shows its prompt and holds the game 0.2 s later.
    void SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE insState);
    // The train stands in a station zone: doors open, and 6 s later the next leg or completion.
    void OnStationStop();
    void CheckForLevelComplete();
    void GoAgain();
    void OnLevelCompleted();
    void EnabledLevelCompletePopUp();
    void callratepopup();
    // The caller has set mGameState to LevelFailed (and mb_isCrashed).
    void OnLevelFailed();
    void EnableLevelFailedPopUp();
    void EnablePausePopUp();
    void ClosePausePopUp();
    // Time scale 0 and mGameState = _ExitState.
    void SetDelayOnPause();
    // Opens the exit panel over GamePlay, LevelComplete or LevelFailed.
    void OnShowExitPopUp(eGAME_STATE state);
    void makedelaypause();
    void CloseExit();
    void OnPlayOnClick();
    void ShowFailRef();

    // ---- Driving and scoring ----
    void UpdatedSpeed();
    void OnAccelerometerSlider();
    void OnAccelSliderClick();
    // Junction slider: every frame, a push past 0.1 either way while a junction is armed takes its
    // branch when the push is the armed direction; the click handler only runs the check.
    void OnDirectionChangeSlider();
    void OnDirectionChnageSliderClick();
    void CalculateDirectionChange(eDIRECTION_TO_CHANGE swipedDirection);
    // Every frame: counts the frame's delta and pays +5 XP once a full second is counted (within
    // the rounding of the frame deltas) while 10 < speed ≤ limit; an unpaid count keeps running.
    void OnUpdatedXPValues();
    void OnHornClick();
    void OnResetHornBool(bool isEnable);
    void OnSignalBroke();
    void calculateStarsCountInUpdate();
    void calculateStarsAndCoinsGained();
    void SetXPandStarsCount();

    // ---- Cameras and passengers ----
    void OnChangeCameraButtonClick();
    void SetCameraBasedOnTag(std::int32_t tag);
    // A static-camera zone: the camera takes the zone's view (`transform`, may be null) until the
    // matching exit zone; the camera button does nothing meanwhile.
    void OnStaticCameraEntry(cr::Transform* transform, e_CAMERA_MODE cammode);
    void OnStaticCameraExit();
    void OnStationReacheStartAniamtion();
    void DeleteCharactersAfterDelay();

    // ---- Interface ----
    // The gameplay screen's dispatcher: logs the press, then runs the row of ButtonRows() for
    // GlobalVariables::mGameState and the exact name `str`; a pair with no row does nothing.
    void OnButtonClick(const std::string& str);
    using Buttons = ButtonTable<eGAME_STATE, GamePlayManager>;
    // The gameplay screen's button table (state, name, click, action). In InitialDelay, Station,
    // Crash and None no press answers; in Pause and Instruction the back key does nothing.
    static const Buttons& ButtonRows();
    void SetWarningText(const std::string& str, const cr::Color& color, std::int32_t delay);
    void disableWaringingText();
    void SetSpeedLimit(std::int32_t speedLimit);
    void CheckSoundImage();
    void OnNextLevelClick();
    void OnRetryClick();
    void OnHomeClick();
    void OnRetryClickFail();
    void OnPauseClick();
    void OnExitClick();

    // ---- Offer panels: rating, sharing and sharing to unlock trains ----
    // Each opens over the level-complete panel (its state Rate, Share or ShareTrain) and returns
    // to it (LevelComplete). The rating panel stays shut once the player has rated or declined.
    void OnShowRatePopUp();
    void OnRateClick();
    void OnCancelRateClick();
    void OnLaterClick();
    void CloseRatePopUp();
    void OnSharePopUp();
    void OnShareButtonInPopUpClick();
    void OnShareCancelClick();
    void OnShareTrainPopUp();
    void Shareandunlocktrains();
    void OnSharetrainsCancelClick();

private:
    void ShowLayer(const cr::Ref<cr::Canvas>& layer, bool shown);
    void PlayPanelAnims(const cr::Ref<cr::Canvas>& layer, bool show);
    void SetXP(std::int32_t xp);
    void AddXPPenalty();
    void MakePlayerTrain();
    // The actions of the button table's rows that are more than one operation.
    void OnCameraButtonRow();
    void OnInformationOkRow();
    void OnLightRow();
    void OnCompleteBackRow();
    void OnSoundRow();
    void OnPromptDoneRow();
    void OnExitBackRow();
    void OnExitRow();
    void OnPlayOnRow();
    // "Share" on the share-train panel: the share request, then back to the level-complete panel.
    void OnShareTrainShareClick();
    void GoToScene(const std::string& target);
};
