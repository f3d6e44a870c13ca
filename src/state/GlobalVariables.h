#pragma once
#include "platform/core/Trace.h"
#include "state/GameEnums.h"
#include "state/TracedState.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// What it takes to open the next group of five levels on the level selection screen.
struct LevelGroupRequirement {
    std::int32_t firstLevel;    // the level the group starts at (6, 11, … 46)
    std::int32_t requiredStars; // stars needed in total; stars are compared, never spent
    std::int32_t requiredCoins; // coins paid to open the group instead
};

// The process-wide state every screen reads and writes, plus the names of the saved-progress
// keys and the progression tables. Nothing here is saved: the state fields take their start
// values when the process first uses the class and then keep whatever was last written through
// every scene change until the process ends. What must outlive the process goes to the
// preference store under the keys below.
//
// Main thread only; nothing is locked.
class GlobalVariables {
public:
    GlobalVariables() = delete;

    // ---- State fields (written only through TracedState, so every change is traced) ----

    // State of the level being played; the camera rig sets InitialDelay when a gameplay scene
    // starts, so until then it keeps the last state of the previous level.
    static inline TracedState<eGAME_STATE> mGameState{"mGameState", eGAME_STATE::InitialDelay};
    // The screen whose button handler receives presses.
    static inline TracedState<eCURRENT_SCENE> mCurrentScene{"mCurrentScene", eCURRENT_SCENE::GamePlay};
    // Mode of the gameplay camera.
    static inline TracedState<e_CAMERA_MODE> mCameraMode{"mCameraMode", e_CAMERA_MODE::FreeHandView};
    // State of the front-end screens.
    static inline TracedState<eMENU_STATE> mMenuState{"mMenuState", eMENU_STATE::Menu};
    // Kind of the last tutorial zone that set it; only SpeedTrigger is ever stored, and it then
    // stays for the rest of the process.
    static inline TracedState<e_INSTRUCTION_TRIGGER> mInsTrigger{"mInsTrigger", e_INSTRUCTION_TRIGGER::NoTrigger};
    // The tutorial prompt on screen.
    static inline TracedState<e_INSTRUCTION_STATE> mInsState{"mInsState", e_INSTRUCTION_STATE::NoInstruction};
    // Variant of the prompt: CameraFreeHandMode or CameraDriverMode for the camera prompt,
    // ChangeDirection_Left or ChangeDirection_Right for the direction prompt.
    static inline TracedState<e_INSTRUCTION_STATE> mInsSubState{"mInsSubState",
                                                                e_INSTRUCTION_STATE::CameraFreeHandMode};
    // Scene the loading scene opens next.
    static inline TracedState<std::string> sSceneToBeLoaded{"sSceneToBeLoaded", "MenuScene"};
    // Level chosen or being played, counted from 1.
    static inline TracedState<std::int32_t> iCurrentLevel{"iCurrentLevel", 1};
    // The level that the last completed level asks to open.
    static inline TracedState<std::int32_t> iNextLevelToUnlock{"iNextLevelToUnlock", 0};
    // Index of the chosen train, counted from 0 (train ID − 1).
    static inline TracedState<std::int32_t> i_CurrentTrainSelected{"i_CurrentTrainSelected", 0};

    static constexpr std::int32_t iTotalLevels = 50;
    static constexpr std::int32_t iTotalTrainsAvalaiable = 20;

    // Every state field by name with its current value as the trace prints it, in the order
    // declared above (for `dump state`).
    static std::vector<std::pair<std::string, cr::TraceValue>> StateFields();
    // Every state field back to its start value (each change traced), for a fresh run in the
    // same process.
    static void ResetStateFields();

    // ---- Saved-progress keys. The spellings are what stored progress holds; never "fix" them ----

    // Whole number: 1 = sound muted, anything else (or missing) = sound on.
    static constexpr std::string_view sSoundsString = "CheckForSounds";
    // Whole number: the highest level that may be played.
    static constexpr std::string_view sTotalUnlockedLevels = "UnloackedLevelsCount";
    // Whole number: trains bought, at most 20.
    static constexpr std::string_view sTotalTrainsUnlocked = "UnlockedTrainCount";
    // String of 20 '0'/'1' characters; character i − 1 is '1' when train i is owned.
    static constexpr std::string_view sTrainsUnlockedString = "UnlockedTrainString";
    // Whole number: the coin balance.
    static constexpr std::string_view sTotalCoinsAvaliable = "CoinsAvalaibleInGame";
    // Whole number: the coin balance right after the last level completion.
    static constexpr std::string_view sTotalScoreInGame = "GameScoreforLeaderboard";
    // Whole number: the sum of the per-level star keys.
    static constexpr std::string_view sTotalStarsGained = "TotalStarsGainedInAllLevels";
    // Prefix of the per-level star keys; see StarsKeyForLevel (SavedProgress.h).
    static constexpr std::string_view sStarsGainedInEachLevel = "StarsGainedInEachLevel";
    // Whole number 1: the player chose to rate the game.
    static constexpr std::string_view _sRatingString = "DoneWithRating";
    // Whole number 1: the player declined rating.
    static constexpr std::string_view _sRatingCancel = "CanclRatingForCurrentGame";
    // Keys written when the share-train panel is cancelled on level 1 and on level 12.
    static constexpr std::array<std::string_view, 2> shareunlocklevels{"sharetrain1", "sharetrain2"};

    // ---- Train prices in coins (train ID = train index + 1) ----

    static constexpr std::int32_t iTrain1Cost = 0;
    static constexpr std::int32_t iTrain2Cost = 5000;
    static constexpr std::int32_t iTrain3Cost = 10000;
    static constexpr std::int32_t iTrain4Cost = 15000;
    static constexpr std::int32_t iTrain5Cost = 20000;
    static constexpr std::int32_t iTrain6Cost = 30000;
    static constexpr std::int32_t iTrain7Cost = 45000;
    static constexpr std::int32_t iTrain8Cost = 60000;
    static constexpr std::int32_t iTrain9Cost = 100000;
    static constexpr std::int32_t iTrain10Cost = 110000;
    static constexpr std::int32_t iTrain11Cost = 120000;
    static constexpr std::int32_t iTrain12Cost = 130000;
    static constexpr std::int32_t iTrain13Cost = 140000;
    static constexpr std::int32_t iTrain14Cost = 150000;
    static constexpr std::int32_t iTrain15Cost = 160000;
    static constexpr std::int32_t iTrain16Cost = 170000;
    static constexpr std::int32_t iTrain17Cost = 180000;
    static constexpr std::int32_t iTrain18Cost = 190000;
    static constexpr std::int32_t iTrain19Cost = 195000;
    static constexpr std::int32_t iTrain20Cost = 200000;

    // The prices by train index (0 … 19).
    static constexpr std::array<std::int32_t, iTotalTrainsAvalaiable> kTrainCosts{
        iTrain1Cost,  iTrain2Cost,  iTrain3Cost,  iTrain4Cost,  iTrain5Cost,  iTrain6Cost,  iTrain7Cost,
        iTrain8Cost,  iTrain9Cost,  iTrain10Cost, iTrain11Cost, iTrain12Cost, iTrain13Cost, iTrain14Cost,
        iTrain15Cost, iTrain16Cost, iTrain17Cost, iTrain18Cost, iTrain19Cost, iTrain20Cost};

    // Price of the train at `trainIndex` (0 … 19); 0 for an index that names no train, as the
    // train screen prices an unknown train.
    static std::int32_t TrainCost(std::int32_t trainIndex);

    // ---- Opening level groups: the first level of each group of five from level 6 on ----

    static constexpr std::int32_t iRequiredStarsForLevel6 = 12;
    static constexpr std::int32_t iRequiredStarsForLevel11 = 23;
    static constexpr std::int32_t iRequiredStarsForLevel16 = 33;
    static constexpr std::int32_t iRequiredStarsForLevel21 = 42;
    static constexpr std::int32_t iRequiredStarsForLevel26 = 52;
    static constexpr std::int32_t iRequiredStarsForLevel31 = 65;
    static constexpr std::int32_t iRequiredStarsForLevel36 = 73;
    static constexpr std::int32_t iRequiredStarsForLevel41 = 82;
    static constexpr std::int32_t iRequiredStarsForLevel46 = 92;

    static constexpr std::int32_t iRequiredCoinsForLevel6 = 10000;
    static constexpr std::int32_t iRequiredCoinsForLevel11 = 25000;
    static constexpr std::int32_t iRequiredCoinsForLevel16 = 50000;
    static constexpr std::int32_t iRequiredCoinsForLevel21 = 100000;
    static constexpr std::int32_t iRequiredCoinsForLevel26 = 150000;
    static constexpr std::int32_t iRequiredCoinsForLevel31 = 200000;
    static constexpr std::int32_t iRequiredCoinsForLevel36 = 250000;
    static constexpr std::int32_t iRequiredCoinsForLevel41 = 300000;
    static constexpr std::int32_t iRequiredCoinsForLevel46 = 350000;

    // The groups in level order.
    static constexpr std::array<LevelGroupRequirement, 9> kLevelGroups{{
        {6, iRequiredStarsForLevel6, iRequiredCoinsForLevel6},
        {11, iRequiredStarsForLevel11, iRequiredCoinsForLevel11},
        {16, iRequiredStarsForLevel16, iRequiredCoinsForLevel16},
        {21, iRequiredStarsForLevel21, iRequiredCoinsForLevel21},
        {26, iRequiredStarsForLevel26, iRequiredCoinsForLevel26},
        {31, iRequiredStarsForLevel31, iRequiredCoinsForLevel31},
        {36, iRequiredStarsForLevel36, iRequiredCoinsForLevel36},
        {41, iRequiredStarsForLevel41, iRequiredCoinsForLevel41},
        {46, iRequiredStarsForLevel46, iRequiredCoinsForLevel46},
    }};

    // The group that opens next when `unlockedLevels` levels are open: 5 → the group at level 6,
    // 10 → 11, … 45 → 46. Any other count (between groups, or all groups open) has no group.
    static std::optional<LevelGroupRequirement> RequirementForUnlockedLevels(std::int32_t unlockedLevels);
};
