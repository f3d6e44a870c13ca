/*
 * Runs the train selection screen as a chain of button presses, store updates and delayed calls. A
 * press arrives through the click router, passes the `mState` check and is matched against the
 * button table by menu state and name. Browsing changes the global train index, then timers move
 * the camera, refresh the labels and reopen the screen for presses. Buying and unlocking rewrite
 * the ownership string and the count in the preference store, and the buttons are redrawn from
 * what is stored. Train IDs run from 1 to 20 while indexes run from 0 to 19, so conversions by one
 * occur throughout.
 */
#include "frontend/TrainSelectionHandler.h"

#include "frontend/MenuPageHandler.h"
#include "frontend/SelectionTrainScript.h"
#include "frontend/TrainSelectionCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/prefs/Preferences.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AchievementsHandler.h"
#include "services/AdManager.h"
#include "services/ButtonAnims.h"
#include "services/ClickEventManager.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/SoundController.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "state/SavedProgress.h"

#include <algorithm>

namespace {

constexpr const char* kTag = "trainselection";
constexpr std::int32_t kTrains = GlobalVariables::iTotalTrainsAvalaiable;
// One '1' per train. It is compared with the whole stored string, so its length must stay equal to
// kTrains.
constexpr std::string_view kAllOwned = "11111111111111111111";

cr::PreferenceStore& Store() {
    return cr::Preferences::Store();
}

void SetText(const cr::Ref<cr::Text>& text, const std::string& value) {
    // A reference the scene has not filled in is skipped, here and in the two helpers below, so a
    // missing label or button does not stop the rest of a refresh.
    if (cr::Text* label = text.Get()) {
        label->SetText(value);
    }
}

void SetShown(const cr::Ref<cr::GameObject>& object, bool shown) {
    if (cr::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

// A button's picture and the button on it: "enabled" is both drawn and pressable. A caption
// drawn on the picture ("Label") goes with it, so that a disabled arrow leaves nothing behind.
void SetButtonEnabled(const cr::Ref<cr::Image>& picture, bool enabled) {
    if (cr::Image* image = picture.Get()) {
        image->SetEnabled(enabled);
        if (cr::Button* button = image->gameObject().GetComponent<cr::Button>()) {
            button->SetInteractable(enabled);
        }
        if (cr::Transform* caption = image->transform().Find("Label")) {
            if (cr::Text* text = caption->gameObject().GetComponent<cr::Text>()) {
                text->SetEnabled(enabled);
            }
        }
    }
}

// Whether `trains` owns train `trainID`: its character is '1'. A string cut short owns none of
// the trains past its end.
bool Owns(const std::string& trains, std::int32_t trainID) {
    // For ID 0 this wraps to a huge value, but the ID range is tested before the character is
    // read, so the index is not used.
    const auto at = static_cast<std::size_t>(trainID - 1);
    return trainID >= 1 && trainID <= kTrains && at < trains.size() && trains[at] == '1';
}

// A stored string as it should be: 20 characters, '1' where it has a '1', '0' everywhere else.
std::string Repaired(const std::string& trains) {
    // Starting from all zeros fixes the length as well as the characters: "11x" becomes two '1's
    // followed by eighteen '0's, and anything past the twentieth character is dropped.
    std::string repaired(static_cast<std::size_t>(kTrains), '0');
    for (std::int32_t id = 1; id <= kTrains; ++id) {
        if (Owns(trains, id)) {
            repaired[static_cast<std::size_t>(id - 1)] = '1';
        }
    }
    return repaired;
}

} // namespace

const std::array<std::string_view, 20> TrainSelectionHandler::Train_names{
    "Lanceman Scot",   "Trans Riviera",  "Maddington Rail",    "Tinyman Flight",    "Ornish Scot",
    "Cathredal Flyer", "Dorset Belle",   "Jetsetter Dream",    "Highland Track",    "Lancastrian",
    " Trot",           "Trans Ornish ",  "Maddington Scot",    "Belle Flight",      "Riviera Scot",
    "Cathredal Rail",  "Dorset Tinyman", "Jetsetter Highland", "Lancastrian Track", "Dream Trot"};
const std::array<std::string_view, 20> TrainSelectionHandler::Train_ptype{
    "COAL",     "STEAM",    "COAL",     "STEAM",    "ELECTRIC", "SOLAR",    "ELECTRIC",
    "SOLAR",    "ELECTRIC", "STEAM",    "ELECTRIC", "ELECTRIC", "ELECTRIC", "ELECTRIC",
    "ELECTRIC", "ELECTRIC", "ELECTRIC", "ELECTRIC", "ELECTRIC", "ELECTRIC"};
const std::array<std::string_view, 20> TrainSelectionHandler::Train_Guage{
    "1800MM", "1970MM", "1625MM", "1762MM", "1824MM", "1400MM", "1600MM", "1700MM", "1865MM", "1926MM",
    "1800MM", "1970MM", "1625MM", "1762MM", "1824MM", "1400MM", "1600MM", "1700MM", "1865MM", "1926MM"};
// Bare numbers; SetVisibilityOfBuyButton adds "KW" when it shows them.
const std::array<std::string_view, 20> TrainSelectionHandler::Train_pOut{
    "750",  "820",  "910",  "980",  "1050", "1110", "1200", "1510", "1715", "1720",
    "1745", "1760", "1805", "1830", "1845", "1870", "1885", "1900", "1905", "1915"};

std::string_view TrainSelectionHandler::PriceLabel(std::int32_t trainID) {
    // Display text only, with Indian digit grouping: "1,00,000" is one hundred thousand. The
    // amount charged comes from getTrainCost, so a price change has to be made in both places.
    static constexpr std::array<std::string_view, 20> kLabels{
        "",         "5,000",    "10,000",   "15,000",   "20,000",   "30,000",   "45,000",
        "60,000",   "1,00,000", "1,10,000", "1,20,000", "1,30,000", "1,40,000", "1,50,000",
        "1,60,000", "1,70,000", "1,80,000", "1,90,000", "1,95,000", "2,00,000"};
    if (trainID < 1 || trainID > kTrains) {
        return "";
    }
    return kLabels[static_cast<std::size_t>(trainID - 1)];
}

std::int32_t TrainSelectionHandler::getTrainCost(std::int32_t trainID) {
    // The cost table is addressed by index, hence the step down from the ID.
    return GlobalVariables::TrainCost(trainID - 1);
}

// ---------------------------------------------------------------- life

void TrainSelectionHandler::Awake() {
    // Brings the string and the count into agreement before Start reads the string to choose the
    // opening train.
    CheckAllTrainsUnlocked();
    Instance = SelfRefAs<TrainSelectionHandler>();
    mState = e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::TrainSelection;
    MenuPageHandler::IntrainUnlockShare = false;
    // The handler captures a reference and not `this`, so a press delivered after the screen is
    // gone finds null and does nothing.
    const cr::Ref<TrainSelectionHandler> self = SelfRefAs<TrainSelectionHandler>();
    ClickEventManager::SetScreenHandler(eCURRENT_SCENE::TrainSelection, [self](const std::string& name) {
        if (TrainSelectionHandler* screen = self.Get()) {
            screen->OnButtonClick(name);
        }
    });
}

void TrainSelectionHandler::Start() {
    isCallFromStart = true;
    SetCoinAndStarData();
    const std::int32_t highest = UnlockedTrains();
    cr::Log::Error(kTag, "UnlockedTrains" + std::to_string(highest));
    // The screen opens on the highest train owned, even when there are gaps: with trains 1 and 3
    // owned the index is 2, which is train 3.
    GlobalVariables::i_CurrentTrainSelected = highest;
    SetCameraToCurrentlySelectedTrain();
    // Until this first refresh the arrows, Buy and Play have not been set for the opening train.
    // The refresh also starts the timers that allow presses and drags.
    Invoke([this] { SetButtonvisibilityInStart(); }, kFirstRefreshSeconds);
    DisablePages(true);
    SetShown(_sharepop, false);
    SetShown(_UnlockPopUp, false);
}

void TrainSelectionHandler::OnDestroy() {
    // Only the screen that `Instance` still names removes the handler, so a newer screen that has
    // already registered its own keeps it.
    if (Instance.Get() == this) {
        ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::TrainSelection);
    }
}

// ---------------------------------------------------------------- presses

const TrainSelectionHandler::Buttons& TrainSelectionHandler::ButtonRows() {
    using H = TrainSelectionHandler;
    // The table is built on the first call and shared afterwards. It can be static because its
    // actions are member pointers, applied to the screen handed to Dispatch.
    constexpr eMENU_STATE kHere = eMENU_STATE::TrainSelection;
    constexpr ButtonClick kBefore = ButtonClick::Before;
    // In the order the screen lists them; "Play" clicks only for an owned train, "freeCash" never.
    static const Buttons table(&Click, {
                                           {kHere, "Next", kBefore, &H::OnNextRow},
                                           {kHere, "NextStore", kBefore, &H::OnNextRow},
                                           {kHere, "Prev", kBefore, &H::OnPrevRow},
                                           {kHere, "PrevStore", kBefore, &H::OnPrevRow},
                                           {kHere, "freeCash", ButtonClick::None, &H::OnFreeCashRow},
                                           {kHere, "Play", ButtonClick::None, &H::OnPlayRow},
                                           {kHere, "Back", kBefore, &H::OnBackRow},
                                           {kHere, "SystemBackButton", kBefore, &H::OnBackRow},
                                           {kHere, "Buy", kBefore, &H::OnBuyTrainClick},
                                       });
    return table;
}

void TrainSelectionHandler::OnButtonClick(const std::string& _btnName) {
    // First of two gates. Play and Back set Animating, and in this class only Awake sets
    // ButtonEnabled again, so leaving is final. Browsing uses the second gate, the menu state,
    // which the table lookup checks.
    if (mState != e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled) {
        return; // busy: a transition is running
    }
    cr::Log::Info(kTag, _btnName + " mstate : " + std::string(EnumName(GlobalVariables::mMenuState.Get())));
    ButtonRows().Dispatch(*this, GlobalVariables::mMenuState.Get(), _btnName);
}

void TrainSelectionHandler::OnNextRow() {
    // Serves as a busy mark: no row of the table is in this state, so further presses find no
    // action until ChnageState restores TrainSelection.
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    OnNextClick();
}

void TrainSelectionHandler::OnPrevRow() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    OnPrevClick();
}

void TrainSelectionHandler::OnFreeCashRow() {
    AdManager::ShowRewarded();
    Invoke([this] { GetFreeCash(); }, kFreeCashSeconds);
}

void TrainSelectionHandler::OnPlayRow() {
    // Ownership is checked before the click sound and the fade, so a press for a locked train has
    // no effect at all.
    if (!CheckWhetherTrainUnlocked(CurrentIndex() + 1)) {
        return;
    }
    Click();
    FadeOut();
    mb_IsCameraRotationEnable = false;
    // Set before the half-second wait, so a second press during the fade cannot schedule another
    // scene change.
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    Invoke([this] { OnPlayClick(); }, kLeaveSeconds);
}

void TrainSelectionHandler::OnBackRow() {
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    FadeOut();
    Invoke([this] { OnBackButtonClick(); }, kLeaveSeconds);
}

void TrainSelectionHandler::OnPlayClick() {
    mState = e_TRAINSELECTIONPAGE_sSTATE::Animating;
    cr::SceneManager::LoadScene("LevelSelection");
}

void TrainSelectionHandler::OnBackButtonClick() {
    // Tells the loading scene where to go next, so it has to be set before that scene is loaded.
    GlobalVariables::sSceneToBeLoaded = "MenuScene";
    cr::SceneManager::LoadScene("LoadingScene");
}

// ---------------------------------------------------------------- ownership and coins

std::string TrainSelectionHandler::TrainsString() {
    const std::string_view key = GlobalVariables::sTrainsUnlockedString;
    // Storing the default at once means later readers of the key find a proper string, not a
    // missing one.
    if (!Store().HasKey(key)) {
        Store().SetString(key, sDefaultTrainsUnlockedString);
    }
    std::string trains = Store().GetString(key, sDefaultTrainsUnlockedString);
    // A string that repairing would change is malformed. It is returned as it stands: Owns copes
    // with it, and the methods that unlock a train repair it before writing. The flag limits the
    // warning to once per screen object, as this runs on every ownership check.
    if (Repaired(trains) != trains && !reportedCorruptTrains_) {
        reportedCorruptTrains_ = true;
        cr::Log::Warning(kTag, "saved progress: \"" + std::string(key) + "\" holds \"" + trains +
                                   "\", not 20 characters of 0 and 1; reading the trains marked 1 as owned");
    }
    return trains;
}

bool TrainSelectionHandler::CheckWhetherTrainUnlocked(std::int32_t trainID) {
    return Owns(TrainsString(), trainID);
}

std::int32_t TrainSelectionHandler::UnlockedTrains() {
    const std::string trains = TrainsString();
    // Searches from the top and stops at the first owned train. The result is an index, so 0 means
    // either that train 1 is the highest owned or that none is.
    for (std::int32_t id = kTrains; id >= 1; --id) {
        if (Owns(trains, id)) {
            return id - 1;
        }
    }
    return 0;
}

void TrainSelectionHandler::OnUnlockTrain(std::int32_t trainID) {
    const std::string trains = TrainsString();
    // An owned train returns here, before the count is touched, so unlocking it twice does not
    // count it twice.
    if (trainID < 1 || trainID > kTrains || Owns(trains, trainID)) {
        return;
    }
    std::string unlocked = Repaired(trains);
    unlocked[static_cast<std::size_t>(trainID - 1)] = '1';
    const std::int32_t count = Store().GetInt(GlobalVariables::sTotalTrainsUnlocked);
    cr::Log::Info(kTag, unlocked);
    // The count is capped at 20, since CheckAllTrainsUnlocked takes exactly that value to mean
    // every train is owned.
    Store().SetInt(GlobalVariables::sTotalTrainsUnlocked, std::min(count + 1, kTrains));
    Store().SetString(GlobalVariables::sTrainsUnlockedString, unlocked);
    SetVisibilityOfBuyButton(trainID);
}

void TrainSelectionHandler::OnUnlockTraina() {
    const std::string trains = TrainsString();
    if (Owns(trains, 2)) {
        return;
    }
    std::string unlocked = Repaired(trains);
    // Position 1 holds train 2.
    unlocked[1] = '1';
    cr::Log::Info(kTag, " aa :: : " + unlocked);
    Store().SetString(GlobalVariables::sTrainsUnlockedString, unlocked);
}

void TrainSelectionHandler::CheckAllTrainsUnlocked() {
    // Works in both directions. A full string raises the count to 20, which matters because the
    // count can lag behind: train 1 is owned by default and OnUnlockTraina does not count. A count
    // of 20 in turn fills the string, whatever it held.
    if (TrainsString() == kAllOwned) {
        Store().SetInt(GlobalVariables::sTotalTrainsUnlocked, kTrains);
    }
    if (Store().GetInt(GlobalVariables::sTotalTrainsUnlocked) == kTrains) {
        Store().SetString(GlobalVariables::sTrainsUnlockedString, kAllOwned);
    }
    // Comes last, after any correction to the string and the count has been stored.
    AchievementsHandler::Instance().CheckForAchievements(eACHIEVEMENTSTAG::Unlock_AllTrains);
}

void TrainSelectionHandler::OnBuyTrainClick() {
    const std::int32_t trainID = CurrentIndex() + 1;
    const std::int32_t cost = getTrainCost(trainID);
    const std::int32_t balance = Store().GetInt(GlobalVariables::sTotalCoinsAvaliable);
    // A balance equal to the price is enough. With 12,000 coins and a price of 10,000 the purchase
    // goes through and leaves 2,000.
    if (balance < cost) {
        return;
    }
    // The train is stored first and read back before the coins are taken, so a failed save costs
    // the player nothing.
    OnUnlockTrain(trainID);
    // Coins are taken only for a train the store now holds as owned.
    if (!CheckWhetherTrainUnlocked(trainID)) {
        cr::Log::Error(kTag, "train " + std::to_string(trainID) + " could not be saved as bought; no coins taken");
        return;
    }
    Store().SetInt(GlobalVariables::sTotalCoinsAvaliable, balance - cost);
    SetCoinAndStarData();
    SetVisibilityOfBuyButton(trainID);
    // The purchase may have completed the set, so the count and the achievement are checked again
    // straight away.
    CheckAllTrainsUnlocked();
}

void TrainSelectionHandler::GetFreeCash() {
    const std::int32_t balance = Store().GetInt(GlobalVariables::sTotalCoinsAvaliable);
    // A top-up and not an addition: 400 coins become 1,000, while 1,500 stay as they are. Repeated
    // presses therefore do not pile up coins.
    if (balance < kFreeCashBalance) {
        Store().SetInt(GlobalVariables::sTotalCoinsAvaliable, kFreeCashBalance);
    }
    SetCoinAndStarData();
}

// ---------------------------------------------------------------- read-outs and buttons

void TrainSelectionHandler::SetCoinAndStarData() {
    SetText(_tAvaliableCoinCount, std::to_string(Store().GetInt(GlobalVariables::sTotalCoinsAvaliable)));
    // StarsCount writes the same label right after this, so the total from StoreTotalStars is what
    // stays on screen.
    SetText(_tAvaliableStarCount, std::to_string(Store().GetInt(GlobalVariables::sTotalStarsGained)));
    StarsCount();
}

void TrainSelectionHandler::StarsCount() {
    const std::int32_t total = StoreTotalStars(Store());
    cr::Log::Info(kTag, "Total Stars : " + std::to_string(total));
    SetText(_tAvaliableStarCount, std::to_string(total));
}

void TrainSelectionHandler::SetVisibilityOfButtons() {
    const std::int32_t i = CurrentIndex();
    // The ends of the list lose the arrow that leads nowhere: index 0 has only Next, index 19 only
    // Prev, and those between have both.
    if (i == 0) {
        SetButtonEnabled(_NextButton, true);
        SetButtonEnabled(_PrevButton, false);
    } else {
        SetButtonEnabled(_PrevButton, true);
        SetButtonEnabled(_NextButton, i != kTrains - 1);
    }
}

void TrainSelectionHandler::SetVisibilityOfBuyButton(std::int32_t trainID) {
    SetShown(_fconnect_btn, false);
    SetShown(freeCash_btn, true);
    // Read from the store on each call, so the buttons follow a purchase as soon as it is saved.
    // Buy with its caption and price tag, and Play, are opposites: exactly one side is shown.
    const bool owned = CheckWhetherTrainUnlocked(trainID);
    // Switches the object as well as its picture and button, because enabling a picture on an
    // inactive object would not make it visible.
    const auto show = [](const cr::Ref<cr::Image>& picture, bool shown) {
        if (cr::Image* image = picture.Get()) {
            image->gameObject().SetActive(shown);
        }
        SetButtonEnabled(picture, shown);
    };
    show(_gBuyButton, !owned);
    if (cr::Text* caption = _gBuyText.Get()) {
        caption->gameObject().SetActive(!owned);
        caption->SetEnabled(!owned);
    }
    if (cr::Image* tag = _gPriceTag.Get()) {
        tag->SetEnabled(!owned);
    }
    show(_gPlayButton, owned);
    SetText(_tTrainCost, owned ? std::string() : std::string(PriceLabel(trainID)));
    if (owned) {
        SetShown(_sharepop, false);
    }
    cr::Log::Info(kTag, "train id " + std::to_string(trainID));
    // PriceLabel accepts an ID out of range, but the catalogue arrays do not, so the old texts
    // stay in that case.
    if (trainID >= 1 && trainID <= kTrains) {
        const auto at = static_cast<std::size_t>(trainID - 1);
        SetText(Train_name_txt, std::string(Train_names[at]));
        SetText(Train_pType_txt, std::string(Train_ptype[at]));
        SetText(Train_Guage_txt, std::string(Train_Guage[at]));
        SetText(Train_pOut_txt, std::string(Train_pOut[at]) + "KW");
    }
    cr::Log::Info(kTag, "sTotalTrainsUnlocked " +
                            std::to_string(Store().GetInt(GlobalVariables::sTotalTrainsUnlocked)) +
                            " iTotalTrainsAvalaiable " + std::to_string(kTrains));
}

void TrainSelectionHandler::trainSelectionUIVisibility(bool isVisible) {
    ButtonAnims* ui = _TrainSelectionUI.Get();
    if (isVisible) {
        if (ui) {
            ui->CallAllAnims();
        }
        _state = eMENU_STATE::TrainSelection;
        // Started even when there is no `_TrainSelectionUI`, because this timer is what ends the
        // busy state of a browse step. Hiding leaves the menu state alone.
        Invoke([this] { ChnageState(); }, kStateChangeSeconds);
    } else if (ui) {
        ui->ReverseAll();
    }
}

void TrainSelectionHandler::ChnageState() {
    GlobalVariables::mMenuState = _state;
}

void TrainSelectionHandler::SetButtonvisibilityInStart() {
    // Shared by the scene start and every browse step. Counted from a Next press, this runs at 1.5
    // s, presses return at 2.25 s and drags at 2.5 s.
    SetVisibilityOfButtons();
    trainSelectionUIVisibility(true);
    isCallFromStart = false;
    SetVisibilityOfBuyButton(CurrentIndex() + 1);
    Invoke([this] { enableCameraRotation(); }, kDragEnableSeconds);
}

void TrainSelectionHandler::enableCameraRotation() {
    mb_IsCameraRotationEnable = true;
}

void TrainSelectionHandler::DisablePages(bool trainsele) {
    SetShown(_trainselectionpage, trainsele);
}

// ---------------------------------------------------------------- browsing

void TrainSelectionHandler::OnNextClick() {
    // Steps first and corrects afterwards: on the last train 19 becomes 20 and is put back to 19,
    // and the early return leaves the camera and labels as they are.
    GlobalVariables::i_CurrentTrainSelected = GlobalVariables::i_CurrentTrainSelected + 1;
    if (GlobalVariables::i_CurrentTrainSelected >= kTrains) {
        GlobalVariables::i_CurrentTrainSelected = kTrains - 1;
        return;
    }
    multiplyVal = -1;
    trainSelectionUIVisibility(false);
    // The labels are refreshed only after the fade-out and the camera's glide have had time to
    // run, so the old train does not show the new one's details.
    Invoke([this] { SetButtonvisibilityInStart(); }, kBrowseRefreshSeconds);
    OnButtonClickForTrainChange();
    cr::Log::Info(kTag, "mMenuState " + std::string(EnumName(GlobalVariables::mMenuState.Get())));
}

void TrainSelectionHandler::OnPrevClick() {
    // Mirrors OnNextClick at the other end: from index 0 the step gives -1, which is put back to
    // 0.
    GlobalVariables::i_CurrentTrainSelected = GlobalVariables::i_CurrentTrainSelected - 1;
    if (GlobalVariables::i_CurrentTrainSelected < 0) {
        GlobalVariables::i_CurrentTrainSelected = 0;
        return;
    }
    multiplyVal = 1;
    OnButtonClickForTrainChange();
    trainSelectionUIVisibility(false);
    Invoke([this] { SetButtonvisibilityInStart(); }, kBrowseRefreshSeconds);
}

void TrainSelectionHandler::OnButtonClickForTrainChange() {
    // Drags stop at once, so a finger still down does not shift an anchor while the camera is
    // being handed to another train.
    mb_IsCameraRotationEnable = false;
    Invoke([this] { SetCameraToCurrentlySelectedTrain(); }, 0);
}

void TrainSelectionHandler::SetCameraToCurrentlySelectedTrain() {
    mb_IsCameraRotationEnable = false;
    const std::int32_t i = CurrentIndex();
    // With fewer stands than trains this is null, and the camera is then sent to its fallback
    // position instead of reading past the end of the list.
    SelectionTrainScript* stand = i < static_cast<std::int32_t>(_selectionTrainScrs.size())
                                      ? _selectionTrainScrs[static_cast<std::size_t>(i)].Get()
                                      : nullptr;
    cr::Log::Info(kTag, std::to_string(i) + " --- : " + (stand ? stand->gameObject().name() : std::string()));
    if (TrainSelectionCamera* camera = _cameraScr.Get()) {
        camera->ChangeTrainCamera(stand ? stand->TrainFrontViewCameraPos.Get() : nullptr,
                                  stand ? stand->TrainEngineTarget.Get() : nullptr);
    }
    // Only the train shown turns on its turntable.
    for (const cr::Ref<SelectionTrainScript>& each : _selectionTrainScrs) {
        if (SelectionTrainScript* other = each.Get()) {
            other->SetTurntableSpin(other == stand);
        }
    }
    // Runs after the camera has its new anchor, so an anchor put back here is no longer the one
    // being followed.
    ResetToOriginalPos();
}

void TrainSelectionHandler::ResetToOriginalPos() {
    const std::int32_t i = CurrentIndex();
    // Browsing moves one step at a time, so the train just left is one of these two. At index 0
    // the neighbour -1 is skipped and only stand 1 is reset.
    for (const std::int32_t neighbour : {i - 1, i + 1}) {
        if (neighbour >= 0 && neighbour < static_cast<std::int32_t>(_selectionTrainScrs.size())) {
            if (SelectionTrainScript* stand = _selectionTrainScrs[static_cast<std::size_t>(neighbour)].Get()) {
                stand->ResetToOriginalPos();
            }
        }
    }
}

// ---------------------------------------------------------------- helpers

std::int32_t TrainSelectionHandler::CurrentIndex() const {
    // Whatever the global holds, the result lies between 0 and 19, so adding one gives a valid
    // train ID.
    return std::clamp<std::int32_t>(GlobalVariables::i_CurrentTrainSelected, 0, kTrains - 1);
}

void TrainSelectionHandler::Click() {
    // Static because the button table takes it as a plain function for its click. Without a sound
    // controller the press is silent but still acts.
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

void TrainSelectionHandler::FadeOut() {
    // Starts only the fade to black; the caller schedules the scene change, which goes ahead even
    // without a camera.
    if (TrainSelectionCamera* camera = _cameraScr.Get()) {
        camera->FadeToLoading();
    }
}
