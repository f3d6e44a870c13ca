/*
 * Runs the XP offer from opening the panel to paying the reward. A video is requested at Start,
 * Openvideo freezes time, and GiveReward either shows the loaded video or closes the offer. The
 * outcome returns later through a callback to HandleShowResult, which closes the panel and so
 * restarts time. The static `mee` marks the one handler that may act.
 */
#include "services/WatchVideoXpHandler.h"

#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Time.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "play/GamePlayManager.h"
#include "services/AdManager.h"

namespace {

constexpr const char* kTag = "ads";

} // namespace

void WatchVideoXpHandler::Awake() {
    if (WatchVideoXpHandler* live = mee.Get(); live && live != this) {
        // The first handler wins; a later level's copy goes (its panel is its child and goes too).
        gameObject().world().Destroy(gameObject());
        return;
    }
    mee = SelfRefAs<WatchVideoXpHandler>();
    cr::DontDestroyOnLoad(gameObject());
}

void WatchVideoXpHandler::Start() {
    // A copy that lost in Awake is not `mee`, so it neither hides a panel nor requests a video.
    if (mee.Get() != this) {
        return;
    }
    if (cr::GameObject* panel = MyPop.Get()) {
        panel->SetActive(false);
    }
    LoadNext();
}

void WatchVideoXpHandler::OnDestroy() {
    // The check keeps a destroyed duplicate from clearing the reference to the live handler.
    if (mee.Get() == this) {
        mee = {};
    }
}

cr::AdvertService* WatchVideoXpHandler::Service() {
    AdManager* manager = AdManager::Instance();
    return manager ? manager->Service() : nullptr;
}

void WatchVideoXpHandler::LoadNext() {
    if (cr::AdvertService* service = Service()) {
        // No null check is needed: Service() returned non-null, which it does only through an
        // existing manager.
        AdManager* manager = AdManager::Instance();
        service->Load(kPlacement, manager->BuildRequest());
    }
}

void WatchVideoXpHandler::Openvideo() {
    if (cr::GameObject* panel = MyPop.Get()) {
        panel->SetActive(true);
        cr::Time::SetTimeScale(0);
    }
}

void WatchVideoXpHandler::Closevideo() {
    // Time is restored before the panel is looked up, so the level resumes even when the panel is
    // gone.
    cr::Time::SetTimeScale(1);
    if (cr::GameObject* panel = MyPop.Get()) {
        panel->SetActive(false);
    }
}

void WatchVideoXpHandler::GiveReward() {
    cr::AdvertService* service = Service();
    if (!service || !service->IsReady(kPlacement)) {
        cr::Log::Info(kTag, "XP video asked for: none ready, the offer closes");
        cr::Trace::Emit("advert", {{"kind", "xp"}, {"shown", false}});
        Closevideo();
        return;
    }
    cr::Trace::Emit("advert", {{"kind", "xp"}, {"shown", true}});
    // The callback holds a Ref, not `this`, because the result may arrive after the handler is
    // destroyed; the trace is still written then.
    service->Show(kPlacement, [self = SelfRefAs<WatchVideoXpHandler>()](cr::ShowResult result) {
        cr::Trace::Emit("advert", {{"kind", "xp"}, {"result", cr::ShowResultName(result)}});
        if (WatchVideoXpHandler* live = self.Get()) {
            live->HandleShowResult(result);
        }
    });
    LoadNext();
}

void WatchVideoXpHandler::HandleShowResult(cr::ShowResult result) {
    switch (result) {
    case cr::ShowResult::Finished:
        // The reward tops the level's XP up to 100; a player already past it keeps theirs.
        if (GamePlayManager::mi_XPPoint < kRewardXP) {
            GamePlayManager::mi_XPPoint = kRewardXP;
        }
        if (GamePlayManager* level = GamePlayManager::Instance.Get()) {
            level->calculateStarsCountInUpdate();
        }
        Closevideo();
        break;
    case cr::ShowResult::Skipped:
    case cr::ShowResult::Failed:
        Closevideo();
        break;
    }
}

bool WatchVideoXpHandler::isOpen() const {
    const cr::GameObject* panel = MyPop.Get();
    return panel && panel->activeSelf();
}

bool WatchVideoXpHandler::OnPress(const std::string& name) {
    if (!isOpen()) {
        return false;
    }
    if (name == "SystemBackButton") {
        Closevideo();
    }
    // Every press is taken while the panel is up, including names that do nothing here.
    return true;
}
