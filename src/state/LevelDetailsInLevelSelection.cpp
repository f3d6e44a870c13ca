/*
 * Derives the XP thresholds from mi_XPTotal on waking, rounding as LevelData does.
 */
#include "state/LevelDetailsInLevelSelection.h"

#include "state/StarThresholds.h"

void LevelDetailsInLevelSelection::Awake() {
    const StarThresholds xp = ThresholdsForMaximum(mi_XPTotal);
    mi_XP1 = xp.first;
    mi_XP2 = xp.second;
    mi_XP3 = xp.third;
}
