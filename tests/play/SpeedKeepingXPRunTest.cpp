#include "support/RunCabRide.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <sstream>
#include <string>

namespace cr::test {
namespace {

// Over a whole level driven by the built-in driver, every speed-keeping tick that follows another
// across a stretch spent above 10 and within the limit lands exactly one second of play later:
// 60 headless frames, not 61 (frame deltas are single-precision, and sixty of them fall just
// short of a second).
TEST(SpeedKeepingXPRunTest, SteadyDrivingPaysFiveXPAfterEverySixtyFramesOfPlay) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    RunResult run = RunCabRide({"--headless", "--autopilot", "--level", "2", "--prefs", ":memory:", "--trace", trace});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    int speed = 0;
    int limit = 0;
    int xp = 0;
    int lastTick = -1;       // frame of the previous +5, or -1 when the stretch since it was broken
    bool steady = false;     // speed legal and time running ever since `lastTick`
    std::map<int, int> gaps; // frames between steady ticks → how often
    std::istringstream lines(ReadFile(trace));
    for (std::string line; std::getline(lines, line);) {
        const nlohmann::json event = nlohmann::json::parse(line);
        const std::string ev = event["ev"];
        if (ev == "speed") {
            speed = event["value"].get<int>();
        } else if (ev == "limit") {
            limit = event["value"].get<int>();
        } else if (ev == "timescale") {
            steady = false;
        } else if (ev == "xp") {
            const int value = event["value"].get<int>();
            const int frame = event["f"].get<int>();
            if (value - xp == 5) {
                if (steady && lastTick >= 0) {
                    ++gaps[frame - lastTick];
                }
                lastTick = frame;
                steady = true;
            }
            xp = value;
        }
        if (speed <= 10 || speed > limit) {
            steady = false;
        }
    }

    int steadyTicks = 0;
    for (const auto& [frames, count] : gaps) {
        steadyTicks += count;
        EXPECT_EQ(frames, 60) << count << " ticks came " << frames << " frames after the previous one";
    }
    EXPECT_GE(steadyTicks, 60) << "at least a minute of steady driving in the level";
}

} // namespace
} // namespace cr::test
