#pragma once
#include "state/GameEnums.h"

#include <memory>
#include <string>

// The host platform behind the bridge: it serves the requests the bridge does not act on itself
// and answers through ExternalInterfaceHandler::PostFromHost. Main thread only.
class PlatformHost {
public:
    virtual ~PlatformHost() = default;

    // A request left to the host (sign-in, leaderboard, sharing, rating, more games, scores,
    // pop-up adverts), with the request's text.
    virtual void Serve(eBUTTON_CALL_STATE request, const std::string& data) = 0;
    // An achievement the bridge submits, by its identifier (never empty).
    virtual void UnlockAchievement(const std::string& id) = 0;

    // The host of this run: the installed one, or the desktop host when none was installed.
    static PlatformHost& Current();
    // Replaces the host (null: back to the desktop host on next use).
    static void Install(std::unique_ptr<PlatformHost> host);
};
