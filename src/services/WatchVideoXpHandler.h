#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/host/AdvertService.h"

#include <string>

// The XP offer inside a level: a panel (`MyPop`) that offers 100 XP for watching a rewarded
// video, played through the advertising service's placement "rewardedVideo". Its operations are
// bound to the panel's controls. While the panel is up the level stands still (time scale 0) and
// the back key closes it.
//
// A video watched to the end raises the level's XP to 100 (an XP already above 100 stays) and
// refreshes the stars; a skipped or failed one, or none ready, closes the panel without reward.
// Each request and result is traced as `advert` with `kind` "xp" (`shown`, then `result`).
//
// The handler and its panel live for the whole run: the first one wins and a later level's copy
// removes itself with its panel, so one panel serves every level.
class WatchVideoXpHandler : public cr::Component {
public:
    static constexpr const char* kPlacement = "rewardedVideo";
    static constexpr std::int32_t kRewardXP = 100;

    // The live handler.
    static inline cr::Ref<WatchVideoXpHandler> mee;

    // The XP offer panel (set by the builder).
    cr::Ref<cr::GameObject> MyPop;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Openvideo();
    void Closevideo();
    void GiveReward();
    void HandleShowResult(cr::ShowResult result);

    // Whether the offer panel is up.
    bool isOpen() const;
    // A press while the panel is up: the back key closes it; true when the press was taken.
    bool OnPress(const std::string& name);

private:
    static cr::AdvertService* Service();
    void LoadNext();
};
