/*
 * Takes a request from the game, records it, acts on it and later brings the answer back to the
 * callback that came with it. Some requests are settled here; the others go to the platform host,
 * which answers by posting a message by name to the bridge's object. There is one record, not a
 * queue: a new request replaces the callback, data and scene of the one before, even if that is
 * still unanswered. An answer is delivered only while the scene that asked is still the active
 * one.
 */
#include "services/ExternalInterfaceHandler.h"

#include "platform/core/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Settings.h"
#include "platform/core/Trace.h"
#include "platform/core/World.h"
#include "play/GamePlayManager.h"
#include "services/PersistentService.h"
#include "services/PlatformHost.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"

#include <utility>

namespace {

constexpr const char* kTag = "bridge";
constexpr const char* kAchievementIdsSetting = "services.achievement_ids";

std::uint32_t ActiveSceneId() {
    return cr::World::Current().scenes().activeScene().id();
}

} // namespace

ExternalInterfaceHandler& ExternalInterfaceHandler::Instance() {
    return PersistentService(mInstance, kObjectName);
}

void ExternalInterfaceHandler::Awake() {
    // The identifiers come from the settings, comma-separated, in the order of the achievements.
    const std::string ids = cr::Settings::Current().GetString(kAchievementIdsSetting, "");
    std::size_t slot = 0;
    std::size_t start = 0;
    // An empty entry keeps its slot, so the achievements after it do not shift: "a1, ,c3" fills
    // the first three slots with "a1", an empty string and "c3". Entries beyond the last slot are
    // ignored.
    while (slot < kAchievementSlots && start <= ids.size()) {
        // With no comma left, find returns npos, which min turns into the end of the list; start
        // then becomes size + 1 and ends the loop.
        const std::size_t comma = std::min(ids.find(',', start), ids.size());
        std::string id = ids.substr(start, comma - start);
        const std::size_t first = id.find_first_not_of(' ');
        const std::size_t last = id.find_last_not_of(' ');
        // The check for a blank entry must come first, because substr throws when it is given npos
        // as its start.
        _AchievementIDs[slot++] = first == std::string::npos ? std::string() : id.substr(first, last - first + 1);
        start = comma + 1;
    }
}

void ExternalInterfaceHandler::OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                                      const ExternalInterfaceCallBack& onCallBack,
                                                      eACHIEVEMENTS_STATE _achievementId, eADS_STATE mAdsState) {
    cr::Trace::Emit("bridge", {{"request", EnumName(_touchState)},
                               {"data", _dataToPass},
                               {"achievement", EnumName(_achievementId)},
                               {"ads", EnumName(mAdsState)}});
    ExternalInterfaceHandler& bridge = Instance();
    // Recording comes before acting because Act passes the stored data to the host, and the answer
    // is built from the same record.
    bridge.Record(_touchState, _dataToPass, onCallBack);
    cr::Log::Info(kTag, "tstate " + std::string(EnumName(_touchState)));
    bridge.Act(_touchState, _achievementId, mAdsState);
}

void ExternalInterfaceHandler::Record(eBUTTON_CALL_STATE request, const std::string& data,
                                      const ExternalInterfaceCallBack& callback) {
    OnInterfaceCallback = callback;
    _status = data;
    mButtonState = request;
    // Cleared first so that a request without a callback does not keep the scene of an earlier
    // one.
    mCallbackScene.reset();
    if (callback) {
        mCallbackScene = ActiveSceneId();
    }
}

void ExternalInterfaceHandler::Act(eBUTTON_CALL_STATE request, eACHIEVEMENTS_STATE achievement, eADS_STATE ads) {
    switch (request) {
    case eBUTTON_CALL_STATE::None:
        cr::Log::Info(kTag, "Test call");
        break;
    case eBUTTON_CALL_STATE::SignOut:
        cr::Log::Info(kTag, "Sign out");
        break;
    case eBUTTON_CALL_STATE::SubmitAchievement:
        submitAchievementCall(achievement);
        break;
    case eBUTTON_CALL_STATE::ShowFullScreenAds:
        if (ads == eADS_STATE::None) {
            cr::Log::Info(kTag, "No Ads");
        }
        break;
    case eBUTTON_CALL_STATE::Exit:
        ExitRule();
        break;
    default:
        // Only requests without a case of their own reach the host's Serve.
        PlatformHost::Current().Serve(request, _status);
        break;
    }
}

void ExternalInterfaceHandler::ExitRule() {
    const eMENU_STATE menu = GlobalVariables::mMenuState.Get();
    cr::Log::Info(kTag, "a : " + std::string(EnumName(menu)));
    // The order of the checks decides the result: a running level gets its exit panel closed,
    // level selection ignores the request, and anything else quits. A set play flag does not count
    // while level selection is showing.
    if (GamePlayManager::InPlayArea && menu != eMENU_STATE::LevelSelection) {
        if (GamePlayManager* gameplay = GamePlayManager::Instance.Get()) {
            gameplay->CloseExit();
            return;
        }
        // The flag outlived its level (no gameplay screen is up): there is no panel to close,
        // so the request counts as one from outside play.
        cr::Log::Warning(kTag, "exit over play asked with no level running; the flag is cleared");
        // The menu is known not to be level selection here, so control falls through to the quit
        // request below.
        GamePlayManager::InPlayArea = false;
    }
    if (menu == eMENU_STATE::LevelSelection) {
        cr::Log::Info(kTag, "ab : LevelSelection");
        return;
    }
    cr::AppControl::RequestQuit();
}

std::string ExternalInterfaceHandler::AchievementId(eACHIEVEMENTS_STATE _state) const {
    const auto value = static_cast<std::int32_t>(_state);
    // Achievement values count from 1 and slots from 0, so value 1 reads slot 0. Values outside
    // the slots give an empty identifier.
    if (value < 1 || value > static_cast<std::int32_t>(kAchievementSlots)) {
        return {};
    }
    return _AchievementIDs[static_cast<std::size_t>(value - 1)];
}

void ExternalInterfaceHandler::submitAchievementCall(eACHIEVEMENTS_STATE _state) {
    const std::string id = AchievementId(_state);
    // Empty means either a value out of range or a slot with no identifier configured; neither is
    // passed to the host.
    if (id.empty()) {
        return;
    }
    cr::Log::Info(kTag, "Submit achievemetn call " + id);
    cr::Log::Info(kTag, "Submit achievemetn call ");
    PlatformHost::Current().UnlockAchievement(id);
}

void ExternalInterfaceHandler::OnReturn() {
    const std::string request(EnumName(mButtonState));
    if (!OnInterfaceCallback) {
        cr::Trace::Emit("bridge-answer", {{"request", request}, {"status", _status}, {"delivered", false}});
        return;
    }
    // The callback may belong to objects of the scene that asked, so it must not run once another
    // scene is active. Dropping it also clears the record, and a further answer then finds no
    // callback.
    if (mCallbackScene && *mCallbackScene != ActiveSceneId()) {
        cr::Log::Info(kTag, "answer to " + request + " dropped: the screen that asked has gone");
        cr::Trace::Emit("bridge-answer", {{"request", request}, {"status", _status}, {"delivered", false}});
        OnInterfaceCallback = nullptr;
        mCallbackScene.reset();
        return;
    }
    cr::Trace::Emit("bridge-answer", {{"request", request}, {"status", _status}, {"delivered", true}});
    // A copy: the callback may send a new request, which replaces the stored one.
    const ExternalInterfaceCallBack callback = OnInterfaceCallback;
    callback(mButtonState, _status);
}

void ExternalInterfaceHandler::PostFromHost(std::string method) {
    Instance().InvokeUnscaled(
        [method = std::move(method)] {
            // The object is looked up by name when the message is delivered, not when it is
            // posted; if it cannot be found, the message is dropped.
            if (cr::GameObject* object = cr::World::Current().Find(kObjectName)) {
                object->SendMessage(method);
            }
        },
        0);
}

bool ExternalInterfaceHandler::OnMessage(std::string_view name, const std::string& /*arg*/) {
    if (name == "OnReturn") {
        OnReturn();
        return true;
    }
    if (name == "OnAuthenticationSuccess") {
        OnAuthenticationSuccess();
        return true;
    }
    // False reports that the name is not one of the messages handled here.
    return false;
}
