#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Sprite.h"
#include "services/ButtonTable.h"
#include "state/GameEnums.h"
#include "state/TracedState.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cr {
class GameObject;
class Image;
class Material;
class Text;
} // namespace cr
class ButtonAnims;
class LevelSelectionCamera;

// The level selection screen ("LevelSelection"): a strip of level buttons in 3D that the player
// scrolls and taps, the details panel of the chosen level with "Play", and the opening of the
// level groups that start at 6, 11, … 46 by earned stars (kept) or coins (spent).
//
// Presses reach OnButtonClick by name (the click router, the tap handler, the auto-open step);
// it decides by mPopUpState first, and ignores everything while a transition runs (None). Every
// change of mPopUpState is traced as `state` with var "mPopUpState". The scene builder sets the
// scene references before the component wakes.
class LevelSelectionHandler : public cr::Component {
public:
    // The controller of the current scene; set when the scene starts.
    static inline cr::Ref<LevelSelectionHandler> Instance;
    // The player arrives at level selection from a completed level (set by gameplay).
    static inline bool FromComplete = false;
    // The gameplay scene of the level last started; "Retry" reloads it. Empty until a level was
    // started from here, and then "Retry" reloads the active scene.
    static inline std::string PlayingTheme;

    // Seconds of the panel steps: a panel's animation, and the wait before the next step.
    static constexpr double kStepSeconds = 0.5;

    // ---- Panel state ----
    TracedState<e_POPUP_STATE> mPopUpState{"mPopUpState", e_POPUP_STATE::None};
    e_POPUP_STATE _state = e_POPUP_STATE::None; // what the next ChangeState applies

    // ---- Scene references (set by the scene builder) ----
    // The level buttons; entry i is level i + 1, named "Level" and its number. Each has a
    // collider, a mesh renderer for its face, a LevelDetailsInLevelSelection and, as its first
    // three children, its star pictures (renderers off at first).
    std::vector<cr::Ref<cr::GameObject>> _LevelsButton;
    // The faces of [0] an open level, [1] a closed level.
    std::array<std::shared_ptr<cr::Material>, 2> _sprites;
    // The gameplay scene of a level, asked when the level is started (its file is read and
    // checked then); "" when that level cannot be played: its file is missing or broken.
    std::function<std::string(std::int32_t)> mSceneOfLevel;
    // The details panel's picture of each level (entry i for level i + 1).
    std::vector<cr::SpriteRef> _ThemeTextures;
    cr::Ref<ButtonAnims> _LevelPageUI;       // the page overlay: the counters, "Back", "MoreGames"
    cr::Ref<ButtonAnims> _LevelDetailsPopUp; // the details panel: "Play", "Close"
    cr::Ref<cr::Text> _LevelNo, _StopsText, _TimerText, _XP1, _XP2, _XP3;
    cr::Ref<cr::Image> _ThemeSelected;
    cr::Ref<cr::Text> _StarsCount, _CoinsText;
    cr::Ref<cr::GameObject> _AnimationObj; // the marker at the selected level
    cr::Ref<LevelSelectionCamera> _cameraScr;

    // Group unlocking: the lock marker over each closed group ("Unlock6" … "Unlock46").
    cr::Ref<cr::GameObject> _UnlockLevel6, _UnlockLevel11, _UnlockLevel16, _UnlockLevel21, _UnlockLevel26,
        _UnlockLevel31, _UnlockLevel36, _UnlockLevel41, _UnlockLevel46;
    bool isShowUnlockUsingStarsPopUp = false;     // the group panel opens when the page comes up
    cr::Ref<ButtonAnims> _UnlockUsingStarsPopUp;  // "UnlockUsingStars", "UnlockUsingCoins", "Cancel_star"
    cr::Ref<cr::Text> _StarReqText, _CoinReqText; // "Req : X\nAva : Y"
    cr::Ref<cr::GameObject> AllLevels_obj;        // the strip, hidden while the group panel is up

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The screen's button entry point (see the class comment).
    void OnButtonClick(const std::string& _str);
    // Shows `totalUnlocked` levels as open with their stars, hides the open groups' markers,
    // places the marker and stores the recomputed star total.
    void SetUnlockedLevelCount(std::int32_t totalUnlocked);
    // Brings the page (or a pending group panel) up; the state follows 0.5 s later.
    void CallAnimAfterDelay();
    void ChangeState();
    // Answer of the platform bridge; nothing to do.
    void CallBackFromInterfaceHandler(eBUTTON_CALL_STATE _state, const std::string& _status);

    // ---- Group unlocking ----
    void SetLockForImages();
    void UnlockVisibility(std::int32_t totalUnlocked);
    void ShowUnlockPopUp();
    void OnUnlockUsingStars();
    void OnUnlockUsingCoins();
    void closeUnlockUsingStarsPopUp();
    void SetCoinAndStarData();

    // Minutes and seconds, at least two digits each: 95 → "01:35".
    static std::string MinutesAndSeconds(std::int32_t seconds);

private:
    void AutoOpen();
    using Buttons = ButtonTable<e_POPUP_STATE, LevelSelectionHandler>;
    // The screen's button table (state, name, click, action); a level's button answers by the
    // part "Level" of its name. None (a transition) answers nothing.
    static const Buttons& ButtonRows();
    void LeaveForTrainSelection();
    void OnLevelClick(const std::string& _str);
    void PlaceMarker();
    void OpenDetails();
    void CloseDetails();
    void StartLevel();
    // Busy, the screen fading out, and `leave` 0.5 s later.
    void FadeOutThen(std::function<void()> leave);
    void LeaveTo(const std::string& scene);
    // Stores `firstLevel` as the open count, closes the group panel and shows the group open.
    void OpenGroup(std::int32_t firstLevel);
    void TapOnStrip();
    void KeyOnStrip();
    std::array<cr::GameObject*, 9> UnlockMarkers() const;
    cr::GameObject* ButtonOf(std::int32_t level) const;
    static void ShowPanel(ButtonAnims* panel, bool shown);
    static void Click();
    static void LevelClick();
};
