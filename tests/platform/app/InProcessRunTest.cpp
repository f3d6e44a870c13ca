#include "platform/app/Application.h"

#include <gtest/gtest.h>

#include <variant>

namespace cr {
namespace {

std::int64_t Frames(const InProcessRun& run) {
    for (const TraceField& field : run.result) {
        if (field.first == "frames") {
            return std::get<std::int64_t>(field.second.value);
        }
    }
    ADD_FAILURE() << "the result has no frames";
    return -1;
}

// Runs in one process one after another each count from their own start: the second run of two
// seconds lasts two seconds too, not the one frame left after the first run's clock.
TEST(InProcessRunTest, EachRunStartsWithItsClocksAtZero) {
    GameHooks hooks;
    hooks.version = "test";
    hooks.dataDirectory = CAB_RIDE_DATA_DIR;
    int frames = 0;
    const std::function<void()> countFrame = [&frames] { ++frames; };
    for (int run = 0; run < 3; ++run) {
        frames = 0;
        InProcessRun result =
            RunInProcess({"--headless", "--prefs", ":memory:", "--max-seconds", "2"}, hooks, countFrame);
        EXPECT_EQ(result.exitStatus, 0) << "run " << run;
        EXPECT_EQ(Frames(result), 120) << "run " << run;
        EXPECT_EQ(frames, 120) << "run " << run;
    }
}

} // namespace
} // namespace cr
