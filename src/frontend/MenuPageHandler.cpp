/*
 * Runs the menu's pages as a timed state machine. A press enters at OnButtonClick, which looks up
 * the action for the current mMenuState and the button name; a page transition then sets the busy
 * state, starts animations and arms one-shot timers. Page changes end in ChangeState, which
 * publishes the `_state` chosen on the way, while ToggleCredits writes mMenuState itself. No row
 * matches the busy state, so a press during it cannot overwrite `_state` before it is applied.
 */
#include "frontend/MenuPageHandler.h"

#include "frontend/MenuPageCamera.h"
#include "platform/core/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "services/ButtonAnims.h"
#include "services/ClickEventManager.h"
#include "services/ExternalInterfaceHandler.h"
#include "services/SettingsPanelHandler.h"
#include "services/SoundController.h"
#include "state/GlobalVariables.h"

namespace {
constexpr const char* kTag = "MenuPageHandler";
constexpr const char* kStoredLevelToUnlock = "TotalLevelsToUnlock";
} // namespace

void MenuPageHandler::Awake() {
    Instance = SelfRefAs<MenuPageHandler>();
}

void MenuPageHandler::Start() {
    isCreditsVisible = false;
    // Without a stored value, iNextLevelToUnlock keeps what it already holds in memory.
    if (cr::Preferences::Installed() && cr::Preferences::Store().HasKey(kStoredLevelToUnlock)) {
        GlobalVariables::iNextLevelToUnlock = cr::Preferences::Store().GetInt(kStoredLevelToUnlock);
    }
    Instance = SelfRefAs<MenuPageHandler>();
    GlobalVariables::mMenuState = eMENU_STATE::InititalAniamtion;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    // The handler holds a Ref instead of `this`, because the router may still have it when this
    // menu is gone; Get then gives null and the press is dropped.
    const cr::Ref<MenuPageHandler> self = SelfRefAs<MenuPageHandler>();
    ClickEventManager::SetScreenHandler(eCURRENT_SCENE::Menu, [self](const std::string& name) {
        if (MenuPageHandler* menu = self.Get()) {
            menu->OnButtonClick(name);
        }
    });
    ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::ShowPopUpAds, "", nullptr,
                                                     eACHIEVEMENTS_STATE::None, eADS_STATE::Menu);
    // setToMenuPage only plays the page's animations, so the canvas has to be on before the flight
    // ends.
    ShowPage(_MenuPage, true);
    onSoundButtonCheck();
}

void MenuPageHandler::Update() {
    if (const SettingsPanelHandler* screen = _SettingsScreen.Get(); screen && screen->isOpen()) {
        settingsScreenSeenUp_ = cr::Time::frameCount();
    }
}

bool MenuPageHandler::SettingsScreenUp() const {
    const SettingsPanelHandler* screen = _SettingsScreen.Get();
    // If the screen was last seen open in frame 100, it still counts as up in frame 101 (101 - 100
    // = 1) but not in 102. The field's initial -2 keeps a screen never seen open from counting,
    // even in frame 0, where the difference is 2.
    return (screen && screen->isOpen()) || cr::Time::frameCount() - settingsScreenSeenUp_ <= 1;
}

void MenuPageHandler::OnDestroy() {
    // When a newer menu has already taken over Instance, this one must leave that reference and
    // the newer screen handler alone.
    if (Instance.Get() == this) {
        Instance = {};
        ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::Menu);
    }
}

void MenuPageHandler::setToMenuPage() {
    if (ButtonAnims* page = _MenuPage.Get()) {
        page->CallAllAnims();
    }
    // The two timers are nested, so presses are first answered 1.25 + 0.5 = 1.75 s after this
    // call; until then mMenuState keeps its opening value.
    Invoke(
        [this] {
            _state = eMENU_STATE::Menu;
            Invoke([this] { ChangeState(); }, kChangeStateSeconds);
        },
        kMenuPageInSeconds);
}

void MenuPageHandler::ChangeState() {
    // Reads `_state` when the timer fires, not when it was armed, so a transition may arm this
    // first and choose the state in a later callback, as long as that one runs earlier.
    GlobalVariables::mMenuState = _state;
}

// ---------------------------------------------------------------- presses

void MenuPageHandler::OnButtonClick(const std::string& _btnName) {
    // Logged before any filtering, so ignored presses appear in the log too.
    cr::Log::Info(kTag, std::string(EnumName(GlobalVariables::mMenuState.Get())) + " : " + _btnName);
    // The settings screen over the page works its own controls and the back key.
    if (SettingsScreenUp()) {
        return;
    }
    ButtonRows().Dispatch(*this, GlobalVariables::mMenuState.Get(), _btnName);
}

const MenuPageHandler::Buttons& MenuPageHandler::ButtonRows() {
    using S = eMENU_STATE;
    constexpr ButtonClick kBefore = ButtonClick::Before;
    // Built once, on the first call, and kept for the rest of the run. The rows therefore capture
    // no menu and receive it as an argument, which lets the same table serve the menu of a later
    // scene.
    static const Buttons table(
        &Click,
        {
            {S::Menu, "Play", kBefore, &MenuPageHandler::LeaveForTrainSelection},
            {S::Menu, "Settings", kBefore, &MenuPageHandler::OpenSettingsPage},
            {S::Menu, "MoreGames", kBefore, [](MenuPageHandler&) { SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames); }},
            {S::Menu, "SignIn", kBefore, &MenuPageHandler::SignIn},
            {S::Menu, "Leaderboard", kBefore,
             [](MenuPageHandler&) { SendBridgeRequest(eBUTTON_CALL_STATE::ShowLeaderboard); }},
            {S::Menu, "Achievement", kBefore,
             [](MenuPageHandler&) { SendBridgeRequest(eBUTTON_CALL_STATE::ShowAchievement); }},
            {S::Menu, "SystemBackButton", kBefore, &MenuPageHandler::OpenExitPopUp},
            {S::Menu, "share_btn", kBefore, nullptr},
            {S::Menu, "savegame", kBefore,
             [](MenuPageHandler&) {
                 cr::Log::Info(kTag, "savegame ...");
                 cr::Log::Info(kTag, "Click savegame");
             }},

            {S::Settings, "Menu", kBefore, &MenuPageHandler::CloseSettingsPage},
            {S::Settings, "SystemBackButton", kBefore, &MenuPageHandler::CloseSettingsPage},
            {S::Settings, "Credits", kBefore, &MenuPageHandler::ToggleCredits},
            {S::Settings, "MoreGames", kBefore,
             [](MenuPageHandler&) { SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames); }},
            {S::Settings, "Sounds", kBefore, &MenuPageHandler::ToggleSound},
            // The settings screen clicks as it opens.
            {S::Settings, "GameSettings", ButtonClick::None,
             [](MenuPageHandler& menu) {
                 // mMenuState stays Settings. SettingsScreenUp holds back presses while the screen
                 // is open, so the page answers again after it closes without any ChangeState.
                 if (SettingsPanelHandler* screen = menu._SettingsScreen.Get()) {
                     screen->Open();
                 }
             }},

            {S::ExitPopUp, "PlayOn", kBefore, &MenuPageHandler::CloseExitPopUp},
            {S::ExitPopUp, "SystemBackButton", kBefore, &MenuPageHandler::CloseExitPopUp},
            {S::ExitPopUp, "Exit", kBefore, &MenuPageHandler::LeaveTheGame},
        });
    return table;
}

void MenuPageHandler::SignIn() {
    const cr::Ref<MenuPageHandler> self = SelfRefAs<MenuPageHandler>();
    ExternalInterfaceHandler::OnExternalCallFromGame(
        eBUTTON_CALL_STATE::SignIn, "",
        [self](eBUTTON_CALL_STATE state, const std::string& status) {
            if (MenuPageHandler* menu = self.Get()) {
                menu->CallBackFromInterfaceHandler(state, status);
            }
        },
        eACHIEVEMENTS_STATE::None, eADS_STATE::None);
}

// The picture is read back from the stored setting, so it is refreshed after the controller has
// changed the sound state.
void MenuPageHandler::ToggleSound() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->ChangeSoundState();
    }
    onSoundButtonCheck();
}

void MenuPageHandler::LeaveTheGame() {
    cr::Log::Info(kTag, "the player leaves the game");
    // The bridge's exit rule quits from here: the menu is in its exit question, neither over a
    // running level nor in level selection.
    SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
    // Must follow the request, because the exit rule looks at the menu state and would otherwise
    // find level selection. From here on, further presses match no row.
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
}

// ---------------------------------------------------------------- transitions

void MenuPageHandler::LeaveForTrainSelection() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    if (MenuPageCamera* camera = _cameraScr.Get()) {
        camera->FadeToLoading();
    }
    Invoke(
        [] {
            // Stored before the switch, since the loading screen takes its target from this
            // variable.
            GlobalVariables::sSceneToBeLoaded = "TrainSelection";
            cr::SceneManager::LoadScene("LoadingScene");
        },
        kLeaveSeconds);
}

// Timeline: at 0 s the menu goes busy and the background is enabled; at 0.25 s the menu page plays
// its exit; at 0.5 s the canvases swap and the settings page plays its entry; at 1.0 s Settings
// takes presses. The background fade waits 0.3 s and runs 0.5 s, so it is complete at 0.8 s.
void MenuPageHandler::OpenSettingsPage() {
    isCreditsVisible = false;
    // ToggleCredits can leave the image disabled, and a fade alone would not bring it back.
    SetSettingsBGShown(true);
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    FadeSettingsBG(kSettingsBGOpacity, 0.3f);
    Invoke(
        [this] {
            GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
            if (ButtonAnims* page = _MenuPage.Get()) {
                page->ReverseAll();
            }
        },
        0.25);
    Invoke(
        [this] {
            ShowPage(_SettingsPage, true);
            ShowPage(_MenuPage, false);
            _state = eMENU_STATE::Settings;
            if (ButtonAnims* page = _SettingsPage.Get()) {
                page->CallAllAnims();
            }
        },
        0.5);
    Invoke([this] { ChangeState(); }, 1.0);
}

// Follows the same 0.25, 0.5 and 1.0 s steps as OpenSettingsPage, in the other direction. Clearing
// isCreditsVisible at once also matters for a ToggleCredits timer still pending: it reads the flag
// when it fires and so leaves the background enabled.
void MenuPageHandler::CloseSettingsPage() {
    isCreditsVisible = false;
    if (cr::GameObject* credits = _Credits.Get()) {
        credits->SetActive(false);
    }
    SetSettingsBGShown(true);
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    Invoke(
        [this] {
            GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
            FadeSettingsBG(0, 0);
            if (ButtonAnims* page = _SettingsPage.Get()) {
                page->ReverseAll();
            }
        },
        0.25);
    Invoke(
        [this] {
            ShowPage(_MenuPage, true);
            ShowPage(_SettingsPage, false);
            _state = eMENU_STATE::Menu;
            if (ButtonAnims* page = _MenuPage.Get()) {
                page->CallAllAnims();
            }
        },
        0.5);
    Invoke([this] { ChangeState(); }, 1.0);
}

// Showing the credits fades the background from 0.25 s to 0.75 s, and the image is switched off
// just as the fade ends. Hiding them starts the fade at 0.25 + 0.2 = 0.45 s with the image still
// off; it is switched on at 0.75 s, partway through, and the fade ends at 0.95 s.
void MenuPageHandler::ToggleCredits() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    Invoke(
        [this] {
            isCreditsVisible = !isCreditsVisible;
            // Presses are taken again from here, before the background has finished changing.
            GlobalVariables::mMenuState = eMENU_STATE::Settings;
            if (isCreditsVisible) {
                FadeSettingsBG(0, 0);
            } else {
                FadeSettingsBG(kSettingsBGOpacity, 0.2f);
            }
            if (cr::GameObject* credits = _Credits.Get()) {
                credits->SetActive(isCreditsVisible);
            }
        },
        0.25);
    // The flag is read when the timer fires, so if the credits are toggled again in between, the
    // latest choice decides.
    Invoke([this] { SetSettingsBGShown(!isCreditsVisible); }, 0.75);
}

void MenuPageHandler::OpenExitPopUp() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    // The menu page's canvas stays on beneath the question, which is why closing it needs no page
    // swap.
    ShowPage(_ExitPopUp, true);
    if (ButtonAnims* popUp = _ExitPopUp.Get()) {
        popUp->CallAllAnims();
    }
    _state = eMENU_STATE::ExitPopUp;
    Invoke([this] { ChangeState(); }, 0.5);
}

void MenuPageHandler::CloseExitPopUp() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    if (ButtonAnims* popUp = _ExitPopUp.Get()) {
        popUp->ReverseAll();
    }
    // The canvas stays on for 0.25 s so that the exit animation can be seen.
    Invoke([this] { ShowPage(_ExitPopUp, false); }, 0.25);
    _state = eMENU_STATE::Menu;
    Invoke([this] { ChangeState(); }, 0.5);
}

// ---------------------------------------------------------------- pictures and helpers

void MenuPageHandler::onSoundButtonCheck() {
    cr::Image* button = _SoundBtn.Get();
    // Both pictures are required, because the muted one is read at index 1.
    if (!button || _SoundSpr.size() < 2) {
        return;
    }
    // Only a stored 1 means muted; any other value, or no installed store, shows the picture for
    // sound on.
    const bool muted =
        cr::Preferences::Installed() && cr::Preferences::Store().GetInt(GlobalVariables::sSoundsString) == 1;
    button->SetSprite(_SoundSpr[muted ? 1 : 0]);
}

void MenuPageHandler::CallBackFromInterfaceHandler(eBUTTON_CALL_STATE _state, const std::string& _status) {
    (void)_state;
    (void)_status;
}

void MenuPageHandler::changeTexturese() {
    cr::Log::Info(kTag, "coming from gc----");
    if (cr::Image* button = _GPGSSignInBtn.Get(); button && !_GPGSSpr.empty()) {
        button->SetSprite(_GPGSSpr.front());
    }
}

void MenuPageHandler::FadeSettingsBG(float opacity, float delay) {
    if (cr::Image* background = _SettingsBG.Get()) {
        // Ends a fade still running or waiting out its delay, so that two fades with different
        // targets do not compete for the opacity. This happens when the credits are toggled again
        // quickly.
        cr::Tween::Stop(background->gameObject());
        cr::Tween::FadeTo(background->gameObject(), opacity, {.time = kSettingsBGFadeSeconds, .delay = delay});
    }
}

void MenuPageHandler::SetSettingsBGShown(bool shown) {
    if (cr::Image* background = _SettingsBG.Get()) {
        background->SetEnabled(shown); // its fades run on while it is off
    }
}

void MenuPageHandler::ShowPage(const cr::Ref<ButtonAnims>& page, bool shown) {
    const ButtonAnims* animator = page.Get();
    cr::Canvas* canvas = animator ? animator->gameObject().GetComponent<cr::Canvas>() : nullptr;
    // A page already in the wanted state returns here, so the trace holds real changes only.
    if (!canvas || canvas->enabled() == shown) {
        return;
    }
    canvas->SetEnabled(shown);
    cr::Trace::Emit("panel", {{"name", canvas->gameObject().name()}, {"shown", shown}});
}

void MenuPageHandler::Click() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->OnButtonClick();
    }
}

void MenuPageHandler::SendBridgeRequest(eBUTTON_CALL_STATE request) {
    // No callback is passed, so an answer to these requests goes nowhere; SignIn makes its own
    // call because it supplies one.
    ExternalInterfaceHandler::OnExternalCallFromGame(request, "", nullptr, eACHIEVEMENTS_STATE::None, eADS_STATE::None);
}
