// The gameplay manager's offer panels: rating the game, sharing it, and sharing to unlock
// trains. Nothing in a level opens them by itself; the scene's controls do. Each opens over the
// level-complete panel and returns to it.
#include "play/GamePlayManager.h"
#include "play/GamePlayManagerShared.h"

#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "services/StoreLink.h"
#include "state/GlobalVariables.h"

#include <string>

namespace {

using namespace gameplay;

// Saved-progress keys of the rating offer: 1 once the player has rated, or declined for good.
constexpr const char* kDoneWithRating = "DoneWithRating";
constexpr const char* kCancelledRating = "CanclRatingForCurrentGame";

std::int32_t StoredInt(const char* key) {
    return cr::Preferences::Installed() ? cr::Preferences::Store().GetInt(key) : 0;
}

void StoreInt(const char* key, std::int32_t value) {
    if (cr::Preferences::Installed()) {
        cr::Preferences::Store().SetInt(key, value);
    } else {
        cr::Log::Warning(kTag, std::string("no preference store: \"") + key + "\" is not saved");
    }
}

} // namespace

void GamePlayManager::OnShowRatePopUp() {
    if (StoredInt(kDoneWithRating) == 1 || StoredInt(kCancelledRating) == 1) {
        return;
    }
    ShowLayer(_RatePopUp, true);
    ShowLayer(_LevelComplete, false);
    PlayPanelAnims(_RatePopUp, true);
    GlobalVariables::mGameState = eGAME_STATE::Rate;
}

void GamePlayManager::OnRateClick() {
    StoreInt(kDoneWithRating, 1);
    StoreLink::OpenAppPage();
    CloseRatePopUp();
}

void GamePlayManager::OnCancelRateClick() {
    StoreInt(kCancelledRating, 1);
    CloseRatePopUp();
}

void GamePlayManager::OnLaterClick() {
    CloseRatePopUp();
}

void GamePlayManager::CloseRatePopUp() {
    cr::Log::Info(kTag, "CloseRatePopUp");
    ShowLayer(_LevelComplete, true);
    ShowLayer(_RatePopUp, false);
    PlayPanelAnims(_RatePopUp, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
}

void GamePlayManager::OnSharePopUp() {
    ShowLayer(_SharePopUp, true);
    ShowLayer(_LevelComplete, false);
    PlayPanelAnims(_SharePopUp, true);
    GlobalVariables::mGameState = eGAME_STATE::Share;
}

void GamePlayManager::OnShareButtonInPopUpClick() {
    SendBridgeRequest(eBUTTON_CALL_STATE::ShareIt);
    OnShareCancelClick();
}

void GamePlayManager::OnShareCancelClick() {
    ShowLayer(_LevelComplete, true);
    ShowLayer(_SharePopUp, false);
    PlayPanelAnims(_SharePopUp, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
}

void GamePlayManager::OnShareTrainPopUp() {
    ShowLayer(_ShareTrainPopUp, true);
    ShowLayer(_LevelComplete, false);
    PlayPanelAnims(_ShareTrainPopUp, true);
    GlobalVariables::mGameState = eGAME_STATE::ShareTrain;
}

// Both leave by the share-train panel's own way out: leaving by the share panel's would keep
// the share-train panel on screen over the level-complete panel, with no press left to close it.
void GamePlayManager::Shareandunlocktrains() {
    SendBridgeRequest(eBUTTON_CALL_STATE::shareunlocktrains);
    OnSharetrainsCancelClick();
}

void GamePlayManager::OnShareTrainShareClick() {
    SendBridgeRequest(eBUTTON_CALL_STATE::ShareIt);
    OnSharetrainsCancelClick();
}

void GamePlayManager::OnSharetrainsCancelClick() {
    ShowLayer(_LevelComplete, true);
    ShowLayer(_ShareTrainPopUp, false);
    PlayPanelAnims(_ShareTrainPopUp, false);
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
}
