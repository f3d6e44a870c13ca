/*
 * Hooks up the object's button once, in Start, so a button added later is not picked up.
 */
#include "services/ShowRewardedAdButton.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "services/AdManager.h"

void ShowRewardedAdButton::Start() {
    cr::Button* button = gameObject().GetComponent<cr::Button>();
    if (!button) {
        cr::Log::Warning("ads", "\"" + gameObject().name() + "\" has no button to show rewarded adverts from");
        return;
    }
    // Captures a Ref rather than `this`, so a click after the component is destroyed finds nothing
    // and does nothing.
    button->onClick.AddListener([self = SelfRefAs<ShowRewardedAdButton>()] {
        if (ShowRewardedAdButton* live = self.Get()) {
            live->OnClick();
        }
    });
}

void ShowRewardedAdButton::OnClick() {
    AdManager::ShowRewarded();
}
