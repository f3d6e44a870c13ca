/*
 * Turns presses on two on-screen buttons into brake flags, throttle slider positions and the
 * travel direction. OnPointerDown takes the brake or the direction path by isReverse, and
 * OnPointerUp serves both. They meet in the manager's mb_IsBreak, in LevelEnabler::TrainDirection
 * and in the static waitForbreak, which hands the release of the brake from OnPointerUp to the
 * delayed pickup.
 */
#include "play/TrainBreakScript.h"

#include "play/GameTimerHandler.h"

#include "platform/core/Log.h"
#include "platform/core/Trace.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "services/SoundController.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "world/LevelEnabler.h"

#include <string>

namespace {

void SetThrottleSlider(GamePlayManager& manager, float value) {
    if (cr::Slider* slider = manager._gAccelSlider.Get()) {
        slider->SetValue(value);
    }
}

void PlayBreakSound() {
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->PlayBreakSound();
    }
}

} // namespace

void TrainBreakScript::Start() {
    waitForbreak = false;
    // Runs for both buttons, so either one's Start puts the shared direction back to forward; only
    // the direction button has a picture to match.
    LevelEnabler::TrainDirection = 1;
    if (isReverse) {
        ShowPicture(1);
    }
}

void TrainBreakScript::ShowPicture(std::size_t index) {
    if (cr::Image* image = gameObject().GetComponent<cr::Image>()) {
        if (ReverseButtons[index]) {
            image->SetSprite(ReverseButtons[index]);
        }
    }
}

void TrainBreakScript::OnPointerDown(const cr::PointerEvent& /*event*/) {
    const eGAME_STATE state = GlobalVariables::mGameState;
    cr::Log::Info("controls", std::string(EnumName(state)) + " : " + (isReverse ? "True" : "False"));
    if (state != eGAME_STATE::GamePlay || !GamePlayManager::Instance) {
        return;
    }
    if (isReverse) {
        PressForwardReverse();
    } else {
        PressBrake();
    }
}

void TrainBreakScript::PressBrake() {
    GamePlayManager& manager = *GamePlayManager::Instance;
    // On level 3 the flag is dropped before it is tested, so a press there takes the ordinary path
    // below.
    if (GlobalVariables::iCurrentLevel == 3) {
        GamePlayManager::IsInstructionAvlaiable = false;
    }
    if (GamePlayManager::IsInstructionAvlaiable) {
        // Only the brake prompt lets the brake through, and pressing it ends the tutorial.
        if (GlobalVariables::mInsState == e_INSTRUCTION_STATE::Break) {
            manager.ChangeInstructionState(e_INSTRUCTION_STATE::NoInstruction);
            // Under the prompt the throttle demand becomes 0, while an ordinary press sets it to
            // -1.
            manager.f_DiffInSpeed = 0;
            ApplyBrake();
        }
        return;
    }
    manager.f_DiffInSpeed = -1;
    ApplyBrake();
}

void TrainBreakScript::ApplyBrake() {
    GamePlayManager& manager = *GamePlayManager::Instance;
    SetThrottleSlider(manager, 0);
    manager.mb_IsBreak = true;
    PlayBreakSound();
}

void TrainBreakScript::PressForwardReverse() {
    GamePlayManager& manager = *GamePlayManager::Instance;
    // The button acts only once the level timer counts (GameTimerHandler's own flag).
    const GameTimerHandler* timer = GameTimerHandler::Instance.Get();
    if (!timer || !timer->isStartUpdate) {
        cr::Log::Info("controls", "reverse dont work");
        return;
    }
    LevelEnabler::ReverseDone = false;
    LevelEnabler::TrainDirection = -LevelEnabler::TrainDirection;
    if (LevelEnabler::TrainDirection == -1) {
        SetThrottleSlider(manager, 3);
        manager.mb_IsBreak = true;
        PlayBreakSound();
        ShowPicture(0);
        if (reverseIndication) {
            reverseIndication->SetActive(true);
        }
    } else {
        if (reverseIndication) {
            reverseIndication->SetActive(false);
        }
        // Keeps OnPointerUp from clearing mb_IsBreak: without it, a tap of 0.1 s would end the 0.5
        // s application early.
        waitForbreak = true;
        manager.mb_IsBreak = true;
        SetThrottleSlider(manager, 0.1f);
        ShowPicture(1);
        Invoke([this] { pickup(); }, kForwardBrakeSeconds);
    }
    cr::Log::Info("controls", "train direction : " + std::to_string(LevelEnabler::TrainDirection));
}

void TrainBreakScript::pickup() {
    cr::Log::Info("controls", "train direction a ");
    // The manager is looked up again because half a second has passed since the press; the static
    // latch below is cleared even if it is gone.
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->mb_IsBreak = false;
        SetThrottleSlider(*manager, 3);
    }
    waitForbreak = false;
}

void TrainBreakScript::OnPointerUp(const cr::PointerEvent& /*event*/) {
    if (!waitForbreak) {
        if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
            manager->mb_IsBreak = false;
        }
    }
    // The sound ends with the finger, even while the brake of a forward selection still runs.
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->StopBreakSound();
    }
}
