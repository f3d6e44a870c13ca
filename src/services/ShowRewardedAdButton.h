#pragma once
#include "platform/core/Component.h"

// Turns the button on its object into a rewarded-advert button: from Start, every click asks the
// advertising controller for a rewarded advert (AdManager::ShowRewarded). An object without a
// button is left as it is (logged).
class ShowRewardedAdButton : public cr::Component {
public:
    void Start() override;
    void OnClick();
};
