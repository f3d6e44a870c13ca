#include "state/LevelData.h"
#include "state/LevelDetailsInLevelSelection.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct ThresholdCase {
    std::int32_t maximum;
    std::int32_t first;
    std::int32_t second;
    std::int32_t third;
};

// Half and 85 % rounded up, and the maximum itself.
const ThresholdCase kThresholdCases[] = {
    {1000, 500, 850, 1000},
    {15, 8, 13, 15},
    {0, 0, 0, 0},
    {20, 10, 17, 20},
    {1, 1, 1, 1},
    {4, 2, 4, 4}, // 3.4 rounds up, not to the nearest
    {100000, 50000, 85000, 100000},
    {2467253, 1233627, 2097165, 2467253}, // single-precision product: exact decimal gives 2097166
};

TEST(StateLevelDataTest, AwakeDerivesCoinAndXPThresholdsFromTheMaxima) {
    for (const ThresholdCase& coins : kThresholdCases) {
        // Pair each coin case with a different XP case so the two derivations cannot be swapped.
        const ThresholdCase& xp = kThresholdCases[(&coins - kThresholdCases + 1) % std::size(kThresholdCases)];
        LevelData data;
        data._iMaximumRewards = coins.maximum;
        data._iMaximumXPToGainForRewards = xp.maximum;
        data.mi_CoinReward1 = data.mi_XPRequired2 = -5; // stale designer values are overwritten
        data.Awake();
        EXPECT_EQ(data.mi_CoinReward1, coins.first) << coins.maximum;
        EXPECT_EQ(data.mi_CoinReward2, coins.second) << coins.maximum;
        EXPECT_EQ(data.mi_CoinReward3, coins.third) << coins.maximum;
        EXPECT_EQ(data.mi_XPRequired1, xp.first) << xp.maximum;
        EXPECT_EQ(data.mi_XPRequired2, xp.second) << xp.maximum;
        EXPECT_EQ(data.mi_XPRequired3, xp.third) << xp.maximum;
    }
}

TEST(StateLevelDetailsInLevelSelectionTest, AwakeDerivesTheXPShownInTheDetailsPanel) {
    for (const ThresholdCase& c : kThresholdCases) {
        LevelDetailsInLevelSelection details;
        details.mi_StopsCount = 3;
        details.mi_TimerCountinSec = 95;
        details.mi_XPTotal = c.maximum;
        details.mi_XP3 = -1;
        details.Awake();
        EXPECT_EQ(details.mi_XP1, c.first) << c.maximum;
        EXPECT_EQ(details.mi_XP2, c.second) << c.maximum;
        EXPECT_EQ(details.mi_XP3, c.third) << c.maximum;
        EXPECT_EQ(details.mi_StopsCount, 3);
        EXPECT_EQ(details.mi_TimerCountinSec, 95);
    }
}

} // namespace
