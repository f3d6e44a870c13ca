/*
 * Checks when timers and coroutine routines wake, in what order, and how they are cancelled along
 * with the component that owns them. The fixture starts an empty scene with a single host
 * component, and the tests hand callbacks and routines to it, run a number of frames and compare
 * the frame numbers or logs left behind. A second of time is 60 frames here. The routines write
 * through references to locals of the test, which must stay alive until the routine has ended or
 * been cancelled.
 */
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "support/EngineFixture.h"

namespace cr {
namespace {

// Has no behaviour of its own; it exists to own the timers and routines under test.
class Host : public Component {};

class TimersAndRoutinesTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("S", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("S"));
        host = &world().CreateObject("Host").AddComponent<Host>();
    }
    Host* host = nullptr;
};

// Records the frame in which the wait ended. The caller starts the variable at 0, so 0 afterwards
// means that the wait is still going on.
Routine WaitThenMark(double seconds, bool unscaled, std::int64_t& frameMarked) {
    if (unscaled) {
        co_await WaitUnscaled{seconds};
    } else {
        co_await Wait{seconds};
    }
    frameMarked = Time::frameCount();
}

TEST_F(TimersAndRoutinesTest, ScaledClocksStandStillAtTimeScaleZeroAndUnscaledOnesDoNot) {
    std::int64_t scaledTimer = 0, unscaledTimer = 0, scaledRoutine = 0, unscaledRoutine = 0;
    host->Invoke([&] { scaledTimer = Time::frameCount(); }, 0.5);
    host->InvokeUnscaled([&] { unscaledTimer = Time::frameCount(); }, 0.5);
    host->StartRoutine(WaitThenMark(0.5, false, scaledRoutine));
    host->StartRoutine(WaitThenMark(0.5, true, unscaledRoutine));
    // Set before the first frame runs, so the scaled clocks gain nothing during the next 60 frames
    // while the unscaled ones reach 0.5 s at frame 30.
    Time::SetTimeScale(0);
    RunFrames(60);
    EXPECT_EQ(unscaledTimer, 30);
    EXPECT_EQ(unscaledRoutine, 30);
    EXPECT_EQ(scaledTimer, 0);
    EXPECT_EQ(scaledRoutine, 0);
    Time::SetTimeScale(1);
    RunFrames(60);
    // 60 frames at scale zero plus 30 at normal scale make 90.
    EXPECT_EQ(scaledTimer, 90) << "half a second of scaled time after the scale came back";
    EXPECT_EQ(scaledRoutine, 90);
    EXPECT_EQ(TraceOf("timescale").size(), 2u);
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner starts @" + std::to_string(Time::frameCount()));
    co_await Wait{0.1};
    log.push_back("inner ends @" + std::to_string(Time::frameCount()));
}

// Runs up to its first wait as soon as it is started, so the first log line carries the frame of
// the start. Awaiting Inner suspends this routine until Inner has finished.
Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer starts @" + std::to_string(Time::frameCount()));
    co_await NextFrame{};
    co_await Inner(log);
    log.push_back("outer goes on @" + std::to_string(Time::frameCount()));
}

TEST_F(TimersAndRoutinesTest, ARoutineAwaitingAnotherGoesOnInTheFrameTheOtherEnds) {
    std::vector<std::string> log;
    RunFrames(1);
    host->StartRoutine(Outer(log));
    RunFrames(20);
    // Started during frame 1; the next frame runs the inner routine at once; 0.1 s = 6 frames later both end.
    EXPECT_EQ(log,
              (std::vector<std::string>{"outer starts @1", "inner starts @2", "inner ends @8", "outer goes on @8"}));
}

TEST_F(TimersAndRoutinesTest, DisablingTheOwnerCancelsItsTimersAndRoutinesAlsoTheAwaitedOne) {
    std::vector<std::string> log;
    bool timerRan = false;
    host->Invoke([&] { timerRan = true; }, 0.2);
    host->StartRoutine(Outer(log));
    RunFrames(2);
    // By now the log holds the starts of both routines, and Inner is in the middle of its wait.
    // Disabling and enabling at once, with no frame between, tells cancelling from pausing:
    // anything merely paused would finish within the 60 frames that follow.
    host->SetEnabled(false);
    host->SetEnabled(true);
    RunFrames(60);
    EXPECT_FALSE(timerRan);
    EXPECT_EQ(log.size(), 2u) << "the inner routine was cancelled with its owner";
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

// Each link awaits the next; the innermost waits a frame, then every link ends in that frame.
Routine Chain(int depth, int& ended) {
    if (depth == 0) {
        co_await NextFrame{};
    } else {
        co_await Chain(depth - 1, ended);
    }
    ++ended;
}

// Far more links than the stack would hold if each routine resumed the next from inside itself,
// or if tearing one down destroyed the next from inside its own destruction.
TEST_F(TimersAndRoutinesTest, ALongChainOfRoutinesStartsEndsAndIsCancelledOnTheStackOfOne) {
    constexpr int kDepth = 200000;
    int ended = 0;
    host->StartRoutine(Chain(kDepth, ended));
    EXPECT_EQ(ended, 0) << "the whole chain started at once, down to the innermost's wait";
    RunFrames(1);
    // One more than the depth, because the innermost link at depth 0 counts itself as well.
    EXPECT_EQ(ended, kDepth + 1) << "the end of each link resumed the one awaiting it in the same frame";
    EXPECT_EQ(world().routines().runningCount(), 0u);

    int cancelled = 0;
    host->StartRoutine(Chain(kDepth, cancelled));
    // Cancelled before any frame runs, so no link gets past its wait and the count stays at 0.
    host->SetEnabled(false);
    RunFrames(1);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(world().routines().runningCount(), 0u);
}

// At 60 frames a second, 0.04 s and 0.05 s both fall due by the third frame. The earlier due time
// must still go first although it was added second, and the two equal ones keep the order in which
// they were added: 2 before 3.
TEST_F(TimersAndRoutinesTest, TimersDueTogetherRunInDueOrder) {
    std::vector<int> order;
    host->Invoke([&] { order.push_back(2); }, 0.05);
    host->Invoke([&] { order.push_back(1); }, 0.04);
    host->Invoke([&] { order.push_back(3); }, 0.05);
    RunFrames(10);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

} // namespace
} // namespace cr
