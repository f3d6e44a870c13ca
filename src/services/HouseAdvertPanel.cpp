/*
 * Runs one showcase at a time, with the stored callback doubling as the "is showing" state. Play
 * fills in the card and stores the callback; Update counts down and OnPress listens for a skip.
 * Both finish through End, which hides the layer, clears the state and then reports the result.
 */
#include "services/HouseAdvertPanel.h"

#include "frontend/TrainSelectionHandler.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cmath>
#include <utility>

namespace {

constexpr const char* kTag = "ads";

void SetText(const cr::Ref<cr::Text>& text, const std::string& words) {
    if (cr::Text* live = text.Get()) {
        live->SetText(words);
    }
}

} // namespace

// A showcase that is accepted needs a non-empty `done`, because isShowing tests it and End calls
// it. A refused one may come without.
void HouseAdvertPanel::Play(std::int32_t trainID, double seconds, cr::AdvertService::ResultCallback done) {
    if (isShowing() || trainID < 1 || trainID > 20) {
        // One showcase at a time; a train outside the catalogue cannot be shown.
        if (done) {
            done(cr::ShowResult::Failed);
        }
        return;
    }
    // Train numbers start at 1 and the catalogue arrays at 0: train 20 is entry 19.
    const auto at = static_cast<std::size_t>(trainID - 1);
    SetText(_TrainName, std::string(TrainSelectionHandler::Train_names[at]));
    SetText(_TrainDetails, std::string(TrainSelectionHandler::Train_ptype[at]) + "   " +
                               std::string(TrainSelectionHandler::Train_Guage[at]) + "   " +
                               std::string(TrainSelectionHandler::Train_pOut[at]));
    SetText(_TrainPrice, std::string(TrainSelectionHandler::PriceLabel(trainID)));
    if (cr::Image* band = _Livery.Get(); band && _LiveryOf) {
        band->SetColor(_LiveryOf(trainID));
    }
    done_ = std::move(done);
    // Zero or negative seconds become 0, and the showcase ends as finished at the next Update.
    remaining_ = seconds > 0 ? seconds : 0;
    Showing = SelfRefAs<HouseAdvertPanel>();
    if (cr::Canvas* layer = _Layer.Get()) {
        layer->SetEnabled(true);
    }
    ShowCountdown();
    cr::Log::Info(kTag, "house advert: showing " + std::string(TrainSelectionHandler::Train_names[at]));
}

void HouseAdvertPanel::OnPress(const std::string& name) {
    if (isShowing() && (name == "SkipAdvert" || name == "SystemBackButton")) {
        End(cr::ShowResult::Skipped);
    }
}

void HouseAdvertPanel::Update() {
    if (!isShowing()) {
        return;
    }
    remaining_ -= cr::Time::unscaledDeltaTime();
    if (remaining_ <= 0) {
        End(cr::ShowResult::Finished);
        return;
    }
    ShowCountdown();
}

void HouseAdvertPanel::OnDestroy() {
    // Going with the process: whoever waits is going too, so nobody is told.
    done_ = nullptr;
    // Another panel may be the one showing; its reference must survive this one's destruction.
    if (Showing.Get() == this) {
        Showing = {};
    }
}

void HouseAdvertPanel::End(cr::ShowResult result) {
    remaining_ = 0;
    if (cr::Canvas* layer = _Layer.Get()) {
        layer->SetEnabled(false);
    }
    Showing = {};
    // Taken first: the answer may start the next showcase.
    cr::AdvertService::ResultCallback done = std::move(done_);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly; isShowing
    // must be false before the callback runs, or a Play made from it would be refused.
    done_ = nullptr;
    cr::Log::Info(kTag, std::string("house advert: ") + cr::ShowResultName(result));
    done(result);
}

void HouseAdvertPanel::ShowCountdown() {
    // Rounded up, so 4.2 s left reads 5 and the last part of a second reads 1.
    const int seconds = static_cast<int>(std::ceil(remaining_));
    SetText(_Countdown, "Ends in " + std::to_string(seconds) + " s");
}
