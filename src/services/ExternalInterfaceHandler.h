#pragma once
#include "platform/core/Trace.h"
#include "state/EnumNames.h"
#include "state/GameEnums.h"

#include <functional>
#include <string>

// Answer of the host platform to a request: the request's code and a text.
using ExternalInterfaceCallBack = std::function<void(eBUTTON_CALL_STATE, const std::string&)>;

// STAND-IN for the bridge to the host platform's game services (sign-in, leaderboard, sharing,
// rating, adverts, quitting). Until the bridge exists a request is only recorded in the trace as
// `bridge` (the request's name and its data, with the achievement and advert place it names); no
// answer ever comes back and the application never quits through it.
class ExternalInterfaceHandler {
public:
    static void OnExternalCallFromGame(eBUTTON_CALL_STATE _touchState, const std::string& _dataToPass,
                                       const ExternalInterfaceCallBack& onCallBack, eACHIEVEMENTS_STATE _achievementId,
                                       eADS_STATE mAdsState) {
        (void)onCallBack;
        cr::Trace::Emit("bridge", {{"request", EnumName(_touchState)},
                                   {"data", _dataToPass},
                                   {"achievement", EnumName(_achievementId)},
                                   {"ads", EnumName(mAdsState)}});
    }
};
