/*
 * Most of these tests run the game through RunCabRide and read its exit status and printed output,
 * so they pin the wording and the column order of the level check's table as well as its verdicts.
 * Rows splits that output into words and RowOf picks one level's row, which the tests then index
 * by column. The last test calls LevelCheck::Judge directly with rows made by hand, because exact
 * shares at the edges of the fair band can't be had from a real run.
 */
#include "content/level/LevelCheck.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Levels 1 (fair), 2 (a leg far too long) and 3 (broken); see the README beside them.
const std::string kFixture = std::string(CAB_RIDE_TEST_DIR) + "/content/level/check-levels";

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// The words of every table row of `out`, in the order printed: a row starts with the level's
// two digits and then its result, which tells it from the verdict ("10 levels checked: …").
std::vector<std::vector<std::string>> Rows(const std::string& out) {
    // A row whose result is not in this list is dropped without a word, so a new result of the
    // check has to be added here too.
    const std::vector<std::string> results = {"complete", "failed", "timeout", "invalid", "error"};
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string word; in >> word;) {
            words.push_back(word);
        }
        // The size test comes first because the later ones index words[0] and words[1]. "10 levels
        // checked: …" passes the digit tests and is turned away only by its second word, "levels".
        // The casts are needed because isdigit is undefined for negative char values.
        if (words.size() >= 2 && words[0].size() == 2 && std::isdigit(static_cast<unsigned char>(words[0][0])) &&
            std::isdigit(static_cast<unsigned char>(words[0][1])) &&
            std::find(results.begin(), results.end(), words[1]) != results.end()) {
            rows.push_back(words);
        }
    }
    return rows;
}

// The words of the table row of `level` ("01"): level, result, stars, xp, verdict, legs…;
// empty when the output has no such row.
std::vector<std::string> RowOf(const std::string& out, const std::string& level) {
    for (const std::vector<std::string>& row : Rows(out)) {
        if (row[0] == level) {
            return row;
        }
    }
    // Callers must check the size or use at() before they rely on a column.
    return {};
}

// A leg's share as printed ("31%"), in per cent.
int PercentOf(const std::string& word) {
    // Drops the last character, whatever it is, so "31%" gives 31. A lone "-" leaves an empty
    // string, on which stoi throws.
    return std::stoi(word.substr(0, word.size() - 1));
}

TEST(LevelCheckTest, FixtureFolderHasARowPerLevelAndFailsOnTheBrokenAndTheUnfairLevel) {
    RunResult run = RunCabRide({"--check-levels", kFixture});
    // Status 1 means the check ran and found faults; a command that cannot be carried out gives 2,
    // as tested further down.
    EXPECT_EQ(run.exitStatus, 1) << run.out << run.err;
    // The loader's problems, as it words them.
    EXPECT_TRUE(Contains(run.out, "level03.json: trainPos: missing field\n")) << run.out;
    // Both problems come from the one file: the loader goes on after the missing trainPos.
    EXPECT_TRUE(Contains(run.out, "level03.json: levelData.legTimes: 0 leg times for 1 stop")) << run.out;

    const std::vector<std::string> fair = RowOf(run.out, "01");
    // Five fixed columns and one word for each leg, here a single leg. ASSERT stops the test
    // before the indexing below could run past the end.
    ASSERT_EQ(fair.size(), 6u) << run.out;
    EXPECT_EQ(fair[1], "complete");
    EXPECT_EQ(fair[2], "3");
    // The column reads earned/maximum. Only the part from the slash on is compared, which leaves
    // the earned figure free to change with the drive.
    EXPECT_EQ(fair[3].substr(fair[3].find('/')), "/150");
    EXPECT_EQ(fair[4], "ok");
    EXPECT_GE(PercentOf(fair[5]), 15);
    EXPECT_LE(PercentOf(fair[5]), 40);
    EXPECT_FALSE(Contains(run.out, "level01.json:")) << run.out;

    // This level is completed with three stars, so its FAIL comes from the leg's share alone: more
    // than 40 % of 600 s is over 240 s left.
    const std::vector<std::string> unfair = RowOf(run.out, "02");
    ASSERT_EQ(unfair.size(), 6u) << run.out;
    EXPECT_EQ(unfair[1], "complete");
    EXPECT_EQ(unfair[2], "3");
    EXPECT_EQ(unfair[4], "FAIL");
    EXPECT_GT(PercentOf(unfair[5]), 40);
    EXPECT_TRUE(Contains(run.out, "level02.json: leg 1 (600 s): ")) << run.out;
    EXPECT_TRUE(Contains(run.out, "outside the fair 15-40 %")) << run.out;

    // A level that did not load still gets a full row, with dashes where a run would have given
    // figures.
    EXPECT_EQ(RowOf(run.out, "03"), (std::vector<std::string>{"03", "invalid", "-", "-", "FAIL", "-"})) << run.out;
    EXPECT_TRUE(Contains(run.out, "3 levels checked: 2 with faults")) << run.out;
}

TEST(LevelCheckTest, AFolderOfFairLevelsWonWithThreeStarsPasses) {
    TempDir dir;
    dir.Write("level01.json", ReadFile(kFixture + "/level01.json"));
    RunResult run = RunCabRide({"--check-levels", dir.path()});
    EXPECT_EQ(run.exitStatus, 0) << run.out << run.err;
    // at() throws when there is no such row, where [] would read outside the empty vector.
    EXPECT_EQ(RowOf(run.out, "01").at(4), "ok") << run.out;
    EXPECT_EQ(run.LastLine(), "1 level checked: all valid, won with three stars and fair");
}

TEST(LevelCheckTest, FoldersWithoutLevelsAndOptionsThatDoNotGoWithTheCheckExitWithStatusTwo) {
    TempDir empty;
    empty.Write("notes.txt", "no levels here");
    const std::string missing = empty.path() + "/missing";
    struct Case {
        std::vector<std::string> args;
        std::string expectedError;
    };
    // The last two cases differ in kind: level 3 has a file that does not load, level 4 has no
    // file at all.
    const std::vector<Case> cases = {
        {{"--check-levels", missing}, "--check-levels: \"" + missing + "\" is not a folder"},
        {{"--check-levels", ""}, "--check-levels: \"\" is not a folder"},
        {{"--check-levels", empty.path()}, "--check-levels: \"" + empty.path() + "\" holds no level file"},
        {{"--check-levels", kFixture, "--level", "1"}, "--check-levels runs on its own"},
        {{"--headless", "--levels", missing}, "--levels: \"" + missing + "\" is not a folder"},
        {{"--headless", "--levels", empty.path()}, "--levels: \"" + empty.path() + "\" holds no level file"},
        {{"--headless", "--levels", kFixture, "--level", "3"}, "level03.json: trainPos: missing field"},
        {{"--headless", "--levels", kFixture, "--level", "4"}, "no data for level 4"},
    };
    for (const Case& c : cases) {
        RunResult run = RunCabRide(c.args);
        EXPECT_EQ(run.exitStatus, 2) << c.expectedError << "\n" << run.out << run.err;
        // These messages are looked for in err, whereas the faults of a check that ran are in out.
        EXPECT_TRUE(Contains(run.err, c.expectedError)) << run.err;
    }
}

TEST(LevelsFolderTest, PlaysTheFolderLevelInsteadOfTheShippedOne) {
    // The fixture's level 1 gives 100 s for its leg, the shipped one 110 s.
    const std::string script = "wait-until state=GamePlay timeout 30\nexpect text:TimerText=01:40\n";
    RunResult fromFolder = RunCabRide(
        {"--headless", "--prefs", ":memory:", "--levels", kFixture, "--level", "1", "--script", "-"}, script);
    EXPECT_EQ(fromFolder.exitStatus, 0) << fromFolder.out << fromFolder.err;
    // The same script must fail here. Without this second run, the first would also pass if
    // --levels were ignored and both levels had the same time.
    RunResult shipped = RunCabRide({"--headless", "--prefs", ":memory:", "--level", "1", "--script", "-"}, script);
    EXPECT_EQ(shipped.exitStatus, 1) << shipped.out;
    EXPECT_TRUE(Contains(shipped.err, "text:TimerText is \"01:50\"")) << shipped.err;
}

// The band's edges, and the faults of levels not won outright.
TEST(LevelCheckTest, JudgesTheFairBandAtItsEdgesAndEveryLevelNotWonWithThreeStars) {
    struct Case {
        std::string result;
        int stars;
        std::vector<std::optional<double>> timeLeft; // of legs of 100 s and 200 s
        std::vector<std::string> faultsStartWith;
    };
    // Both edges belong to the band: 15.0 of 100 s is 15 % and 80.0 of 200 s is 40 %, and neither
    // is a fault, while 81.0 of 200 s is 40.5 % and is one. A level that was not completed gets
    // that single fault and none for its legs, even when their times are missing.
    const std::vector<Case> cases = {
        {"complete", 3, {15.0, 80.0}, {}},
        {"complete", 3, {40.0, 30.0}, {}},
        {"complete", 3, {14.9, 80.0}, {"leg 1 (100 s): 14.9 s left, 14.9 % of its time, outside the fair 15-40 %"}},
        {"complete", 3, {40.1, 60.0}, {"leg 1 (100 s): 40.1 s left, 40.1 % of its time, outside"}},
        {"complete", 3, {30.0, 81.0}, {"leg 2 (200 s): 81.0 s left, 40.5 %"}},
        {"complete", 3, {10.0, 10.0}, {"leg 1 (100 s)", "leg 2 (200 s)"}},
        {"complete", 3, {30.0, std::nullopt}, {"leg 2 (200 s): its time left was not seen"}},
        {"complete", 2, {30.0, 60.0}, {"completed with 2 stars, not 3"}},
        {"failed", 0, {30.0, std::nullopt}, {"not completed (failed: Time Out !)"}},
        {"timeout", 0, {}, {"not completed (timeout)"}},
    };
    for (const Case& c : cases) {
        LevelCheck::Row row;
        row.level = 7;
        row.result = c.result;
        row.failure = c.result == "failed" ? "Time Out !" : "";
        row.stars = c.stars;
        // Well below the maximum in every case, so the cases without faults also show that
        // unearned XP is not one.
        row.xp = 100;
        row.maximumXP = 500;
        row.legTimes = {100, 200};
        row.timeLeft = c.timeLeft;
        const std::vector<std::string> faults = LevelCheck::Judge(row);
        // The sizes must match before the loop indexes faultsStartWith by the position in faults.
        ASSERT_EQ(faults.size(), c.faultsStartWith.size()) << c.result << " " << (faults.empty() ? "" : faults[0]);
        for (std::size_t i = 0; i < faults.size(); ++i) {
            // Compares only the opening of the fault, so a case may give as little as "leg 1 (100
            // s)"; a fault shorter than the expected text does not match.
            EXPECT_EQ(faults[i].compare(0, c.faultsStartWith[i].size(), c.faultsStartWith[i]), 0) << faults[i];
        }
    }
}

} // namespace
} // namespace cr::test
