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
    if (cr::Preferences::Installed() && cr::Preferences::Store().HasKey(kStoredLevelToUnlock)) {
        GlobalVariables::iNextLevelToUnlock = cr::Preferences::Store().GetInt(kStoredLevelToUnlock);
    }
    Instance = SelfRefAs<MenuPageHandler>();
    GlobalVariables::mMenuState = eMENU_STATE::InititalAniamtion;
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::Menu;
    const cr::Ref<MenuPageHandler> self = SelfRefAs<MenuPageHandler>();
    ClickEventManager::SetScreenHandler(eCURRENT_SCENE::Menu, [self](const std::string& name) {
        if (MenuPageHandler* menu = self.Get()) {
            menu->OnButtonClick(name);
        }
    });
    ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE::ShowPopUpAds, "", nullptr,
                                                     eACHIEVEMENTS_STATE::None, eADS_STATE::Menu);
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
    return (screen && screen->isOpen()) || cr::Time::frameCount() - settingsScreenSeenUp_ <= 1;
}

void MenuPageHandler::OnDestroy() {
    if (Instance.Get() == this) {
        Instance = {};
        ClickEventManager::ClearScreenHandler(eCURRENT_SCENE::Menu);
    }
}

void MenuPageHandler::setToMenuPage() {
    if (ButtonAnims* page = _MenuPage.Get()) {
        page->CallAllAnims();
    }
    Invoke(
        [this] {
            _state = eMENU_STATE::Menu;
            Invoke([this] { ChangeState(); }, kChangeStateSeconds);
        },
        kMenuPageInSeconds);
}

void MenuPageHandler::ChangeState() {
    GlobalVariables::mMenuState = _state;
}

// ---------------------------------------------------------------- presses

void MenuPageHandler::OnButtonClick(const std::string& _btnName) {
    cr::Log::Info(kTag, std::string(EnumName(GlobalVariables::mMenuState.Get())) + " : " + _btnName);
    // The settings screen over the page works its own controls and the back key.
    if (SettingsScreenUp()) {
        return;
    }
    switch (GlobalVariables::mMenuState.Get()) {
    case eMENU_STATE::Menu:
        OnMenuClick(_btnName);
        break;
    case eMENU_STATE::Settings:
        OnSettingsClick(_btnName);
        break;
    case eMENU_STATE::ExitPopUp:
        OnExitPopUpClick(_btnName);
        break;
    default:
        break; // the opening flight or a transition: nothing answers
    }
}

void MenuPageHandler::OnMenuClick(const std::string& name) {
    if (name == "Play") {
        Click();
        LeaveForTrainSelection();
    } else if (name == "Settings") {
        Click();
        OpenSettingsPage();
    } else if (name == "MoreGames") {
        Click();
        SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
    } else if (name == "SignIn") {
        Click();
        const cr::Ref<MenuPageHandler> self = SelfRefAs<MenuPageHandler>();
        ExternalInterfaceHandler::OnExternalCallFromGame(
            eBUTTON_CALL_STATE::SignIn, "",
            [self](eBUTTON_CALL_STATE state, const std::string& status) {
                if (MenuPageHandler* menu = self.Get()) {
                    menu->CallBackFromInterfaceHandler(state, status);
                }
            },
            eACHIEVEMENTS_STATE::None, eADS_STATE::None);
    } else if (name == "Leaderboard") {
        Click();
        SendBridgeRequest(eBUTTON_CALL_STATE::ShowLeaderboard);
    } else if (name == "Achievement") {
        Click();
        SendBridgeRequest(eBUTTON_CALL_STATE::ShowAchievement);
    } else if (name == "SystemBackButton") {
        Click();
        OpenExitPopUp();
    } else if (name == "share_btn") {
        Click();
    } else if (name == "savegame") {
        cr::Log::Info(kTag, "savegame ...");
        Click();
        cr::Log::Info(kTag, "Click savegame");
    }
}

void MenuPageHandler::OnSettingsClick(const std::string& name) {
    if (name == "Menu" || name == "SystemBackButton") {
        Click();
        CloseSettingsPage();
    } else if (name == "Credits") {
        Click();
        ToggleCredits();
    } else if (name == "MoreGames") {
        Click();
        SendBridgeRequest(eBUTTON_CALL_STATE::MoreGames);
    } else if (name == "Sounds") {
        Click();
        if (SoundController* sound = SoundController::Instance.Get()) {
            sound->ChangeSoundState();
        }
        onSoundButtonCheck();
    } else if (name == "GameSettings") {
        if (SettingsPanelHandler* screen = _SettingsScreen.Get()) {
            screen->Open(); // clicks as it opens
        }
    }
}

void MenuPageHandler::OnExitPopUpClick(const std::string& name) {
    if (name == "PlayOn" || name == "SystemBackButton") {
        Click();
        CloseExitPopUp();
    } else if (name == "Exit") {
        Click();
        cr::Log::Info(kTag, "the player leaves the game");
        // The bridge's exit rule quits from here: the menu is in its exit question, neither over
        // a running level nor in level selection.
        SendBridgeRequest(eBUTTON_CALL_STATE::Exit);
        GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    }
}

// ---------------------------------------------------------------- transitions

void MenuPageHandler::LeaveForTrainSelection() {
    GlobalVariables::mCurrentScene = eCURRENT_SCENE::GamePlay;
    if (MenuPageCamera* camera = _cameraScr.Get()) {
        camera->FadeToLoading();
    }
    Invoke(
        [] {
            GlobalVariables::sSceneToBeLoaded = "TrainSelection";
            cr::SceneManager::LoadScene("LoadingScene");
        },
        kLeaveSeconds);
}

void MenuPageHandler::OpenSettingsPage() {
    isCreditsVisible = false;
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

void MenuPageHandler::ToggleCredits() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    Invoke(
        [this] {
            isCreditsVisible = !isCreditsVisible;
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
    Invoke([this] { SetSettingsBGShown(!isCreditsVisible); }, 0.75);
}

void MenuPageHandler::OpenExitPopUp() {
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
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
    Invoke([this] { ShowPage(_ExitPopUp, false); }, 0.25);
    _state = eMENU_STATE::Menu;
    Invoke([this] { ChangeState(); }, 0.5);
}

// ---------------------------------------------------------------- pictures and helpers

void MenuPageHandler::onSoundButtonCheck() {
    cr::Image* button = _SoundBtn.Get();
    if (!button || _SoundSpr.size() < 2) {
        return;
    }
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
    ExternalInterfaceHandler::OnExternalCallFromGame(request, "", nullptr, eACHIEVEMENTS_STATE::None, eADS_STATE::None);
}
