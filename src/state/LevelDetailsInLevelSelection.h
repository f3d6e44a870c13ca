#pragma once
#include "platform/core/Component.h"

#include <cstdint>

// The figures a level button of the level selection screen shows in the level's details panel.
// They are a separate copy of the gameplay scenes' level data; nothing checks that they agree.
//
// The scene builder sets the designer fields before the component wakes; Awake derives the XP
// thresholds, overwriting whatever was stored in them.
class LevelDetailsInLevelSelection : public cr::Component {
public:
    // ---- Designer data ----
    std::int32_t mi_StopsCount = 0;      // stops shown in the details panel
    std::int32_t mi_TimerCountinSec = 0; // time shown in the details panel, in seconds
    std::int32_t mi_XPTotal = 0;         // XP for three stars

    // ---- Derived in Awake ----
    std::int32_t mi_XP1 = 0; // XP for one star
    std::int32_t mi_XP2 = 0; // XP for two stars
    std::int32_t mi_XP3 = 0; // XP for three stars

    void Awake() override;
};
