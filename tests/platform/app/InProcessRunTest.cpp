#include "platform/app/Application.h"
#include "platform/app/ApplicationRun.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

namespace cr {
namespace {

std::int64_t Frames(const std::vector<TraceField>& result) {
    for (const TraceField& field : result) {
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
        EXPECT_EQ(Frames(result.result), 120) << "run " << run;
        EXPECT_EQ(frames, 120) << "run " << run;
    }
}

// The frame loop's body as the browser calls it: each step plays one frame, the step of the frame
// that ends the run says so, a step after that plays nothing, and Finish gives the result the
// looped run gives.
TEST(InProcessRunTest, ARunPlayedStepByStepEndsOnTheStepOfItsLastFrame) {
    GameHooks hooks;
    hooks.version = "test";
    hooks.dataDirectory = CAB_RIDE_DATA_DIR;
    RunOptions options;
    options.headless = true;
    options.prefs = ":memory:";
    options.maxSeconds = 0.5;
    std::vector<TraceField> result;
    ApplicationRun run(options, hooks, RunWatch{nullptr, &result});
    ASSERT_EQ(run.Start(), std::nullopt);
    EXPECT_FALSE(run.windowed());
    int steps = 0;
    for (bool goesOn = true; goesOn;) {
        goesOn = run.FrameStep();
        ++steps;
        ASSERT_EQ(Time::frameCount(), steps) << "one frame a step";
        ASSERT_LT(steps, 1000) << "the run did not end";
    }
    EXPECT_EQ(steps, 30) << "half a second of 1/60 s frames, the last one included";
    EXPECT_FALSE(run.FrameStep());
    EXPECT_EQ(Time::frameCount(), 30) << "no frame after the end";
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_EQ(Frames(result), 30);
    const auto named =
        std::find_if(result.begin(), result.end(), [](const TraceField& f) { return f.first == "result"; });
    ASSERT_NE(named, result.end());
    EXPECT_EQ(named->second.ToJson(), "\"timeout\"");
}

} // namespace
} // namespace cr
