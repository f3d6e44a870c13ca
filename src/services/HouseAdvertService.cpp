/*
 * Chooses which train to advertise and passes the showing itself to the panel. Load marks a unit,
 * IsReady checks that mark together with the setting and the panel, and Show removes the mark,
 * picks a train and gives the caller's callback to the panel. The last train shown is remembered
 * in memory, so the turn starts again from train 1 with a new service object.
 */
#include "services/HouseAdvertService.h"

#include "platform/core/Log.h"
#include "platform/core/Settings.h"
#include "platform/prefs/Preferences.h"
#include "services/HouseAdvertPanel.h"
#include "state/GlobalVariables.h"
#include "state/SavedProgress.h"

#include <utility>

namespace {

constexpr const char* kTag = "ads";
constexpr std::int32_t kTrains = 20;
constexpr double kDefaultShowcaseSeconds = 5;

} // namespace

HouseAdvertService::HouseAdvertService(cr::Ref<HouseAdvertPanel> panel) : panel_(std::move(panel)) {
}

bool HouseAdvertService::Enabled() {
    return cr::Settings::Current().GetBool("adverts.enabled", true);
}

void HouseAdvertService::Initialize() {
    cr::Log::Info(kTag, Enabled() ? "house adverts: showcases of the trains still to buy"
                                  : "adverts are off (adverts.enabled): nothing is loaded");
}

void HouseAdvertService::Load(const std::string& unit, const cr::AdvertRequest& /*request*/) {
    // The house service serves nobody else's adverts, so test devices change nothing here.
    if (Enabled()) {
        // A set, so loading the same unit twice still gives one show.
        loaded_.insert(unit);
    }
}

bool HouseAdvertService::IsReady(const std::string& unit) const {
    const HouseAdvertPanel* panel = panel_.Get();
    // The setting is read again here, so switching adverts off makes units that are already loaded
    // unready.
    return Enabled() && loaded_.count(unit) > 0 && panel && !panel->isShowing();
}

void HouseAdvertService::Show(const std::string& unit, ResultCallback done) {
    // Removed before anything can fail: a show answered with Failed also uses the unit up, and it
    // must be loaded again.
    loaded_.erase(unit);
    HouseAdvertPanel* panel = panel_.Get();
    // 0 is no train's number and means that there is nothing to show.
    std::int32_t train = 0;
    if (Enabled() && panel) {
        cr::PreferenceStore& store = cr::Preferences::Store();
        const std::string owned = store.GetString(GlobalVariables::sTrainsUnlockedString, sDefaultTrainsUnlockedString);
        train = NextTrainToShow(owned, lastShown_);
    }
    if (train == 0) {
        cr::Log::Info(kTag, "house advert: nothing to show (adverts off, or every train owned)");
        done(cr::ShowResult::Failed);
        return;
    }
    lastShown_ = train;
    panel->Play(train, cr::Settings::Current().GetDouble("adverts.showcase_seconds", kDefaultShowcaseSeconds),
                std::move(done));
}

std::int32_t HouseAdvertService::NextTrainToShow(const std::string& owned, std::int32_t after) {
    for (std::int32_t step = 1; step <= kTrains; ++step) {
        // Train 20 with step 1 gives 20 % 20 + 1 = 1, and the starting value 0 also leads to 1.
        // Adding kTrains keeps the remainder from going negative. Step 20 comes back to `after`
        // itself, so a sole unowned train is shown again.
        const std::int32_t id = (((after - 1 + step) % kTrains) + kTrains) % kTrains + 1;
        const auto at = static_cast<std::size_t>(id - 1);
        // The length is tested first, so a short string is not read past its end.
        if (at >= owned.size() || owned[at] != '1') {
            return id;
        }
    }
    return 0;
}
