/*
 * Puts process-wide values back by plain assignment and reset calls, the engine's first and then
 * the game's. Nothing here discovers fields by itself: a new static that outlives a session needs
 * its own line, with the same value as its initialiser, or the next session in the process
 * inherits what the last one left.
 */
#include "content/ProcessState.h"

#include "cameras/SmoothFollowCs.h"
#include "content/driver/BuiltInDriver.h"
#include "frontend/LevelSelectionHandler.h"
#include "frontend/LoadingPage.h"
#include "frontend/MenuPageHandler.h"
#include "platform/core/AppControl.h"
#include "platform/audio/AudioListener.h"
#include "platform/core/Random.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/Screen.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/OverlayText.h"
#include "play/GamePlayManager.h"
#include "play/TrainBreakScript.h"
#include "play/TrainMovementScript.h"
#include "services/AdManager.h"
#include "services/ClickEventManager.h"
#include "services/StaticVariables.h"
#include "state/GameEnums.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

namespace cr {
namespace {

// The engine's own: clocks, chance, scenes, devices, the window and the quit request.
void ResetEngine() {
    Time::Reset();
    // A fixed seed makes each session draw from the same starting point, whatever the previous one
    // consumed.
    Random::Seed(Random::kDefaultSeed);
    SceneRegistry::Clear();
    Input::Reset();
    KeyBindings::ResetToDefaults();
    Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    // An empty handler replaces the installed one, so no click is routed into a session that has
    // ended.
    ClickRouter::SetHandler({});
    OverlayText::SetCollecting(false);
    AudioListener::SetVolume(1.0f);
    AppControl::Reset();
    AppControl::SetWindowed(false);
}

// The game's: the state fields and every static a screen, the driving rules or the driver keep.
void ResetGame() {
    GlobalVariables::ResetStateFields();
    // Handlers are cleared one screen at a time, so a further screen that installs a handler has
    // to be added to this list.
    for (eCURRENT_SCENE screen : {eCURRENT_SCENE::Menu, eCURRENT_SCENE::TrainSelection, eCURRENT_SCENE::LevelSelection,
                                  eCURRENT_SCENE::GamePlay}) {
        ClickEventManager::ClearScreenHandler(screen);
    }

    GamePlayManager::mi_XPPoint = 0;
    GamePlayManager::IsInstructionAvlaiable = false;
    GamePlayManager::InPlayArea = false;
    GamePlayManager::goingSlow = false;
    GamePlayManager::goingSpeed = false;
    GamePlayManager::crowdSnd = false;
    TrainMovementScript::InfreezeState = false;
    TrainBreakScript::waitForbreak = false;
    // Starts at 1, not 0; like the camera angle of 20 below, it must not be folded into a blanket
    // zeroing.
    LevelEnabler::TrainDirection = 1;
    LevelEnabler::ReverseDone = false;
    LevelEnabler::SharedDone = false;
    SmoothFollowCs::angle = 20;

    LevelSelectionHandler::FromComplete = false;
    LevelSelectionHandler::PlayingTheme.clear();
    MenuPageHandler::IntrainUnlockShare = false;
    LoadingPage::factShowingtime = 0;

    StaticVariables::soundOff = false;
    StaticVariables::tilting = false;
    AdManager::Ratelvlnum = 0;
    AdManager::Ratetext.clear();
    AdManager::Adsinpagesnum.clear();
    AdManager::Ratepopup = {};

    // The switch is a static of the class, not part of a driver object, so destroying the driver
    // leaves it as it was; without this line it would still be on after an autopilot session.
    BuiltInDriver::SetEnabled(false);
}

} // namespace

void ProcessState::Reset() {
    ResetEngine();
    ResetGame();
}

} // namespace cr
