/*
 * Runs the level strip as a small state machine. Routed clicks, taps on level buttons and the ok
 * key all end in OnButtonClick, which looks up a table row by mPopUpState and name. A transition
 * sets mPopUpState to None, animates a panel and queues its next step with Invoke; the state to
 * come waits in _state until ChangeState applies it. The preference store holds the open level
 * count, stars and coins and is read again at each use, while GlobalVariables carries the selected
 * level and the next scene. Awake has to seed the store before Start works from it.
 */
#include "frontend/LevelSelectionHandler.h"

#include "frontend/LevelSelectionCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Trace.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AchievementsHandler.h"
#include "services/ButtonAnims.h"
#include "services/ClickEventManager.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/SoundController.h"
#include "state/GlobalVariables.h"
#include "state/LevelDetailsInLevelSelection.h"
#include "state/SavedProgress.h"

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kTag = "LevelSelection";
constexpr const char* kLevelsToUnlockKey = "TotalLevelsToUnlock";
const cr::Vector3 kMarkerOffset{-0.04f, -0.7f, 0}; // from the selected level's button

cr::PreferenceStore& Store() {
    return cr::Preferences::Store();
}

// Read from the store at each call, so a group opened a moment ago counts at once. Awake writes 1
// for a new player before the rest of the screen relies on it.
std::int32_t StoredUnlockedCount() {
    return Store().GetInt(GlobalVariables::sTotalUnlockedLevels);
}

// An unset or dead label gives null and is skipped, so callers need no check of their own.
void SetText(const cr::Ref<cr::Text>& label, const std::string& text) {
    if (cr::Text* live = label.Get()) {
        live->SetText(text);
    }
}

void SetActive(cr::GameObject* object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// The number after the first five characters of a name ("Level12" → 12); 0 when none is there.
std::int32_t NumberAfterPrefix(const std::string& name) {
    if (name.size() <= 5) {
        return 0;
    }
    // Only the length of the prefix matters here, its letters are not compared. The callers pass
    // names that contain "Level".
    const std::string digits = name.substr(5);
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    // The whole rest must be a number: "Level12b" stops at 'b' and gives 0. The upper bound keeps
    // the cast below in range and also catches the clamped value strtol returns on overflow.
    if (end == digits.c_str() || *end != '\0' || value < 0 || value > 1000000) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

// A group's lock marker name, "Unlock6" … "Unlock46": the group's first level; else 0.
std::int32_t MarkerGroup(const std::string& name) {
    for (const LevelGroupRequirement& group : GlobalVariables::kLevelGroups) {
        // The full name is compared, so "Unlock60" is not taken for group 6.
        if (name == "Unlock" + std::to_string(group.firstLevel)) {
            return group.firstLevel;
        }
    }
    return 0;
}

// True for a level that opens by stars or coins rather than by finishing the level before it;
// SetLockForImages branches on this.
bool StartsGroup(std::int32_t level) {
    for (const LevelGroupRequirement& group : GlobalVariables::kLevelGroups) {
        if (group.firstLevel == level) {
            return true;
        }
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- life

void LevelSelectionHandler::Awake() {
    // The test is for the key, not for a zero value, so a returning player's count is left alone.
    if (!Store().HasKey(GlobalVariables::sTotalUnlockedLevels)) {
        Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 1);
    }
    GlobalVariables::iNextLevelToUnlock = Store().GetInt(kLevelsToUnlockKey, 0);
    SetText(_TimerText, "");
    SetText(_StopsText, "");
    SetCoinAndStarData();
    UnlockVisibility(StoredUnlockedCount());
}

void LevelSelectionHandler::Start() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::LevelSelection;
    // Set before the delayed steps run, and compared in OnDestroy to tell whether this screen is
    // still the current one.
    Instance = SelfRefAs<LevelSelectionHandler>();
    // The router keeps this function, so it holds a reference that can turn null instead of a bare
    // this; a press after the screen is gone then does nothing.
    ClickEventManager::SetScreenHandler(eCURRENT_SCENE::LevelSelection,
                                        [self = SelfRefAs<LevelSelectionHandler>()](const std::string& name) {
                                            if (LevelSelectionHandler* live = self.Get()) {
                                                live->OnButtonClick(name);
                                            }
                                        });
    // SetLockForImages runs below in this same call, so the flag that CallAnimAfterDelay reads 0.1
    // s later is already decided.
    Invoke([this] { CallAnimAfterDelay(); }, 0.1);
    Invoke([this] { AutoOpen(); }, 0.5);
    SetLockForImages();
    // The achievements for opened groups and collected stars, in this order.
    for (eACHIEVEMENTSTAG tag :
         {eACHIEVEMENTSTAG::Unlock_Level_6, eACHIEVEMENTSTAG::Unlock_Level_11, eACHIEVEMENTSTAG::Unlock_Level_16,
          eACHIEVEMENTSTAG::Unlock_Level_21, eACHIEVEMENTSTAG::Unlock_Level_26, eACHIEVEMENTSTAG::Unlock_Level_31,
          eACHIEVEMENTSTAG::Collect_50_Stars, eACHIEVEMENTSTAG::Collect_100_Stars,
          eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars}) {
        AchievementsHandler::Instance().CheckForAchievements(tag);
    }
}

void LevelSelectionHandler::OnDestroy() {
    // If another screen has taken Instance over, its own click handler must stay registered, so
    // nothing is cleared.
    if (Instance.Get() == this) {
        Instance = {};
        ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::LevelSelection);
    }
}

void LevelSelectionHandler::Update() {
    TapOnStrip();
    KeyOnStrip();
}

// ---------------------------------------------------------------- page

void LevelSelectionHandler::CallAnimAfterDelay() {
    // Presses are ignored until ChangeState runs half a second later, except that ShowUnlockPopUp
    // sets its own state at once.
    mPopUpState = e_POPUP_STATE::None;
    if (isShowUnlockUsingStarsPopUp) {
        _state = e_POPUP_STATE::UnlockUsingStarsPopUp;
        ShowUnlockPopUp();
        // Cleared after one showing. closeUnlockUsingStarsPopUp leads back here, and a flag still
        // set would bring the group panel up again instead of the level page.
        isShowUnlockUsingStarsPopUp = false;
    } else {
        _state = e_POPUP_STATE::Levels;
        ShowPanel(_LevelPageUI.Get(), true);
    }
    Invoke([this] { ChangeState(); }, kStepSeconds);
}

void LevelSelectionHandler::ChangeState() {
    // Takes _state as it is now, not as it was when the call was queued, so the last writer
    // decides.
    mPopUpState = _state;
    cr::Log::Info(kTag, "Change State--- " + std::string(EnumName(_state)));
}

void LevelSelectionHandler::CallBackFromInterfaceHandler(eBUTTON_CALL_STATE, const std::string&) {
}

void LevelSelectionHandler::AutoOpen() {
    // SetLockForImages has already run and may have raised the stored count, so the comparison is
    // made with the new one.
    if (GlobalVariables::iCurrentLevel >= StoredUnlockedCount()) {
        // Level names have a row in Levels only, and at 0.5 s the page's own ChangeState is still
        // 0.1 s away. With 5 levels open and 6 next, OnLevelClick refuses "Level6", and that
        // pending ChangeState puts the group panel's state back.
        mPopUpState = e_POPUP_STATE::Levels;
        OnButtonClick("Level" + std::to_string(static_cast<int>(GlobalVariables::iNextLevelToUnlock)));
    }
}

void LevelSelectionHandler::SetUnlockedLevelCount(std::int32_t totalUnlocked) {
    for (std::size_t i = 0; i < _LevelsButton.size(); ++i) {
        cr::GameObject* button = _LevelsButton[i].Get();
        if (!button) {
            // An empty entry is skipped, not removed, because the index gives the level number.
            continue;
        }
        // Entry i is level i + 1: with 7 open, entries 0 to 6 pass, which are levels 1 to 7.
        const bool open = static_cast<std::int32_t>(i) < totalUnlocked;
        if (cr::MeshRenderer* face = button->GetComponent<cr::MeshRenderer>()) {
            face->SetSharedMaterial(_sprites[open ? 0 : 1]);
        }
        if (!open) {
            continue;
        }
        const std::int32_t stars = Store().GetInt(StarsKeyForLevel(static_cast<std::int32_t>(i) + 1));
        const auto& children = button->transform().children();
        // Bounded by the children as well, so a button with fewer star pictures is not read past
        // its end. Stars are only switched on here; a closed level leaves the loop earlier and its
        // stars are not touched.
        for (std::int32_t s = 0; s < stars && s < static_cast<std::int32_t>(children.size()); ++s) {
            if (cr::MeshRenderer* star =
                    children[static_cast<std::size_t>(s)]->gameObject().GetComponent<cr::MeshRenderer>()) {
                star->SetEnabled(true);
            }
        }
    }
    UnlockVisibility(totalUnlocked);
    PlaceMarker();
    // The total is added up again from the store, and replaces the figure that SetCoinAndStarData
    // showed in Awake.
    SetText(_StarsCount, std::to_string(StoreTotalStars(Store())));
}

void LevelSelectionHandler::PlaceMarker() {
    if (GlobalVariables::iCurrentLevel <= 0) {
        // Corrects the shared value, not a local copy, so that OpenDetails and StartLevel later
        // work with level 1 too.
        GlobalVariables::iCurrentLevel = 1;
    }
    cr::GameObject* marker = _AnimationObj.Get();
    cr::GameObject* button = ButtonOf(GlobalVariables::iCurrentLevel);
    if (marker && button) {
        marker->transform().SetPosition(button->transform().position() + kMarkerOffset);
    }
}

cr::GameObject* LevelSelectionHandler::ButtonOf(std::int32_t level) const {
    // Levels count from 1. The check comes before the subtraction and cast, since level 0 would
    // otherwise turn into a huge index. Callers must also expect null from an empty entry.
    if (level < 1 || level > static_cast<std::int32_t>(_LevelsButton.size())) {
        return nullptr;
    }
    return _LevelsButton[static_cast<std::size_t>(level - 1)].Get();
}

// ---------------------------------------------------------------- presses

void LevelSelectionHandler::OnButtonClick(const std::string& _str) {
    cr::Log::Info(kTag, "OnButtonClick " + _str + " in " + std::string(EnumName(mPopUpState.Get())));
    ButtonRows().Dispatch(*this, mPopUpState.Get(), _str);
}

// The table is built once, at the first press, and shared by each later instance of the screen.
// Its actions therefore take the screen as an argument; capturing one in the table would leave a
// dead screen behind after a scene change.
const LevelSelectionHandler::Buttons& LevelSelectionHandler::ButtonRows() {
    using S = e_POPUP_STATE;
    using H = LevelSelectionHandler;
    constexpr ButtonClick kBefore = ButtonClick::Before;
    constexpr ButtonClick kAfter = ButtonClick::After;
    static const Buttons table(
        &Click, {
                    {S::Levels, "Back", kBefore, &H::LeaveForTrainSelection},
                    {S::Levels, "SystemBackButton", kBefore, &H::LeaveForTrainSelection},
                    // A level's button, named "Level" and its number; it has its own click.
                    {S::Levels, "Level", ButtonClick::None,
                     [](H& screen, const std::string& name) {
                         // A closed level makes OnLevelClick return early, but the level sound
                         // still follows, so the tap is heard either way.
                         screen.OnLevelClick(name);
                         LevelClick();
                     },
                     nullptr, ButtonMatch::Containing},
                    {S::Levels, "MoreGames", kAfter,
                     [](H&) {
                         ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::MoreGames, "", {},
                                                                          eACHIEVEMENTS_STATE::None, eADS_STATE::None);
                     }},

                    {S::LevelDetails, "Close", kAfter, &H::CloseDetails},
                    {S::LevelDetails, "SystemBackButton", kAfter, &H::CloseDetails},
                    {S::LevelDetails, "Play", ButtonClick::None,
                     [](H& screen) {
                         LevelClick();
                         // FadeOutThen sets the state to None at once, so a second press on "Play"
                         // during the half second before StartLevel finds no row.
                         screen.FadeOutThen([&screen] { screen.StartLevel(); });
                     }},

                    {S::UnlockUsingStarsPopUp, "Cancel_star", kAfter, &H::closeUnlockUsingStarsPopUp},
                    {S::UnlockUsingStarsPopUp, "SystemBackButton", kAfter, &H::closeUnlockUsingStarsPopUp},
                    {S::UnlockUsingStarsPopUp, "UnlockUsingCoins", kAfter, &H::OnUnlockUsingCoins},
                    {S::UnlockUsingStarsPopUp, "UnlockUsingStars", kAfter, &H::OnUnlockUsingStars},
                });
    return table;
}

void LevelSelectionHandler::LeaveForTrainSelection() {
    FadeOutThen([this] { LeaveTo("TrainSelection"); });
}

void LevelSelectionHandler::OnLevelClick(const std::string& _str) {
    const std::int32_t level = NumberAfterPrefix(_str);
    // With 7 levels open, 7 passes and 8 stops here with the state unchanged, so the strip goes on
    // taking taps. A name without a number gives 0, which passes and becomes level 1 in
    // PlaceMarker.
    if (level > StoredUnlockedCount()) {
        return; // a closed level
    }
    GlobalVariables::iCurrentLevel = level;
    mPopUpState = e_POPUP_STATE::None;
    // Must come before OpenDetails, which relies on a level of at least 1.
    PlaceMarker();
    Invoke([this] { OpenDetails(); }, kStepSeconds);
}

// The second step of opening a level. Counted from the tap, the camera starts at 0.5 s, the panel
// is filled and shown at 1.0 s, and its buttons answer from 1.5 s.
void LevelSelectionHandler::OpenDetails() {
    mPopUpState = e_POPUP_STATE::None;
    ShowPanel(_LevelPageUI.Get(), false);
    const std::int32_t level = GlobalVariables::iCurrentLevel;
    cr::GameObject* button = ButtonOf(level);
    if (LevelSelectionCamera* camera = _cameraScr.Get(); camera && button) {
        const cr::Vector3 at = button->transform().position();
        camera->ChangeCameraToSelected(at.x, at.y);
    }
    SetText(_LevelNo, "Level  " + std::to_string(level));
    if (cr::Image* picture = _ThemeSelected.Get()) {
        // Level 1 takes picture 0. The cast makes a negative index very large, so the one size
        // check below covers both ends, and a level without a picture clears the image.
        const std::size_t i = static_cast<std::size_t>(level - 1);
        picture->SetSprite(i < _ThemeTextures.size() ? _ThemeTextures[i] : nullptr);
    }
    // The button is looked up again inside, so no pointer to a scene object is held across the
    // wait.
    Invoke(
        [this] {
            const LevelDetailsInLevelSelection* details = nullptr;
            if (cr::GameObject* shown = ButtonOf(GlobalVariables::iCurrentLevel)) {
                details = shown->GetComponent<LevelDetailsInLevelSelection>();
            }
            // Without the component the labels keep what they had, but the panel still opens.
            if (details) {
                SetText(_StopsText, std::to_string(details->mi_StopsCount));
                SetText(_TimerText, MinutesAndSeconds(details->mi_TimerCountinSec));
                SetText(_XP1, std::to_string(details->mi_XP1));
                SetText(_XP2, std::to_string(details->mi_XP2));
                SetText(_XP3, std::to_string(details->mi_XP3));
            }
            _state = e_POPUP_STATE::LevelDetails;
            ShowPanel(_LevelDetailsPopUp.Get(), true);
            Invoke([this] { ChangeState(); }, kStepSeconds);
        },
        kStepSeconds);
}

// The way back from the details: the camera leaves at once, the page returns after 0.5 s and the
// strip takes taps again after 1.0 s.
void LevelSelectionHandler::CloseDetails() {
    if (LevelSelectionCamera* camera = _cameraScr.Get()) {
        camera->ChangeCameraToNormalMode();
    }
    // Emptied so that the next opening does not begin with this level's figures.
    SetText(_StopsText, "");
    SetText(_TimerText, "");
    mPopUpState = e_POPUP_STATE::None;
    ShowPanel(_LevelDetailsPopUp.Get(), false);
    Invoke(
        [this] {
            _state = e_POPUP_STATE::Levels;
            ShowPanel(_LevelPageUI.Get(), true);
            Invoke([this] { ChangeState(); }, kStepSeconds);
        },
        kStepSeconds);
}

void LevelSelectionHandler::StartLevel() {
    const std::int32_t level = GlobalVariables::iCurrentLevel;
    // Calling an empty std::function would throw, so an unset one is treated like a level with no
    // scene.
    const std::string scene = mSceneOfLevel ? mSceneOfLevel(level) : std::string();
    if (scene.empty()) {
        // The level's file is missing or broken (the level catalogue has logged why): the screen
        // comes back rather than leaving the player on a faded page.
        cr::Log::Error(kTag, "level " + std::to_string(level) + " has no gameplay scene to start");
        if (LevelSelectionCamera* camera = _cameraScr.Get()) {
            camera->FadeFromLoading();
        }
        // The details panel was never hidden for the fade, so its state can be restored directly,
        // and "Play" and "Close" answer again.
        mPopUpState = e_POPUP_STATE::LevelDetails;
        return;
    }
    // Reached only with a scene in hand, so a failed start leaves the earlier value for "Retry".
    PlayingTheme = scene;
    LeaveTo(scene);
}

void LevelSelectionHandler::FadeOutThen(std::function<void()> leave) {
    mPopUpState = e_POPUP_STATE::None;
    if (LevelSelectionCamera* camera = _cameraScr.Get()) {
        camera->FadeToLoading();
    }
    // The wait happens even without a camera, so leaving does not depend on the fade.
    Invoke(std::move(leave), kStepSeconds);
}

void LevelSelectionHandler::LeaveTo(const std::string& scene) {
    // Has to be set before the loading scene starts, since LoadingPage takes its target from here.
    GlobalVariables::sSceneToBeLoaded = scene;
    cr::SceneManager::LoadScene("LoadingScene");
}

void LevelSelectionHandler::Click() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

// The second of two button sounds, used for level buttons and "Play". Without a sound controller
// the press is silent.
void LevelSelectionHandler::LevelClick() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick2();
    }
}

void LevelSelectionHandler::ShowPanel(ButtonAnims* panel, bool shown) {
    if (!panel) {
        return;
    }
    // A panel with no canvas is still animated, but is neither switched nor traced.
    if (cr::Canvas* layer = panel->gameObject().GetComponent<cr::Canvas>()) {
        layer->SetEnabled(shown);
        cr::Trace::Emit("panel", {{"name", panel->gameObject().name()}, {"shown", shown}});
    }
    if (shown) {
        panel->CallAllAnims();
    } else {
        panel->ReverseAll();
    }
}

std::string LevelSelectionHandler::MinutesAndSeconds(std::int32_t seconds) {
    char text[32];
    // Minutes do not roll over into hours: 125 gives "02:05" and 3725 gives "62:05".
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(seconds / 60), static_cast<int>(seconds % 60));
    return text;
}

// ---------------------------------------------------------------- the strip

void LevelSelectionHandler::TapOnStrip() {
    // A level name would find no row in this state, but a lock marker behind the details panel
    // would still open the group panel, because that path does not go through the table.
    if (mPopUpState == e_POPUP_STATE::LevelDetails) {
        return;
    }
    const cr::Touch* down = nullptr;
    for (const cr::Touch& touch : cr::Input::touches()) {
        if (touch.phase == cr::TouchPhase::Began) {
            down = &touch;
            // One tap a frame is enough: of several fingers landing together, the first in the
            // list counts.
            break;
        }
    }
    if (!down) {
        return;
    }
    cr::GameObject* eye = gameObject().world().Find("MainCamera");
    cr::Camera* camera = eye ? eye->GetComponent<cr::Camera>() : nullptr;
    cr::PhysicsWorld* physics = cr::PhysicsWorld::Find(gameObject().world());
    if (!camera || !physics) {
        return;
    }
    const std::optional<cr::RaycastHit> hit =
        physics->Raycast(camera->ScreenPointToRay({down->position.x, down->position.y, 0}));
    if (!hit) {
        return;
    }
    const std::string name = hit->gameObject().name();
    const std::int32_t unlocked = StoredUnlockedCount();
    cr::Log::Info(kTag, "hit " + name + " " + std::to_string(unlocked) + " " +
                            std::to_string(static_cast<int>(GlobalVariables::iNextLevelToUnlock)));
    // Lock markers are named "Unlock" and a number, without "Level", so the two tests cannot both
    // claim an object.
    if (name.find("Level") != std::string::npos) {
        OnButtonClick(name);
    } else if (const std::int32_t group = MarkerGroup(name); group > 0 && unlocked == group - 1) {
        // Only the group next in line answers: the marker of 11 needs exactly 10 open levels. This
        // path skips the button table, so it plays the click itself.
        ShowUnlockPopUp();
        Click();
    }
}

void LevelSelectionHandler::KeyOnStrip() {
    if (mPopUpState != e_POPUP_STATE::Levels) {
        return;
    }
    // Left and right step the selection over the open levels, the camera following; Return
    // opens the selected level as a tap on it would.
    const std::int32_t open =
        std::min<std::int32_t>(StoredUnlockedCount(), static_cast<std::int32_t>(_LevelsButton.size()));
    // Brings a stale selection into the open range: 0 becomes 1, and 9 with 7 open becomes 7. With
    // nothing open it still gives 1, so both uses below test open first.
    std::int32_t level = std::max<std::int32_t>(1, std::min<std::int32_t>(GlobalVariables::iCurrentLevel, open));
    // Both keys in the same frame cancel out to 0.
    const std::int32_t step =
        (cr::Input::GetButtonDown("junction_right") ? 1 : 0) - (cr::Input::GetButtonDown("junction_left") ? 1 : 0);
    if (step != 0 && open > 0) {
        // Stops at the ends without wrapping: a step right from level 7 with 7 open stays on 7.
        level = std::max<std::int32_t>(1, std::min(open, level + step));
        GlobalVariables::iCurrentLevel = level;
        PlaceMarker();
        if (LevelSelectionCamera* camera = _cameraScr.Get(); camera && ButtonOf(level)) {
            camera->ScrollTo(ButtonOf(level)->transform().position().x);
        }
    }
    // Uses the level after any step, so an arrow and ok in the same frame open the newly selected
    // one.
    if (cr::Input::GetButtonDown("ok") && open > 0) {
        OnButtonClick("Level" + std::to_string(level));
    }
}

// ---------------------------------------------------------------- group unlocking

std::array<cr::GameObject*, 9> LevelSelectionHandler::UnlockMarkers() const {
    // The order must match GlobalVariables::kLevelGroups, because UnlockVisibility pairs the two
    // by index.
    return {_UnlockLevel6.Get(),  _UnlockLevel11.Get(), _UnlockLevel16.Get(),
            _UnlockLevel21.Get(), _UnlockLevel26.Get(), _UnlockLevel31.Get(),
            _UnlockLevel36.Get(), _UnlockLevel41.Get(), _UnlockLevel46.Get()};
}

// Settles progress brought back from play. With 7 open and 8 next, 8 is stored as the new count;
// with 5 open and 6 next, the count stays 5 and the group panel is flagged, as 6 starts a group.
void LevelSelectionHandler::SetLockForImages() {
    std::int32_t unlocked = StoredUnlockedCount();
    const std::int32_t next = GlobalVariables::iNextLevelToUnlock;
    if (unlocked < next && unlocked < GlobalVariables::iTotalLevels) {
        if (StartsGroup(next)) {
            isShowUnlockUsingStarsPopUp = true;
        } else {
            cr::Log::Info(kTag, "seting levels " + std::to_string(next));
            Store().SetInt(GlobalVariables::sTotalUnlockedLevels, next);
            unlocked = next;
            isShowUnlockUsingStarsPopUp = false;
        }
    }
    cr::Log::Info(kTag, "Total Unlocked " + std::to_string(unlocked));
    SetUnlockedLevelCount(unlocked);
    UnlockVisibility(unlocked);
}

void LevelSelectionHandler::UnlockVisibility(std::int32_t totalUnlocked) {
    const std::array<cr::GameObject*, 9> markers = UnlockMarkers();
    for (std::size_t i = 0; i < markers.size(); ++i) {
        // The groups rise by first level, so the first closed one ends the loop: 12 open levels
        // hide the markers of 6 and 11 and stop at 16. Markers are only hidden here, never shown
        // again.
        if (totalUnlocked < GlobalVariables::kLevelGroups[i].firstLevel) {
            break;
        }
        SetActive(markers[i], false);
    }
}

void LevelSelectionHandler::ShowUnlockPopUp() {
    SetActive(AllLevels_obj.Get(), false);
    if (ButtonAnims* details = _LevelDetailsPopUp.Get()) {
        SetActive(&details->gameObject(), false);
    }
    if (ButtonAnims* page = _LevelPageUI.Get()) {
        SetActive(&page->gameObject(), false);
    }
    if (ButtonAnims* panel = _UnlockUsingStarsPopUp.Get()) {
        // The object is made active before ShowPanel starts its animation.
        SetActive(&panel->gameObject(), true);
    }
    // Set directly, so the panel's buttons answer at once. When CallAnimAfterDelay led here,
    // ChangeState applies the same state again half a second later.
    mPopUpState = e_POPUP_STATE::UnlockUsingStarsPopUp;
    ShowPanel(_UnlockUsingStarsPopUp.Get(), true);
    ShowPanel(_LevelPageUI.Get(), false);
    const std::int32_t coins = Store().GetInt(GlobalVariables::sTotalCoinsAvaliable);
    const std::int32_t stars = Store().GetInt(GlobalVariables::sTotalStarsGained);
    // Looked up by the number of open levels, not by the marker tapped. When no group is due, both
    // requirements read 0.
    const std::optional<LevelGroupRequirement> group =
        GlobalVariables::RequirementForUnlockedLevels(StoredUnlockedCount());
    const std::int32_t needStars = group ? group->requiredStars : 0;
    const std::int32_t needCoins = group ? group->requiredCoins : 0;
    SetText(_StarReqText, "Req : " + std::to_string(needStars) + "\nAva : " + std::to_string(stars));
    SetText(_CoinReqText, "Req : " + std::to_string(needCoins) + "\nAva : " + std::to_string(coins));
}

void LevelSelectionHandler::OnUnlockUsingStars() {
    const std::optional<LevelGroupRequirement> group =
        GlobalVariables::RequirementForUnlockedLevels(StoredUnlockedCount());
    if (!group) {
        return;
    }
    cr::Log::Info(kTag, std::to_string(static_cast<int>(GlobalVariables::iNextLevelToUnlock)) + " level to unlock " +
                            std::to_string(group->firstLevel));
    // Having exactly the required number is enough.
    if (Store().GetInt(GlobalVariables::sTotalStarsGained) >= group->requiredStars) {
        OpenGroup(group->firstLevel); // the stars stay
    }                                 // else the panel stays up
}

void LevelSelectionHandler::OnUnlockUsingCoins() {
    const std::optional<LevelGroupRequirement> group =
        GlobalVariables::RequirementForUnlockedLevels(StoredUnlockedCount());
    if (!group) {
        return;
    }
    cr::Log::Info(kTag, "level to unlock aaa:  " + std::to_string(group->firstLevel));
    // Read before the group is opened; the price is taken from this figure. With 500 coins and a
    // price of 300, 200 are stored.
    const std::int32_t coins = Store().GetInt(GlobalVariables::sTotalCoinsAvaliable);
    if (coins < group->requiredCoins) {
        closeUnlockUsingStarsPopUp(); // nothing opened, nothing spent
        return;
    }
    OpenGroup(group->firstLevel);
    Store().SetInt(GlobalVariables::sTotalCoinsAvaliable, coins - group->requiredCoins);
    // Reads the store again, so it must follow the write above for the label to show the reduced
    // balance.
    SetCoinAndStarData();
}

// Only the first level of the group opens: going from 5 to 6 leaves 7 to 10 closed. The count is
// stored first, and iNextLevelToUnlock is set equal to it, so SetLockForImages finds nothing
// pending.
void LevelSelectionHandler::OpenGroup(std::int32_t firstLevel) {
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, firstLevel);
    closeUnlockUsingStarsPopUp();
    GlobalVariables::iNextLevelToUnlock = firstLevel;
    SetUnlockedLevelCount(firstLevel);
}

// Shared by cancelling, by too few coins and by a successful unlock, so it must not assume that
// anything was opened.
void LevelSelectionHandler::closeUnlockUsingStarsPopUp() {
    cr::Log::Info(kTag, "close unlock stars ");
    SetActive(AllLevels_obj.Get(), true);
    // Undoes the deactivation in ShowUnlockPopUp. From here on visibility is a matter of each
    // panel's canvas, which ShowPanel switches.
    for (ButtonAnims* panel : {_LevelPageUI.Get(), _LevelDetailsPopUp.Get(), _UnlockUsingStarsPopUp.Get()}) {
        if (panel) {
            SetActive(&panel->gameObject(), true);
        }
    }
    mPopUpState = e_POPUP_STATE::None;
    ShowPanel(_UnlockUsingStarsPopUp.Get(), false);
    // The level page comes up after 0.5 s and takes presses after 1.0 s, once ChangeState has run.
    Invoke([this] { CallAnimAfterDelay(); }, kStepSeconds);
}

// Shows the stored totals as they are; only SetUnlockedLevelCount adds the stars up again.
void LevelSelectionHandler::SetCoinAndStarData() {
    SetText(_CoinsText, std::to_string(Store().GetInt(GlobalVariables::sTotalCoinsAvaliable)));
    SetText(_StarsCount, std::to_string(Store().GetInt(GlobalVariables::sTotalStarsGained)));
}
