/*
 * Checks the star bookkeeping and the coin addition against a preference store held in memory.
 * Tests write star counts under the keys StarsKeyForLevel builds, then compare the sum from
 * TotalStars, or let StoreTotalStars write that sum back and read it from its own key. Tests that
 * need a store make their own, so no count carries over from one to the next.
 */
#include "state/SavedProgress.h"

#include "state/GlobalVariables.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// A store kept in memory whose every write succeeds.
class TestStore final : public cr::PreferenceStore {
protected:
    bool Persist(const ValueMap&, std::string*) override { return true; }
};

TEST(StateSavedProgressTest, StarsKeyIsThePrefixAndThePlainLevelNumber) {
    EXPECT_EQ(StarsKeyForLevel(7), "StarsGainedInEachLevel7");
    EXPECT_EQ(StarsKeyForLevel(12), "StarsGainedInEachLevel12");
    EXPECT_EQ(StarsKeyForLevel(50), "StarsGainedInEachLevel50");
}

TEST(StateSavedProgressTest, TotalCountsLevelsOneToFiftyAsReadAndMissingAsZero) {
    TestStore store;
    EXPECT_EQ(TotalStars(store), 0);

    store.SetInt(StarsKeyForLevel(1), 3);
    store.SetInt(StarsKeyForLevel(12), 5); // above 3: used as read
    store.SetInt(StarsKeyForLevel(50), 2);
    store.SetInt(StarsKeyForLevel(0), 4);      // no such level
    store.SetInt(StarsKeyForLevel(51), 9);     // no such level
    store.SetString(StarsKeyForLevel(7), "3"); // a string is no whole number: counts 0
    // 3 + 5 + 2. Counting levels 0 and 51 as well would give 23, and reading the string of level 7
    // as a number would add 3 more.
    EXPECT_EQ(TotalStars(store), 10);

    EXPECT_EQ(StoreTotalStars(store), 10);
    EXPECT_EQ(store.GetInt(GlobalVariables::sTotalStarsGained), 10);
}

TEST(StateSavedProgressTest, StoringAgainReplacesTheOldTotal) {
    TestStore store;
    store.SetInt(GlobalVariables::sTotalStarsGained, 40);
    store.SetInt(StarsKeyForLevel(3), 2);
    // The 40 already stored is neither kept nor added to: the total comes from the level keys
    // alone.
    EXPECT_EQ(StoreTotalStars(store), 2);
    EXPECT_EQ(store.GetInt(GlobalVariables::sTotalStarsGained), 2);
}

TEST(StateSavedProgressTest, CorruptCountsTooLargeToAddHoldTheTotalAtTheLimit) {
    TestStore store;
    store.SetInt(StarsKeyForLevel(1), std::numeric_limits<std::int32_t>::max());
    store.SetInt(StarsKeyForLevel(2), std::numeric_limits<std::int32_t>::max());
    // A wrapping 32-bit sum of these two counts would come out as -2.
    EXPECT_EQ(TotalStars(store), std::numeric_limits<std::int32_t>::max());
}

// Balances and rewards from a corrupt store or an extreme level file: the sum never wraps.
TEST(StateSavedProgressTest, CoinSumsAreHeldAtTheLimitsOfTheStoredRange) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        std::int32_t balance;
        std::int32_t reward;
        std::int32_t expected;
    };
    // Adding 10 lands exactly on the limit and adding 11 passes it by one, yet both give kMax.
    // kMin + kMax is -1, well inside the range, so it must come through unclamped.
    const Case cases[] = {
        {1500, 850, 2350}, {kMax - 10, 10, kMax}, {kMax - 10, 11, kMax}, {kMax, kMax, kMax},
        {kMin, -1, kMin},  {kMin, kMax, -1},      {-20, 5, -15},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AddClamped(c.balance, c.reward), c.expected) << c.balance << " + " << c.reward;
    }
}

TEST(StateSavedProgressTest, FirstUseTrainStringOwnsOnlyTrainOne) {
    ASSERT_EQ(sDefaultTrainsUnlockedString.size(), static_cast<std::size_t>(GlobalVariables::iTotalTrainsAvalaiable));
    EXPECT_EQ(sDefaultTrainsUnlockedString, "10000000000000000000");
}

} // namespace
