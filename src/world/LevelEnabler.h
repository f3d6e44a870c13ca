#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "services/ButtonTable.h"
#include "state/GameEnums.h"

#include <cstdint>
#include <string>
#include <vector>

namespace cr {
class Button;
class GameObject;
} // namespace cr
class ButtonAnims;
class GamePlayManager;

// The level set-up of a gameplay scene, on its "LevelEnabler" object. A gameplay scene holds the
// roots of several levels ("Level" followed by the number); when this component is created (its
// Awake, which a scene being built holds back until the scene is active, so the roots listed
// during the build are all seen) it switches off every root of `levels_all` and on again the one
// named after the level being played. It also holds the few process-wide values the driving
// code shares, and resets them for the new level.
class LevelEnabler : public cr::Component {
public:
    // The root objects of every level of the scene, in level order.
    std::vector<cr::Ref<cr::GameObject>> levels_all;
    // Interface panels and the in-play layer, found by name when the component starts.
    cr::Ref<ButtonAnims> _LevelComplete; // "LevelComplete"
    cr::Ref<ButtonAnims> _LevelFailed;   // "LevelFailed"
    cr::Ref<cr::GameObject> _GamePlayUI; // "GamePlayUICanvas" (its transform)
    cr::Ref<ButtonAnims> _Pause;         // "PausePopUp"
    cr::Ref<ButtonAnims> _ExitPopUp;     // "ExitCanvas"
    cr::Ref<ButtonAnims> _RatePopUp;     // "RateCanvas"
    cr::Ref<ButtonAnims> _SharePopUp;    // "ShareCanvas"
    // The scene's manager objects, set by the scene's builder; null where the scene has none.
    cr::Ref<cr::GameObject> Ui_manager;
    cr::Ref<cr::GameObject> Click_manager;
    cr::Ref<cr::GameObject> Sound_manager;
    cr::Ref<cr::GameObject> Camera_manager; // the main camera, carrying its rigs
    bool IsTestLevel = false;               // designer's note; not read
    std::int32_t LevelNum = 0;              // designer's note; not read
    // "Level" followed by the level being played, set when the component is created.
    std::string LevelName;

    // The set-up of the running gameplay scene; null outside one.
    static inline cr::Ref<LevelEnabler> mee;
    // +1 while the train is set to run forward, −1 in reverse. Reset to 1 for each level.
    static inline std::int32_t TrainDirection = 1;
    // The reversed train has come to a stand since reverse was last selected: from then on it
    // backs up at no more than speed figure 5. Reset to false for each level.
    static inline bool ReverseDone = false;
    // Reset to false for each level; not read.
    static inline bool SharedDone = false;

    // The level's creation: resets the shared values, names the level and switches the roots.
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // The throttle's press: releases the train for driving.
    void AccelClick();
    // Marks the gameplay screen current and looks up the interface objects by name; a missing
    // one (or one without its panel animator) is logged as a scene error and stays null.
    void SetDataObjects();

    // ---- The level set-up's own button dispatcher ----
    // Serves the gameplay screen's controls that the scene binds here directly (the click router
    // feeds the gameplay manager's dispatcher instead): runs the row of ButtonRows() for
    // GlobalVariables::mGameState and the exact, case-sensitive control name `_str` on the
    // scene's gameplay manager; a name not listed for the state does nothing.
    void OnButtonClick(const std::string& _str);
    // The gameplay manager's table with these differences: no head-light row, the back control
    // always opens the exit panel during play and always plays on from the exit panel, "Retry"
    // on the level-failed panel returns to train selection, and closing the
    // share-to-unlock-trains panel with "Cancelshare" records the offer as taken on levels 1
    // and 12.
    static const ButtonTable<eGAME_STATE, GamePlayManager>& ButtonRows();
    // Asks the host to share the game, as the share panel's share control does.
    void AutoShare();
    // Makes a press of `button` reach the dispatcher of the running level set-up as `name`.
    static void BindButton(cr::Button& button, const std::string& name);
};
