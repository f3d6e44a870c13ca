#pragma once
#include "platform/core/Ref.h"
#include "platform/host/AdvertService.h"

#include <cstdint>
#include <set>
#include <string>

class HouseAdvertPanel;

// The desktop build's advertising service: the game's own rewarded "video", a short showcase of
// a train the player does not own yet (HouseAdvertPanel), in turn from the one after the last
// shown. No network, no advert network.
//
// - "adverts.enabled" off: nothing ever loads, so no unit is ever ready.
// - A unit is ready once loaded and while no showcase is on the screen; a show uses it up.
// - Show answers Failed at once when nothing can be shown (adverts off, every train owned, no
//   panel), Skipped when the player closes the showcase, Finished when it runs out
//   ("adverts.showcase_seconds" of unscaled time).
class HouseAdvertService : public cr::AdvertService {
public:
    explicit HouseAdvertService(cr::Ref<HouseAdvertPanel> panel);

    void Initialize() override;
    void Load(const std::string& unit, const cr::AdvertRequest& request) override;
    bool IsReady(const std::string& unit) const override;
    void Show(const std::string& unit, ResultCallback done) override;

    // The first train after `after` (wrapping round, 1 … 20) that the unlocked-trains string
    // `owned` does not own ('1' owns; a string cut short owns nothing past its end); 0 when it
    // owns them all.
    static std::int32_t NextTrainToShow(const std::string& owned, std::int32_t after);

private:
    static bool Enabled();

    cr::Ref<HouseAdvertPanel> panel_;
    std::set<std::string> loaded_;
    std::int32_t lastShown_ = 0;
};
