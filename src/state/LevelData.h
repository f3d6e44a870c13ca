#pragma once
#include "platform/core/Component.h"

#include <cstdint>
#include <vector>

// The designer data of the level a gameplay scene plays, on the object named "LevelData": its
// number, its stops, the time allowed for each leg and the maximum rewards, with the star
// thresholds derived from those maxima.
//
// The scene builder sets the designer fields before the component wakes; Awake derives the
// thresholds, overwriting whatever was stored in them, before any other code reads them.
class LevelData : public cr::Component {
public:
    // ---- Designer data ----
    std::int32_t mi_Level = 0;     // level number, 1 … 50
    std::int32_t mi_NoOfStops = 0; // station stops left; the last one completes the level.
                                   // Counted down during play; a scene reload restores it.
    // Whole seconds allowed per leg: entry 0 to reach the first stop, entry k from stop k to
    // stop k + 1.
    std::vector<std::int32_t> mf_TimeInSec;
    std::int32_t _iMaximumRewards = 0;            // coins for three stars
    std::int32_t _iMaximumXPToGainForRewards = 0; // XP needed for three stars

    // ---- Derived in Awake ----
    std::int32_t mi_CoinReward1 = 0; // coins for one star
    std::int32_t mi_CoinReward2 = 0; // coins for two stars
    std::int32_t mi_CoinReward3 = 0; // coins for three stars
    std::int32_t mi_XPRequired1 = 0; // XP needed for one star
    std::int32_t mi_XPRequired2 = 0; // XP needed for two stars
    std::int32_t mi_XPRequired3 = 0; // XP needed for three stars

    void Awake() override;
};
