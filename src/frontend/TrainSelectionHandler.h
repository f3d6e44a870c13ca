#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/ButtonTable.h"
#include "state/GameEnums.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace cr {
class GameObject;
class Image;
class Text;
} // namespace cr

class ButtonAnims;
class SelectionTrainScript;
class TrainSelectionCamera;

// The train selection screen ("TrainSelection"): shows the twenty trains one at a time on their
// stands, with the current train's name, power type, gauge and power output, and either "Play"
// (an owned train) or "Buy" with its price tag (a locked one). "Next" and "Prev" browse, "Buy"
// spends coins, "freeCash" offers coins for a rewarded advert, "Play" goes on to level selection
// and "Back" (or the back key) returns to the main menu through the loading scene.
//
// Ownership lives in the preference store: "UnlockedTrainString" (20 characters, '1' where the
// train is owned; "10000000000000000000" is stored first wherever it is missing),
// "UnlockedTrainCount" (trains bought, at most 20) and the coin balance "CoinsAvalaibleInGame".
// A stored string that is not 20 characters of '0' and '1' is reported once in the log and read
// as owning only the trains whose character is '1' (missing characters own nothing); the next
// purchase stores it repaired.
//
// Presses are handled only while `mState` is ButtonEnabled and the menu state is TrainSelection.
// A browse step sets the menu state to LevelSelection (busy): the labels and buttons fade out
// while the camera glides to the next stand, 1.5 s later they are refreshed and fade in, and
// 0.75 s after that the menu state returns to TrainSelection; drags are allowed 1 s after the
// refresh. The screen does not set the menu state when it opens, so presses are taken from 1.75 s
// after the scene starts. Timers run on the scaled game clock.
class TrainSelectionHandler : public cr::Component {
public:
    // The live screen, set when the component is created; reads null once the scene is gone.
    static inline cr::Ref<TrainSelectionHandler> Instance;

    static constexpr double kFirstRefreshSeconds = 1.0;    // scene start → buttons refreshed
    static constexpr double kBrowseRefreshSeconds = 1.5;   // browse press → buttons refreshed
    static constexpr double kStateChangeSeconds = 0.75;    // buttons shown → presses taken again
    static constexpr double kDragEnableSeconds = 1.0;      // buttons refreshed → drags taken
    static constexpr double kLeaveSeconds = 0.5;           // Play or Back → the scene changes
    static constexpr double kFreeCashSeconds = 1.0;        // "freeCash" → the coins arrive
    static constexpr std::int32_t kFreeCashBalance = 1000; // coins a free-coins press tops up to

    // The catalogue by train index (ID − 1); the texts are the screen's own, spaces included.
    static const std::array<std::string_view, 20> Train_names;
    static const std::array<std::string_view, 20> Train_ptype;
    static const std::array<std::string_view, 20> Train_Guage;
    static const std::array<std::string_view, 20> Train_pOut;
    // The Buy button's price label of train `trainID` (fixed texts: "5,000" … "2,00,000"); ""
    // for train 1 and any ID outside 2 … 20.
    static std::string_view PriceLabel(std::int32_t trainID);
    // The price of train `trainID` in coins; 0 for any ID outside 1 … 20.
    static std::int32_t getTrainCost(std::int32_t trainID);

    // ---- State ----
    e_TRAINSELECTIONPAGE_sSTATE mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    bool mb_IsCameraRotationEnable = false;           // the camera follows drags
    bool isCallFromStart = false;                     // from scene start until the first button refresh
    std::int32_t multiplyVal = 1;                     // −1 after Next, +1 after Prev
    eMENU_STATE _state = eMENU_STATE::TrainSelection; // what the delayed ChnageState applies

    // ---- Scene references (set by the scene's builder) ----
    cr::Ref<TrainSelectionCamera> _cameraScr;
    std::vector<cr::Ref<SelectionTrainScript>> _selectionTrainScrs; // one per train, by index
    cr::Ref<ButtonAnims> _TrainSelectionUI;                         // the buttons and labels, shown and hidden together
    cr::Ref<cr::Image> _NextButton;                                 // pictures carrying their Button
    cr::Ref<cr::Image> _PrevButton;
    cr::Ref<cr::Image> _gPlayButton;
    cr::Ref<cr::Image> _gBuyButton;
    cr::Ref<cr::Image> _gPriceTag;
    cr::Ref<cr::Text> _gBuyText; // the Buy button's caption
    cr::Ref<cr::Text> _tTrainCost;
    cr::Ref<cr::Text> _tAvaliableCoinCount;
    cr::Ref<cr::Text> _tAvaliableStarCount;
    cr::Ref<cr::Text> Train_name_txt;
    cr::Ref<cr::Text> Train_pType_txt;
    cr::Ref<cr::Text> Train_Guage_txt;
    cr::Ref<cr::Text> Train_pOut_txt;
    cr::Ref<cr::GameObject> freeCash_btn;
    cr::Ref<cr::GameObject> _fconnect_btn;
    cr::Ref<cr::GameObject> _trainselectionpage;
    cr::Ref<cr::GameObject> _sharepop;
    cr::Ref<cr::GameObject> _UnlockPopUp;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // A press of the screen's control `_btnName` (through the click router).
    void OnButtonClick(const std::string& _btnName);

    // ---- Ownership ----
    bool CheckWhetherTrainUnlocked(std::int32_t trainID);
    // The highest train index whose train is owned; 0 when none is.
    std::int32_t UnlockedTrains();
    void OnUnlockTrain(std::int32_t trainID);
    // Unlocks train 2 without counting it or refreshing the buttons (for scene controls).
    void OnUnlockTraina();
    // Keeps the string and the count consistent and reports the all-trains achievement.
    void CheckAllTrainsUnlocked();
    void OnBuyTrainClick();
    // The coins of the free-coins advert: tops the balance up to kFreeCashBalance, never lowers it.
    void GetFreeCash();

    // ---- Read-outs and buttons ----
    void SetCoinAndStarData();
    void StarsCount();
    void SetVisibilityOfButtons();
    void SetVisibilityOfBuyButton(std::int32_t trainID);
    void trainSelectionUIVisibility(bool isVisible);
    void ChnageState();
    void SetButtonvisibilityInStart();
    void enableCameraRotation();
    void DisablePages(bool trainsele);

    // ---- Browsing and leaving ----
    void OnNextClick();
    void OnPrevClick();
    void OnButtonClickForTrainChange();
    void SetCameraToCurrentlySelectedTrain();
    // Puts the neighbours' camera anchors back; the current train keeps its drag offset.
    void ResetToOriginalPos();
    void OnPlayClick();
    void OnBackButtonClick();

private:
    using Buttons = ButtonTable<eMENU_STATE, TrainSelectionHandler>;
    // The screen's button table (state, name, click, action): every row is in the menu state
    // TrainSelection; presses while the screen animates reach no row.
    static const Buttons& ButtonRows();

    void OnNextRow();
    void OnPrevRow();
    void OnFreeCashRow();
    void OnPlayRow();
    void OnBackRow();

    // The stored unlocked-trains string, the default stored first when the key is missing.
    std::string TrainsString();
    std::int32_t CurrentIndex() const;
    static void Click();
    void FadeOut();

    bool reportedCorruptTrains_ = false; // the log has said the stored string is not as it should be
};
