/*
 * On waking, turns the coin and XP maxima into star thresholds by one shared rule: 10 gives 5, 9
 * and 10.
 */
#include "state/LevelData.h"

#include "state/StarThresholds.h"

void LevelData::Awake() {
    const StarThresholds coins = ThresholdsForMaximum(_iMaximumRewards);
    mi_CoinReward1 = coins.first;
    mi_CoinReward2 = coins.second;
    mi_CoinReward3 = coins.third;

    const StarThresholds xp = ThresholdsForMaximum(_iMaximumXPToGainForRewards);
    mi_XPRequired1 = xp.first;
    mi_XPRequired2 = xp.second;
    mi_XPRequired3 = xp.third;
}
