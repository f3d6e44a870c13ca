#pragma once
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Trace.h"

#include <cstdint>
#include <string>

// STAND-IN for the advert manager, until the advertising service is wired in. Until the
// promotion list is downloaded by the real manager, the rating level stays 0, which no level
// matches, and there is no rating panel object. No advert can be shown on this machine:
// ShowRewarded only records the request.
class AdManager {
public:
    // Level number at which the rating panel is offered; 0 until the promotion list arrives.
    static inline std::int32_t Ratelvlnum = 0;
    // Text of the rating panel; filled from the promotion list, empty until then.
    static inline std::string Ratetext;
    // The advert switch as the promotion list gives it; empty until then.
    static inline std::string Adsinpagesnum;
    // The rating panel's object; none until the real manager exists.
    static inline cr::Ref<cr::GameObject> Ratepopup;

    // STAND-IN: asks for a rewarded video. Shows nothing; records the trace event `advert` with
    // `kind` "rewarded" and `shown` false, and a log line. Whoever asked goes on as after a
    // missing advert.
    static void ShowRewarded() {
        cr::Log::Info("ads", "rewarded advert asked for: the advertising service is a stand-in, nothing is shown");
        cr::Trace::Emit("advert", {{"kind", "rewarded"}, {"shown", false}});
    }
};
