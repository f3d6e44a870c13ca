/*
 * Turns press and release into starting and stopping the horn sound, and into a held flag that
 * Update reads each frame.
 */
#include "world/HornCheckScript.h"

#include "play/GamePlayManager.h"
#include "services/SoundController.h"

void HornCheckScript::OnPointerDown(const cr::PointerEvent& /*event*/) {
    isHornClick = true;
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->StartHorn();
    }
}

void HornCheckScript::OnPointerUp(const cr::PointerEvent& /*event*/) {
    isHornClick = false;
    // The flag is already cleared, so the reports stop even without a sound controller.
    if (SoundController* sound = SoundController::Instance.Get()) {
        sound->StopHorn();
    }
}

void HornCheckScript::Update() {
    if (!isHornClick) {
        return;
    }
    if (GamePlayManager* manager = GamePlayManager::Instance.Get()) {
        manager->OnHornClick();
    }
}
