#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/host/AdvertService.h"

#include "platform/core/Color.h"

#include <cstdint>
#include <functional>
#include <string>

namespace cr {
class Canvas;
class Image;
class Text;
} // namespace cr

// The house advert's screen: a showcase of one train over everything else ("HouseAdvert", its
// own layer, hidden until Play), with the train's name, power type, gauge and power output, its
// price, a band in the train's colours, the seconds left and the "SkipAdvert" button. It runs on
// the unscaled clock, so it plays over a paused level too. While it is up every press and the
// back key come to it (the click router asks Showing first): "SkipAdvert" or the back key ends it
// as skipped, anything else is swallowed; running out ends it as finished.
class HouseAdvertPanel : public cr::Component {
public:
    // The panel while it covers the screen; null otherwise.
    static inline cr::Ref<HouseAdvertPanel> Showing;

    // ---- Scene references (set by the builder) ----
    cr::Ref<cr::Canvas> _Layer;
    cr::Ref<cr::Text> _TrainName;
    cr::Ref<cr::Text> _TrainDetails; // power type, gauge and power output
    cr::Ref<cr::Text> _TrainPrice;
    cr::Ref<cr::Text> _Countdown;
    cr::Ref<cr::Image> _Livery;
    // The colour of train `trainID`'s band (the builder knows the liveries); none: the band keeps its own.
    std::function<cr::Color(std::int32_t trainID)> _LiveryOf;

    // Shows train `trainID` (1 … 20) for `seconds` of unscaled time; `done` gets the result once.
    void Play(std::int32_t trainID, double seconds, cr::AdvertService::ResultCallback done);
    // A press while the panel is up (the router's name of it).
    void OnPress(const std::string& name);
    bool isShowing() const { return static_cast<bool>(done_); }
    // Seconds of the showcase left; 0 when it is not showing.
    double remaining() const { return remaining_; }

    void Update() override;
    void OnDestroy() override;

private:
    void End(cr::ShowResult result);
    void ShowCountdown();

    cr::AdvertService::ResultCallback done_;
    double remaining_ = 0;
};
