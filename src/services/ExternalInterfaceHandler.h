#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "state/GameEnums.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The one way from the screens to the host platform's game services (sign-in, leaderboard,
// achievements, sharing, rating, more games, leaving the game). A screen sends a request code
// with a text and, when it wants an answer, a callback; the bridge records the latest request,
// logs it ("tstate " + the code's name), does the few things it owns itself (the exit rule,
// submitting an achievement, the test, sign-out and full-screen-advert lines) and leaves the
// rest to the host (PlatformHost). The host answers by sending the message "OnReturn" (and
// after a sign-in "OnAuthenticationSuccess") to the object named "ExternalInterfaceHandler",
// always on the main thread.
//
// Every request is traced as `bridge` (request, data, achievement, ads) and every answer as
// `bridge-answer` (request, status, delivered).
//
// The component lives on its own persistent object, made on first use; no scene owns it.
class ExternalInterfaceHandler : public cr::Component {
public:
    // A host's answer: the answered request's code and its text. Bound to one screen's method.
    using ExternalInterfaceCallBack = std::function<void(eBUTTON_CALL_STATE _btnState, const std::string& _status)>;

    static constexpr const char* kObjectName = "ExternalInterfaceHandler";
    static constexpr std::size_t kAchievementSlots = 30;

    // The bridge, made on a new persistent object "ExternalInterfaceHandler" when there is none
    // alive (the first call, or after its object was destroyed).
    static ExternalInterfaceHandler& Instance();

    // Records and acts on one request (see the class comment). The entry point of every screen.
    static void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                       const ExternalInterfaceCallBack& onCallBack, eACHIEVEMENTS_STATE _achievementId,
                                       eADS_STATE mAdsState);

    // The host has finished the latest request: its callback (if any) gets the latest code and
    // text. The callback stays, so a second answer reaches it again, except that an answer for a
    // screen whose scene has gone since the request is dropped with one log line (and the
    // callback forgotten): it would reach a destroyed screen.
    void OnReturn();
    // The host's report of a successful sign-in: nothing to do on this side.
    void OnAuthenticationSuccess() {}

    // Submits achievement `_state` (Achievement1 … Achievement30) under its identifier; any
    // other value, or an empty identifier, submits nothing.
    void submitAchievementCall(eACHIEVEMENTS_STATE _state);

    // The identifier of `_state`, empty for None, values above 30 and unset slots.
    std::string AchievementId(eACHIEVEMENTS_STATE _state) const;

    // Called by the host (main thread): sends `method` ("OnReturn" or "OnAuthenticationSuccess")
    // to the bridge's object by name at the next frame, as a platform's answer arrives.
    static void PostFromHost(std::string method);

    bool OnMessage(std::string_view name, const std::string& arg) override;
    void Awake() override;

    // The latest request, as recorded.
    eBUTTON_CALL_STATE mButtonState = eBUTTON_CALL_STATE::None;
    std::string _status;
    ExternalInterfaceCallBack OnInterfaceCallback;
    std::array<std::string, kAchievementSlots> _AchievementIDs;

private:
    static inline cr::Ref<ExternalInterfaceHandler> mInstance;

    void Record(eBUTTON_CALL_STATE request, const std::string& data, const ExternalInterfaceCallBack& callback);
    void Act(eBUTTON_CALL_STATE request, eACHIEVEMENTS_STATE achievement, eADS_STATE ads);
    // Leaving the game: over a running level it closes the exit panel, from level selection it
    // only logs, elsewhere the game quits.
    void ExitRule();

    // The scene that was active when the latest callback was stored: the screen's scene.
    std::optional<std::uint32_t> mCallbackScene;
};

// The answer type as the screens name it.
using ExternalInterfaceCallBack = ExternalInterfaceHandler::ExternalInterfaceCallBack;
