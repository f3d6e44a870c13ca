#pragma once
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/host/AdvertService.h"

#include <cstdint>
#include <memory>
#include <string>

// The game's one advertising controller: it lives for the whole run (the first manager created
// wins; a later scene's copy destroys itself), loads rewarded adverts from its advertising
// service and shows them on request. Exactly one rewarded advert is loading or loaded once the
// service is in place, replaced after every show. Its advertising service also plays the XP
// offer's video (WatchVideoXpHandler), by the placement "rewardedVideo".
//
// It also carries the values the promotion list fills in: the rating panel's level and object.
// Until the list arrives the rating level stays 0, which no level matches.
//
// Every show and its result is traced as `advert`: `kind` "rewarded" with `shown` (whether an
// advert was ready) on a request, then with `result` ("finished", "skipped", "failed").
class AdManager : public cr::Component {
public:
    // Level number at which the rating panel is offered; 0 until the promotion list arrives.
    static inline std::int32_t Ratelvlnum = 0;
    // Text of the rating panel; filled from the promotion list, empty until then.
    static inline std::string Ratetext;
    // The advert switch as the promotion list gives it; empty until then.
    static inline std::string Adsinpagesnum;
    // The rating panel's object; none until one is set.
    static inline cr::Ref<cr::GameObject> Ratepopup;

    // The live manager.
    static inline cr::Ref<AdManager> _instance;
    // The live manager; when none is set, the first "AdManager" object's manager among the loaded
    // objects, which is then kept. Never creates one; null when there is none.
    static AdManager* Instance();

    // Test devices are added to every advert request (on by default; the scene may clear it).
    bool _testMode = true;
    // The advertising service's rewarded unit ("adverts.rewarded_unit").
    std::string rewardedUnitId;
    // The application's package identifier ("adverts.package_name"), for the store link.
    std::string PackageName;
    // The loading panel Callnextscene hides.
    cr::Ref<cr::GameObject> Loadingpopup;

    void Awake() override;
    void OnDestroy() override;

    // Puts `service` in place (replacing any earlier one); once this is the live manager (at
    // once, or when it wakes) the service is initialised and the first rewarded advert requested.
    void UseService(std::unique_ptr<cr::AdvertService> service);
    // The advertising service; null until one is in place.
    cr::AdvertService* Service() { return service_.get(); }

    // Shows the loaded rewarded advert and at once requests the next one; with none loaded (or no
    // manager) it does nothing but record the request. There is no result for the caller: the
    // screens grant their rewards on their own timers.
    static void ShowRewarded();
    // Drops the advert object and starts loading a new one for the rewarded unit.
    void RequestRewarded();
    // The reward of a rewarded advert watched to the end: nothing, the screens grant their own.
    void OnRewardedEarned();
    // Goes on to the scene with build index 1 and hides the loading panel.
    void Callnextscene();

    // The request every advert load carries: with test mode, the simulator and the device of
    // "adverts.test_device" (when set) as test devices.
    cr::AdvertRequest BuildRequest() const;

private:
    void StartService();

    std::unique_ptr<cr::AdvertService> service_;
};
