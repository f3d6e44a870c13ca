#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "services/ButtonTable.h"
#include "state/GameEnums.h"

#include <cstdint>
#include <string>
#include <vector>

class ButtonAnims;
class MenuPageCamera;
class SettingsPanelHandler;
namespace cr {
class Canvas;
class GameObject;
class Image;
} // namespace cr

// The main menu ("MenuScene"): its state machine in GlobalVariables::mMenuState and its presses,
// which arrive by name (the click router while mCurrentScene is Menu, or a control bound to
// OnButtonClick directly). Presses are decided by the state first and the exact name second; a
// pair not listed does nothing, so nothing answers while the opening flight runs
// (InititalAniamtion) or a transition does (the busy state LevelSelection), not even the click.
//
//   Menu      "Play"            leave for "TrainSelection" through the loading scene: the menu
//                               stops taking presses at once (mCurrentScene = GamePlay), the camera
//                               fades out, and 0.5 s later the scene change is asked for
//             "Settings"        the settings page, in Settings after 1.0 s
//             "MoreGames", "SignIn", "Leaderboard", "Achievement"   the host platform's services
//             "SystemBackButton" the exit question (ExitPopUp after 0.5 s)
//             "share_btn", "savegame"   the click only
//   Settings  "Menu", "SystemBackButton"   back to the menu page, in Menu after 1.0 s
//             "Credits"         shows or hides the credits (busy for 0.25 s)
//             "MoreGames"       the host's other games
//             "Sounds"          mutes or unmutes (stored under "CheckForSounds") and shows it
//             "GameSettings"    the settings screen (volumes, window, keys) over the page; while
//                               it is open it takes the presses and the back key itself
//   ExitPopUp "PlayOn", "SystemBackButton"   back to the menu page, in Menu after 0.5 s
//             "Exit"            quits the game
//
// Every action starts with the ordinary click sound. All delays are one-shot timers of this
// component on the game clock; `_state` is what the next ChangeState applies.
class MenuPageHandler : public cr::Component {
public:
    static constexpr double kMenuPageInSeconds = 1.25; // from setToMenuPage to `_state` = Menu
    static constexpr double kChangeStateSeconds = 0.5; // from then to ChangeState
    static constexpr double kLeaveSeconds = 0.5;       // from "Play" to the scene change
    static constexpr float kSettingsBGOpacity = 0.5f;  // the settings background's opacity when shown
    static constexpr float kSettingsBGFadeSeconds = 0.5f;

    // The menu of the current scene; set when the component is created and again at scene start.
    static inline cr::Ref<MenuPageHandler> Instance;
    // The menu should offer sharing to unlock trains when it opens (cleared by the gameplay screen).
    static inline bool IntrainUnlockShare = false;

    eMENU_STATE _state = eMENU_STATE::LevelSelection;
    bool isCreditsVisible = false;

    // ---- Scene references ----
    cr::Ref<MenuPageCamera> _cameraScr;
    cr::Ref<ButtonAnims> _MenuPage;     // on the menu page's canvas
    cr::Ref<ButtonAnims> _SettingsPage; // on the settings page's canvas
    cr::Ref<ButtonAnims> _ExitPopUp;    // on the exit question's canvas
    cr::Ref<cr::Image> _SettingsBG;     // the settings page's background, dimming the scene
    cr::Ref<cr::GameObject> _Credits;   // the credits card, shown while isCreditsVisible
    cr::Ref<cr::Image> _SoundBtn;
    std::vector<cr::SpriteRef> _SoundSpr; // [0] sound on, [1] muted
    cr::Ref<cr::Image> _GPGSSignInBtn;
    std::vector<cr::SpriteRef> _GPGSSpr;
    cr::Ref<SettingsPanelHandler> _SettingsScreen; // the game's settings screen

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void OnButtonClick(const std::string& _btnName);
    // The end of the camera's opening flight: the menu page comes in.
    void setToMenuPage();
    // The answer to the sign-in request; nothing to do.
    void CallBackFromInterfaceHandler(eBUTTON_CALL_STATE _state, const std::string& _status);
    void changeTexturese();
    void ChangeSignInButtonBasedOnAuthentication() {}
    void CheckSingInTexture() {}
    // Shows the stored mute setting on the sound button.
    void onSoundButtonCheck();

private:
    // Whether the settings screen is up, or was at the start of this frame or the last: the back
    // key that closes it must not also close the page under it, whichever hears it first.
    bool SettingsScreenUp() const;
    void ChangeState();
    using Buttons = ButtonTable<eMENU_STATE, MenuPageHandler>;
    // The menu's button table (state, name, click, action); the opening flight and the
    // transitions (every other state) answer nothing.
    static const Buttons& ButtonRows();
    void SignIn();
    void ToggleSound();
    // "Exit" on the exit question: asks the host to quit the game.
    void LeaveTheGame();
    void OpenSettingsPage();
    void CloseSettingsPage();
    void ToggleCredits();
    void OpenExitPopUp();
    void CloseExitPopUp();
    void LeaveForTrainSelection();
    // The settings background shown or not, fading to `opacity` over 0.5 s after `delay`.
    void FadeSettingsBG(float opacity, float delay);
    void SetSettingsBGShown(bool shown);
    static void ShowPage(const cr::Ref<ButtonAnims>& page, bool shown);
    static void Click();
    static void SendBridgeRequest(eBUTTON_CALL_STATE request);

    std::int64_t settingsScreenSeenUp_ = -2; // the last frame the settings screen was seen up
};
