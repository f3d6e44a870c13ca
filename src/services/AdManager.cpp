/*
 * Keeps one advert manager alive across scenes and runs rewarded adverts through a replaceable
 * cr::AdvertService. A service starts once it is present and its manager is the registered one,
 * whichever comes first, and starting it also requests the first advert. ShowRewarded then shows a
 * loaded advert and asks for the next.
 */
#include "services/AdManager.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"

#include <utility>

namespace {

constexpr const char* kTag = "ads";
constexpr const char* kSimulatorDevice = "SIMULATOR";

} // namespace

AdManager* AdManager::Instance() {
    if (AdManager* live = _instance.Get()) {
        return live;
    }
    if (!cr::World::HasCurrent()) {
        return nullptr;
    }
    // Finds a manager that has not registered itself yet. Objects already being destroyed are
    // skipped, so a discarded duplicate is not picked up; callers must handle null.
    for (cr::GameObject* object : cr::World::Current().FindAll("AdManager")) {
        if (AdManager* found = object->GetComponent<AdManager>(); found && !object->IsBeingDestroyed()) {
            _instance = found->SelfRefAs<AdManager>();
            return found;
        }
    }
    return nullptr;
}

void AdManager::Awake() {
    if (AdManager* live = _instance.Get(); live && live != this) {
        // The first manager wins; a later scene's copy goes.
        gameObject().world().Destroy(gameObject());
        return;
    }
    _instance = SelfRefAs<AdManager>();
    cr::DontDestroyOnLoad(gameObject());
    const cr::Settings& settings = cr::Settings::Current();
    // The settings must be read before StartService, whose load request uses rewardedUnitId.
    rewardedUnitId = settings.GetString("adverts.rewarded_unit", "rewarded");
    PackageName = settings.GetString("adverts.package_name", "");
    StartService();
}

void AdManager::OnDestroy() {
    // A duplicate destroyed in Awake also passes through here and must not clear the surviving
    // manager's registration.
    if (_instance.Get() == this) {
        _instance = {};
    }
}

void AdManager::UseService(std::unique_ptr<cr::AdvertService> service) {
    service_ = std::move(service);
    // Before registration the service is only stored, and Awake starts it later.
    if (_instance.Get() == this) {
        StartService();
    }
}

void AdManager::StartService() {
    if (service_) {
        service_->Initialize();
        RequestRewarded();
    }
}

void AdManager::ShowRewarded() {
    AdManager* manager = Instance();
    cr::AdvertService* service = manager ? manager->Service() : nullptr;
    if (!service || !service->IsReady(manager->rewardedUnitId)) {
        cr::Log::Info(kTag, "rewarded advert asked for: none loaded, nothing is shown");
        cr::Trace::Emit("advert", {{"kind", "rewarded"}, {"shown", false}});
        return;
    }
    cr::Trace::Emit("advert", {{"kind", "rewarded"}, {"shown", true}});
    // The callback holds a Ref, not the raw pointer, so a result that arrives after the manager is
    // gone is traced and then dropped.
    cr::Ref<AdManager> self = manager->SelfRefAs<AdManager>();
    service->Show(manager->rewardedUnitId, [self](cr::ShowResult result) {
        cr::Trace::Emit("advert", {{"kind", "rewarded"}, {"result", cr::ShowResultName(result)}});
        if (AdManager* live = self.Get(); live && result == cr::ShowResult::Finished) {
            live->OnRewardedEarned();
        }
    });
    manager->RequestRewarded();
}

void AdManager::RequestRewarded() {
    if (service_) {
        service_->Load(rewardedUnitId, BuildRequest());
    }
}

void AdManager::OnRewardedEarned() {
}

void AdManager::Callnextscene() {
    cr::SceneManager::LoadScene(1);
    if (cr::GameObject* panel = Loadingpopup.Get()) {
        panel->SetActive(false);
    }
}

cr::AdvertRequest AdManager::BuildRequest() const {
    cr::AdvertRequest request;
    // Outside test mode the device list stays empty; in it, the simulator entry is present even
    // when no device is configured.
    if (_testMode) {
        request.testDevices.emplace_back(kSimulatorDevice);
        const std::string device = cr::Settings::Current().GetString("adverts.test_device", "");
        if (!device.empty()) {
            request.testDevices.push_back(device);
        }
    }
    return request;
}
