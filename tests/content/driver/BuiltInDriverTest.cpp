#include "support/RunCabRide.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The built-in driver plays each shipped level from its opening flight to the completion panel
// through the player's controls alone, with three stars, and the result is saved: a second run
// over the same store finds the level's stars and the coins paid. Nothing went wrong, so nothing
// is printed on standard error.
class BuiltInDriverTest : public testing::TestWithParam<int> {};

TEST_P(BuiltInDriverTest, CompletesTheLevelWithThreeStarsAndSavesThem) {
    const int level = GetParam();
    TempDir dir;
    const std::string prefs = dir.path() + "/progress.sqlite";
    RunResult run = RunCabRide({"--headless", "--autopilot", "--level", std::to_string(level), "--prefs", prefs});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::string result = run.LastLine();
    EXPECT_TRUE(Contains(result, "\"result\":\"complete\"")) << result;
    EXPECT_TRUE(Contains(result, "\"level\":" + std::to_string(level) + ",")) << result;
    EXPECT_TRUE(Contains(result, "\"stars\":3,")) << result;
    EXPECT_TRUE(Contains(result, "\"failure\":null")) << result;

    const std::string check = "expect pref:StarsGainedInEachLevel" + std::to_string(level) + "=3\n" +
                              "expect pref:TotalStarsGainedInAllLevels=3\n";
    RunResult saved = RunCabRide({"--headless", "--prefs", prefs, "--script", dir.Write("check.script", check)});
    EXPECT_EQ(saved.exitStatus, 0) << saved.err;
}

INSTANTIATE_TEST_SUITE_P(ShippedLevels, BuiltInDriverTest, testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));

// A script can hand the controls to the driver part-way: the level still completes, and the run
// goes on until the script ends.
TEST(BuiltInDriverScriptTest, AutopilotOnFromAScriptDrivesTheLevelToItsEnd) {
    TempDir dir;
    const std::string script = "wait-until state=GamePlay timeout 10\n"
                               "expect speed=0\n"
                               "autopilot on\n"
                               "wait-until state=LevelComplete timeout 400\n"
                               "expect stars=3\n";
    RunResult run = RunCabRide({"--headless", "--level", "2", "--prefs", ":memory:", "--script",
                                dir.Write("drive.script", script)});
    EXPECT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Contains(run.LastLine(), "\"result\":\"script-end\"")) << run.LastLine();
}

// In level 3's horn zones the driver holds the horn for about a second, as a player sounds it,
// not for a frame, and is paid for it (three stars above).
TEST(BuiltInDriverScriptTest, TheHornIsHeldForAboutASecondInEachHornZone) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    RunResult run = RunCabRide({"--headless", "--autopilot", "--level", "3", "--prefs", ":memory:", "--trace", trace});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_TRUE(Contains(run.LastLine(), "\"stars\":3,")) << run.LastLine();

    std::vector<int> held; // frames from each StartHorn to its StopHorn
    int downAt = -1;
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        if (event["ev"] != "sound") {
            continue;
        }
        if (event["op"] == "StartHorn") {
            downAt = event["f"].get<int>();
        } else if (event["op"] == "StopHorn" && downAt >= 0) {
            held.push_back(event["f"].get<int>() - downAt);
            downAt = -1;
        }
    }
    ASSERT_FALSE(held.empty()) << "the horn sounded";
    for (int frames : held) {
        EXPECT_NEAR(frames, 60, 3) << "frames of 1/60 s the horn was held";
    }
}

} // namespace
} // namespace cr::test
