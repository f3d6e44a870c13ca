/*
 * Checks the game's global state: its start values, the keys under which progress is saved, the
 * price and level group tables, and the trace line written when a field changes. The start values
 * come from a snapshot made before the tests run, so they do not depend on test order. The tracing
 * tests do write the shared fields; each one saves the old values, captures the trace in an inner
 * block and puts the values back after it.
 */
#include "state/GlobalVariables.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

// The state as the process started, taken during static initialisation, before any test (of
// this file or another) has written a field.
const std::vector<std::pair<std::string, cr::TraceValue>> kStartFields = GlobalVariables::StateFields();

// Collects trace lines while alive; the trace has one sink, so tests use one at a time.
class TraceCapture {
public:
    TraceCapture() {
        // The sink holds `this`, so the object has to stay where it was made for as long as it
        // captures.
        cr::Trace::SetSink([this](const std::string& line) { lines.push_back(line); });
    }
    // Sets an empty sink and does not bring back an earlier one, so captures cannot be nested.
    ~TraceCapture() { cr::Trace::SetSink({}); }
    std::vector<std::string> lines;
};

// The part of a `state` line after the time and frame fields.
std::string StateLineTail(const std::string& var, const std::string& valueJson) {
    // `valueJson` goes in as it is, so the caller adds the quotes for a text: "8" gives
    // `"value":8}` and "\"Rate\"" gives `"value":"Rate"}`.
    return "\"ev\":\"state\",\"var\":\"" + var + "\",\"value\":" + valueJson + "}";
}

bool EndsWith(const std::string& text, const std::string& tail) {
    // The length is compared first because the sizes are unsigned: a text shorter than the tail
    // would make the subtraction wrap to a huge position.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(StateGlobalVariablesTest, FieldsStartWithTheirProcessStartValuesInTableOrder) {
    const std::vector<std::pair<std::string, std::string>> expected{
        {"mGameState", "\"InitialDelay\""},
        {"mCurrentScene", "\"GamePlay\""},
        {"mCameraMode", "\"FreeHandView\""},
        {"mMenuState", "\"Menu\""},
        {"mInsTrigger", "\"NoTrigger\""},
        {"mInsState", "\"NoInstruction\""},
        {"mInsSubState", "\"CameraFreeHandMode\""},
        {"sSceneToBeLoaded", "\"MenuScene\""},
        {"iCurrentLevel", "1"},
        {"iNextLevelToUnlock", "0"},
        {"i_CurrentTrainSelected", "0"},
    };
    // Stops here on a difference in length, as the loop indexes both lists by the same number.
    ASSERT_EQ(kStartFields.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(kStartFields[i].first, expected[i].first);
        EXPECT_EQ(kStartFields[i].second.ToJson(), expected[i].second) << expected[i].first;
    }
}

TEST(StateGlobalVariablesTest, SavedProgressKeysKeepTheirStoredSpellings) {
    struct Case {
        std::string_view key;
        std::string_view expected;
    };
    // Saved values are found by these exact texts, odd spellings included. Changing one would make
    // progress already stored under the old key look missing.
    const Case cases[] = {
        {GlobalVariables::sSoundsString, "CheckForSounds"},
        {GlobalVariables::sTotalUnlockedLevels, "UnloackedLevelsCount"},
        {GlobalVariables::sTotalTrainsUnlocked, "UnlockedTrainCount"},
        {GlobalVariables::sTrainsUnlockedString, "UnlockedTrainString"},
        {GlobalVariables::sTotalCoinsAvaliable, "CoinsAvalaibleInGame"},
        {GlobalVariables::sTotalScoreInGame, "GameScoreforLeaderboard"},
        {GlobalVariables::sTotalStarsGained, "TotalStarsGainedInAllLevels"},
        {GlobalVariables::sStarsGainedInEachLevel, "StarsGainedInEachLevel"},
        {GlobalVariables::_sRatingString, "DoneWithRating"},
        {GlobalVariables::_sRatingCancel, "CanclRatingForCurrentGame"},
        {GlobalVariables::shareunlocklevels[0], "sharetrain1"},
        {GlobalVariables::shareunlocklevels[1], "sharetrain2"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.key, c.expected);
    }
}

TEST(StateGlobalVariablesTest, TrainCostByIndexWithNoPriceOutsideTheRange) {
    EXPECT_EQ(GlobalVariables::TrainCost(0), 0);
    EXPECT_EQ(GlobalVariables::TrainCost(1), 5000);
    EXPECT_EQ(GlobalVariables::TrainCost(8), 100000);
    EXPECT_EQ(GlobalVariables::TrainCost(18), 195000);
    EXPECT_EQ(GlobalVariables::TrainCost(19), 200000);
    // 20 is the first index past the table, whose last is 19. The answer 0 is also the price of
    // train 0, so a caller cannot tell a free train from a missing one by the price alone.
    EXPECT_EQ(GlobalVariables::TrainCost(20), 0);
    EXPECT_EQ(GlobalVariables::TrainCost(-1), 0);
}

TEST(StateGlobalVariablesTest, LevelGroupIsChosenByTheOpenedLevelsCount) {
    struct Case {
        std::int32_t unlocked;
        std::int32_t firstLevel;
        std::int32_t stars;
        std::int32_t coins;
    };
    // Each group is found by the exact number of opened levels and begins at the next one: with 5
    // levels open, the group starting at level 6 asks for 12 stars and 10000 coins.
    const Case groups[] = {
        {5, 6, 12, 10000},    {10, 11, 23, 25000},  {15, 16, 33, 50000},  {20, 21, 42, 100000}, {25, 26, 52, 150000},
        {30, 31, 65, 200000}, {35, 36, 73, 250000}, {40, 41, 82, 300000}, {45, 46, 92, 350000},
    };
    for (const Case& c : groups) {
        std::optional<LevelGroupRequirement> group = GlobalVariables::RequirementForUnlockedLevels(c.unlocked);
        ASSERT_TRUE(group.has_value()) << c.unlocked;
        EXPECT_EQ(group->firstLevel, c.firstLevel);
        EXPECT_EQ(group->requiredStars, c.stars);
        EXPECT_EQ(group->requiredCoins, c.coins);
    }
    // Counts between the groups have no requirement: 44 and 46 lie on either side of 45, and 50
    // shows that the steps of five do not go on after the last group.
    for (std::int32_t between : {0, 1, 4, 6, 44, 46, 50, std::numeric_limits<std::int32_t>::max()}) {
        EXPECT_FALSE(GlobalVariables::RequirementForUnlockedLevels(between).has_value()) << between;
    }
}

TEST(StateTracedStateTest, ChangingAssignmentEmitsOneStateLineAndRepeatingItNone) {
    const eGAME_STATE before = GlobalVariables::mGameState;
    // `other` must differ from the current value, or the first assignment would change nothing and
    // trace no line.
    const eGAME_STATE other = before == eGAME_STATE::Rate ? eGAME_STATE::Pause : eGAME_STATE::Rate;
    {
        TraceCapture trace;
        GlobalVariables::mGameState = other;
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_TRUE(EndsWith(trace.lines[0], StateLineTail("mGameState", "\"" + std::string(EnumName(other)) + "\"")))
            << trace.lines[0];
        EXPECT_TRUE(GlobalVariables::mGameState == other);

        // The same value again: the count stays at 1, so a line stands for a change and not for a
        // write.
        GlobalVariables::mGameState = other;
        EXPECT_EQ(trace.lines.size(), 1u);
    }
    // Restored after the block, when the sink is gone, so this write is not captured.
    GlobalVariables::mGameState = before;
}

TEST(StateTracedStateTest, NumbersStringsAndNonMembersAreTracedAsSuch) {
    const std::int32_t level = GlobalVariables::iCurrentLevel;
    const std::string scene = GlobalVariables::sSceneToBeLoaded;
    const e_CAMERA_MODE mode = GlobalVariables::mCameraMode;
    {
        TraceCapture trace;
        GlobalVariables::iCurrentLevel = level + 7;
        GlobalVariables::sSceneToBeLoaded = scene + "Next";
        // 99 is no member and has no name, so the trace shows the bare number instead of a quoted
        // text. The level is a bare number too: a start value of 1 is traced as 8.
        GlobalVariables::mCameraMode = static_cast<e_CAMERA_MODE>(99);
        ASSERT_EQ(trace.lines.size(), 3u);
        EXPECT_TRUE(EndsWith(trace.lines[0], StateLineTail("iCurrentLevel", std::to_string(level + 7))))
            << trace.lines[0];
        EXPECT_TRUE(EndsWith(trace.lines[1], StateLineTail("sSceneToBeLoaded", "\"" + scene + "Next\"")))
            << trace.lines[1];
        EXPECT_TRUE(EndsWith(trace.lines[2], StateLineTail("mCameraMode", "99"))) << trace.lines[2];
    }
    GlobalVariables::iCurrentLevel = level;
    GlobalVariables::sSceneToBeLoaded = scene;
    GlobalVariables::mCameraMode = mode;
}

TEST(StateTracedStateTest, CopyingOneFieldIntoAnotherTracesOnlyTheTarget) {
    const e_INSTRUCTION_STATE state = GlobalVariables::mInsState;
    const e_INSTRUCTION_STATE subState = GlobalVariables::mInsSubState;
    GlobalVariables::mInsState = e_INSTRUCTION_STATE::ChangeDirection_Left;
    // The two fields are given different values before the capture begins; were they equal, the
    // copy below would be no change and leave no line.
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraDriverMode;
    {
        TraceCapture trace;
        // Both sides are traced fields, so this must pass on the value alone. The line has to name
        // mInsSubState: the target keeps its own name, and reading the source traces nothing.
        GlobalVariables::mInsSubState = GlobalVariables::mInsState;
        ASSERT_EQ(trace.lines.size(), 1u);
        EXPECT_TRUE(EndsWith(trace.lines[0], StateLineTail("mInsSubState", "\"ChangeDirection_Left\"")))
            << trace.lines[0];
        EXPECT_TRUE(GlobalVariables::mInsSubState == GlobalVariables::mInsState);
    }
    GlobalVariables::mInsState = state;
    GlobalVariables::mInsSubState = subState;
}

} // namespace
