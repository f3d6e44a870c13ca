#pragma once
#include <functional>
#include <string>
#include <vector>

namespace cr {

// How a shown rewarded advert ended: watched to the end, closed early by the player, or not
// shown at all (nothing to show, adverts turned off).
enum class ShowResult { Finished, Skipped, Failed };

// The trace and log spelling of a result: "finished", "skipped", "failed".
const char* ShowResultName(ShowResult result);

// What an advert request carries: the devices that must only ever be served test adverts.
struct AdvertRequest {
    std::vector<std::string> testDevices;
};

// An advertising service that serves rewarded adverts by unit (an advert unit identifier or a
// placement name such as "rewardedVideo"). A unit is loaded with Load, asked about with IsReady
// and played with Show; a show uses up the loaded advert, so the caller loads the next one.
// Everything runs on the main thread and results arrive on it, never inside Show's caller when
// the advert is really shown (a failed show may answer at once).
class AdvertService {
public:
    using ResultCallback = std::function<void(ShowResult)>;

    virtual ~AdvertService() = default;

    // Starts the service; its completion is not reported.
    virtual void Initialize() = 0;
    // Starts loading an advert for `unit`, replacing any loaded one.
    virtual void Load(const std::string& unit, const AdvertRequest& request) = 0;
    // Whether an advert for `unit` has loaded and can be shown now.
    virtual bool IsReady(const std::string& unit) const = 0;
    // Shows the loaded advert of `unit`; `done` gets the result exactly once.
    virtual void Show(const std::string& unit, ResultCallback done) = 0;
};

} // namespace cr
