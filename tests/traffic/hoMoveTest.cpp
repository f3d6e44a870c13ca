/*
 * Checks how a path mover travels: the waypoint order of the loop kinds, stops, pauses, changes of
 * speed, the approach to the path, waypoint messages, and stopping, restarting or changing paths.
 * A test builds a path and a mover, adjusts the mover's fields and then runs a first frame, in
 * which the mover starts itself; what is set before that frame shapes the whole journey. Results
 * are read from the position, the animator's pose, the messages caught on the same object and the
 * "traffic" trace lines. Expected times follow from distance over speed at 60 frames a second.
 */
#include "traffic/hoMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "support/EngineFixture.h"
#include "world/CharacterAnimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// Takes the messages a mover sends to its own object.
class MessageLog : public Component {
public:
    // Notes a message as name(argument). For "Arrive" the argument is the waypoint's index, and
    // the mover's flag is read at that same moment, so `visits` and `backward` match entry by
    // entry. That needs a hoMove on the same object.
    bool OnMessage(std::string_view name, const std::string& arg) override {
        received.push_back(std::string(name) + "(" + arg + ")");
        if (name == "Arrive") {
            visits.push_back(std::stoi(arg));
            backward.push_back(gameObject().GetComponent<hoMove>()->repeat);
        }
        return true;
    }
    std::vector<std::string> received;
    std::vector<int> visits;    // waypoints by their "Arrive" messages
    std::vector<bool> backward; // the mover's repeat flag at each of them
};

// Waypoints 10 m apart along x, straight sections, 5 m/s: two seconds a section.
class hoMoveTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Table tests call TearDown and SetUp between their cases; without this, the event counts
        // of one case would include those of the cases before it.
        traceLines.clear();
        engine->AddSystem(MakeTweenSystem());
    }
    void TearDown() override {
        // The switch outlives the world, and one test turns it on.
        Log::SetTraceLog(false);
        EngineFixture::TearDown();
    }

    PathManager& MakePath(const std::vector<Vector3>& points) {
        GameObject& pathObject = world().CreateObject("Path");
        PathManager& path = pathObject.AddComponent<PathManager>();
        for (std::size_t i = 0; i < points.size(); ++i) {
            GameObject& waypoint = world().CreateObject("Waypoint" + std::to_string(i));
            waypoint.transform().SetPosition(points[i]);
            path.waypoints.push_back(waypoint.SelfRef());
        }
        return path;
    }

    // A mover on the path with an animator that shows its walk and idle clips.
    hoMove& MakeMover(PathManager& path, hoMove::LoopType loop, const char* name = "Car") {
        GameObject& object = world().CreateObject(name);
        object.AddComponent<CharacterAnimator>();
        hoMove& mover = object.AddComponent<hoMove>();
        mover.pathContainer = path.SelfRefAs<PathManager>();
        mover.pathtype = PathType::Linear;
        mover.looptype = loop;
        mover.walkAnim = "Walk";
        mover.idleAnim = "Idle";
        // The start comes with the first frame, not here, so a test can still set the speed, stops
        // or messages after this method returns.
        mover.onStart = true;
        return mover;
    }

    static std::string Pose(const hoMove& mover) {
        return mover.gameObject().GetComponent<CharacterAnimator>()->pose();
    }
    static float X(const hoMove& mover) { return mover.transform().position().x; }

    // Runs frames until `done` holds (at most `limit` seconds); returns the game time then.
    template <class Done>
    double RunUntil(Done done, double limit) {
        // `done` is tested before each frame, so the returned time is at most about a frame late.
        // On a timeout the test is marked as failed but goes on, and the time returned is the
        // moment of giving up.
        const double start = Time::time();
        while (!done() && Time::time() - start < limit) {
            RunFrames(1);
        }
        EXPECT_TRUE(done()) << "not reached within " << limit << " s";
        return Time::time();
    }

    std::vector<Vector3> line3 = {{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};
};

TEST_F(hoMoveTest, EachLoopKindVisitsTheWaypointsInItsOrder) {
    struct Case {
        const char* name;
        hoMove::LoopType loop;
        bool closePath;
        int waypointCount;
        std::vector<int> visits; // waypoints in the order reached (empty: checked as random)
        bool jumpsBack;          // goes from the last waypoint to the first at once
        int ends;                // "end" trace events in the run
        float speed = 5;
    };
    using L = hoMove::LoopType;
    // The run lasts 17 s. An open 20 m path takes 4 s a pass, so loop and ping-pong finish a pass
    // at 4, 8, 12 and 16 s, which gives four ends. The closed loop adds the 20 m back from the
    // last waypoint to the first, 40 m or 8 s a round, so it has two. With `ends` at 0 the number
    // is not checked.
    const std::vector<Case> cases = {
        {"none", L::none, false, 3, {0, 1, 2}, false, 1},
        {"loop", L::loop, false, 3, {0, 1, 2, 0, 1, 2, 0, 1}, true, 4},
        {"closed loop", L::loop, true, 3, {0, 1, 2, 0, 1, 2}, false, 2},
        {"ping-pong", L::pingPong, false, 3, {0, 1, 2, 1, 0, 1, 2, 1}, false, 4},
        {"random", L::random, false, 4, {}, false, 0, 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The test framework has already run SetUp once, so tearing down comes first; the world of
        // the last case is left for the framework's own TearDown.
        TearDown();
        SetUp();
        std::vector<Vector3> points = line3;
        if (c.waypointCount == 4) {
            points.push_back({30, 0, 0});
        }
        PathManager& path = MakePath(points);
        hoMove& mover = MakeMover(path, c.loop);
        mover.closePath = c.closePath;
        mover.speed = c.speed;
        MessageLog& log = mover.gameObject().AddComponent<MessageLog>();
        for (int i = 0; i < c.waypointCount; ++i) {
            // Slot 0 of each waypoint sends that waypoint's index, which lets the log show the
            // order of arrival.
            MessageOptions& arrive = mover.GetMessageOption(i, 0);
            arrive.message[0] = "Arrive";
            arrive.type[0] = MessageOptions::ValueType::Numeric;
            arrive.num[0] = static_cast<float>(i);
        }
        float largestStep = 0;
        RunFrames(1);
        for (int frame = 0; frame < 60 * 17; ++frame) {
            const float lastX = X(mover);
            RunFrames(1);
            largestStep = std::max(largestStep, std::abs(X(mover) - lastX));
        }
        const std::vector<int>& visits = log.visits;
        if (c.visits.empty()) {
            // Every cycle of four begins where the previous one ended and visits each waypoint once.
            ASSERT_GE(visits.size(), 7u);
            EXPECT_EQ(visits[0], 0);
            // Windows of four visits taken every three share their border visit: 0 to 3, then 3 to
            // 6. The seven visits required above therefore give at least two whole cycles.
            for (std::size_t start = 0; start + 4 <= visits.size(); start += 3) {
                std::set<int> cycle(visits.begin() + static_cast<long>(start),
                                    visits.begin() + static_cast<long>(start) + 4);
                EXPECT_EQ(cycle.size(), 4u) << "cycle from visit " << start;
            }
        } else {
            // Only the beginning is compared, since a run may reach more waypoints than are
            // listed: ping-pong is back at waypoint 0 for a ninth visit at 16 s.
            ASSERT_GE(visits.size(), c.visits.size());
            EXPECT_EQ(std::vector<int>(visits.begin(), visits.begin() + static_cast<long>(c.visits.size())), c.visits);
        }
        if (c.loop == L::pingPong) {
            // The turn happens on arrival, so the end waypoints are entered with the new direction.
            // The turn is made on arrival at an end, so that end's messages go out on the new way.
            ASSERT_GE(log.backward.size(), 8u);
            // Set against the visits 0 1 2 1 0 1 2 1, the flag is already true on the first
            // arrival at 2 and already false on the return to 0.
            EXPECT_EQ(std::vector<bool>(log.backward.begin(), log.backward.begin() + 8),
                      (std::vector<bool>{false, false, true, true, false, false, true, true}));
        }
        if (c.loop == L::none) {
            EXPECT_FLOAT_EQ(X(mover), 20);
            EXPECT_FALSE(mover.tween.isActive());
            EXPECT_EQ(Pose(mover), "Idle");
        }
        // Normal travel covers 5 / 60 = 0.08 m a frame, or 0.25 m at 15 m/s, while a jump from the
        // last waypoint to the first is 20 m; 5 m tells the two apart with room to spare.
        EXPECT_EQ(largestStep > 5, c.jumpsBack) << "largest step " << largestStep;
        if (c.ends > 0) {
            std::vector<std::string> events = TraceOf("traffic");
            EXPECT_EQ(
                std::count_if(events.begin(), events.end(),
                              [](const std::string& l) { return l.find(R"("event":"end")") != std::string::npos; }),
                c.ends);
        }
        ASSERT_FALSE(TraceOf("traffic").empty());
        EXPECT_NE(TraceOf("traffic").front().find(R"("name":"Car","event":"start","waypoint":0)"), std::string::npos);
    }
}

TEST_F(hoMoveTest, AStopTimeHoldsTheMoverOnItsWaypointWithTheIdleClip) {
    struct Case {
        float stop;
        double arrival; // seconds to the last waypoint
    };
    // 20 m at 5 m/s take 4 s, and the stop on the middle waypoint adds its 2.5 s.
    for (const Case& c : {Case{0.0f, 4.0}, Case{2.5f, 6.5}}) {
        SCOPED_TRACE(c.stop);
        TearDown();
        SetUp();
        hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
        mover.StopAtPoint = {0, c.stop}; // shorter than the path: padded with 0
        RunFrames(1);
        const double start = Time::time();
        RunUntil([&] { return X(mover) >= 10; }, 3);
        // Half a second later the mover is either still well inside the stop or about 2.5 m past
        // the waypoint.
        RunFrames(30);
        if (c.stop > 0) {
            EXPECT_FLOAT_EQ(X(mover), 10) << "stands on the waypoint";
            EXPECT_EQ(Pose(mover), "Idle");
            // Entry 0 is the start event, so the stop must be the very next thing traced.
            EXPECT_EQ(TraceOf("traffic")[1].find(R"("event":"stop","waypoint":1)") != std::string::npos, true);
        } else {
            EXPECT_GT(X(mover), 10);
            EXPECT_EQ(Pose(mover), "Walk");
        }
        const double arrived = RunUntil([&] { return X(mover) >= 20; }, 10);
        EXPECT_NEAR(arrived - start, c.arrival, 0.1);
        EXPECT_EQ(mover.StopAtPoint.size(), 3u);
    }
}

TEST_F(hoMoveTest, PauseDuringAStopEndsItAndResumeGoesStraightOn) {
    hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
    mover.StopAtPoint = {0, 10, 0};
    RunFrames(1);
    RunUntil([&] { return X(mover) >= 10; }, 3);
    RunFrames(60); // one second into the ten-second stop
    mover.Pause();
    RunFrames(120);
    EXPECT_FLOAT_EQ(X(mover), 10);
    EXPECT_EQ(Pose(mover), "Idle");
    mover.Resume();
    const double resumed = Time::time();
    RunFrames(2);
    EXPECT_EQ(Pose(mover), "Walk");
    // If the nine seconds left of the stop were served after Resume, the arrival would come about
    // 11 s later. The limit of 12 s lets such a run still reach the end, so the time check below
    // reports it and not the timeout.
    const double arrived = RunUntil([&] { return X(mover) >= 20; }, 12);
    EXPECT_NEAR(arrived - resumed, 2.0, 0.1) << "the rest of the stop is not served";
}

TEST_F(hoMoveTest, PauseMidSectionHoldsTheMoverWhereItIs) {
    hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
    // One frame to start and 60 to travel put the mover about 5 m along, in the middle of the
    // first section.
    RunFrames(61);
    mover.Pause();
    const float held = X(mover);
    RunFrames(120);
    EXPECT_FLOAT_EQ(X(mover), held);
    mover.Resume();
    RunFrames(30);
    EXPECT_GT(X(mover), held);
}

TEST_F(hoMoveTest, ChangeSpeedScalesThePaceInBothModes) {
    struct Case {
        const char* name;
        hoMove::TimeValue mode;
        float speed;    // 5 m/s, or 5 s for the 20 m path
        double section; // seconds for the first 10 m after ChangeSpeed(10)
        float timeScale;
    };
    // In speed mode the tween's scale is the new speed over the original, 10 / 5 = 2, and 10 m
    // take 1 s. In time mode `speed` is a duration, so the ratio turns over: 5 / 10 = 0.5, the
    // whole 20 m take 10 s and the first half 5 s.
    for (const Case& c :
         {Case{"speed", hoMove::TimeValue::speed, 5, 1.0, 2.0f}, Case{"time", hoMove::TimeValue::time, 5, 5.0, 0.5f}}) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
        mover.timeValue = c.mode;
        mover.speed = c.speed;
        // The tween that ChangeSpeed rescales exists only once the mover has started.
        RunFrames(1);
        const double start = Time::time();
        mover.ChangeSpeed(10);
        EXPECT_FLOAT_EQ(mover.tween.timeScale(), c.timeScale);
        EXPECT_FLOAT_EQ(mover.speed, 10);
        // The original value must survive the change, because the scale is measured against it.
        EXPECT_FLOAT_EQ(mover.originSpeed, 5);
        const double arrived = RunUntil([&] { return X(mover) >= 10; }, 8);
        EXPECT_NEAR(arrived - start, c.section, 0.1);
    }
}

TEST_F(hoMoveTest, ADurationOfZeroIsRefusedInTimeMode) {
    hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
    mover.timeValue = hoMove::TimeValue::time;
    RunFrames(1);
    // The scale in time mode is the original duration over the new one, which has no finite value
    // for zero; the call has to leave both the speed and the scale as they were.
    mover.ChangeSpeed(0);
    EXPECT_FLOAT_EQ(mover.speed, 5);
    EXPECT_FLOAT_EQ(mover.tween.timeScale(), 1);
}

TEST_F(hoMoveTest, TheApproachOfATwoWaypointPathRunsFromWhereTheObjectStandsToTheFirstWaypoint) {
    hoMove& mover = MakeMover(MakePath({{0, 0, 0}, {10, 0, 0}}), hoMove::LoopType::none);
    mover.transform().SetPosition({0, 0, -10});
    mover.moveToPath = true;
    RunFrames(1);
    // During the approach wpPos holds a route of its own, from the object's position to waypoint
    // 0, and not the points of the path.
    ASSERT_EQ(mover.wpPos.size(), 2u);
    EXPECT_EQ(mover.wpPos[0], Vector3(0, 0, -10));
    EXPECT_EQ(mover.wpPos[1], Vector3(0, 0, 0));
    RunFrames(60);
    EXPECT_NEAR(mover.transform().position().z, -5, 0.2) << "half way along the approach";
    EXPECT_FLOAT_EQ(X(mover), 0);
    // moveToPath drops when the approach is done; the mover then goes on along the path itself
    // without another call.
    RunUntil([&] { return !mover.moveToPath; }, 3);
    EXPECT_NEAR(mover.transform().position().z, 0, 1e-4);
    EXPECT_EQ(mover.wpPos.size(), 2u);
    RunUntil([&] { return mover.currentPoint == 1; }, 3);
    EXPECT_FLOAT_EQ(X(mover), 10);
}

TEST_F(hoMoveTest, AMoverWithoutAPathWarnsAndStaysPut) {
    // The "log" trace lines read below depend on this switch.
    Log::SetTraceLog(true);
    GameObject& object = world().CreateObject("LostBus");
    object.transform().SetPosition({3, 0, 0});
    hoMove& mover = object.AddComponent<hoMove>();
    mover.onStart = true;
    RunFrames(30);
    std::vector<std::string> logs = TraceOf("log");
    // One line after thirty frames: the warning is given once and not repeated frame by frame.
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find("LostBus has no path! Please set Path Container."), std::string::npos) << logs[0];
    EXPECT_FLOAT_EQ(X(mover), 3);
    EXPECT_TRUE(TraceOf("traffic").empty());
}

TEST_F(hoMoveTest, WaypointMessagesReachTheObjectWithTheirArguments) {
    hoMove& mover = MakeMover(MakePath(line3), hoMove::LoopType::none);
    MessageLog& log = mover.gameObject().AddComponent<MessageLog>();
    // Asking for slot 1 of waypoint 1 also brings this record to two slots, 0 and 1.
    MessageOptions& first = mover.GetMessageOption(1, 1); // every waypoint gets a record
    ASSERT_EQ(mover._messages.size(), 3u);
    ASSERT_EQ(first.slotCount(), 2);
    first.message = {"Honk", "SetSign"};
    // A slot's type picks the list its argument is taken from, at the slot's own index: slot 0
    // reads num[0] and slot 1 reads vect3[1].
    first.type = {MessageOptions::ValueType::Numeric, MessageOptions::ValueType::Vector3};
    first.num[0] = 2.5f;
    first.vect3[1] = {1, 0, -3};
    MessageOptions& last = mover.GetMessageOption(2, 0);
    last.message[0] = "Park";
    last.type[0] = MessageOptions::ValueType::Text;
    last.text[0] = "Depot";
    RunFrames(60 * 5);
    // Five seconds cover the 4 s journey. Waypoint 0 has a record too, but no message was set in
    // it, so nothing arrives from there.
    EXPECT_EQ(log.received, (std::vector<std::string>{"Honk(2.5)", "SetSign(1,0,-3)", "Park(Depot)"}));
}

TEST_F(hoMoveTest, ALeadingEngineThatFinishesStopsItsWagons) {
    GameObject& train = world().CreateObject("AITrain");
    PathManager& path = MakePath(line3);
    hoMove& engineMover = MakeMover(path, hoMove::LoopType::none, "Engine");
    engineMover.Isengine = true;
    // A looping wagon does not finish by itself, so its standstill below must come from the
    // engine. At 2 m/s it is about 8 m along when the engine arrives after 4 s.
    hoMove& wagon = MakeMover(path, hoMove::LoopType::loop, "Wagon");
    wagon.speed = 2; // still on its way when the engine arrives
    // Apart from the path, the common parent is all that ties engine and wagon together.
    engineMover.transform().SetParent(&train.transform());
    wagon.transform().SetParent(&train.transform());
    RunUntil([&] { return !engineMover.tween.isActive() && engineMover.currentPoint == 2; }, 6);
    // One more frame lets the stop take effect on the wagon before its position is noted,
    // whichever of the two is updated first.
    RunFrames(1);
    const float held = X(wagon);
    EXPECT_GT(held, 0) << "the wagon was under way";
    RunFrames(60);
    EXPECT_FLOAT_EQ(X(wagon), held);
    EXPECT_FALSE(wagon.tween.isActive());
    EXPECT_EQ(Pose(wagon), "Idle");
}

TEST_F(hoMoveTest, AStoppedMoverStartsAgainFromItsWaypointAndResetOrSetPathGoBackToTheStart) {
    PathManager& path = MakePath(line3);
    hoMove& mover = MakeMover(path, hoMove::LoopType::loop);
    // x = 12 lies 2 m past waypoint 1, far enough for the restart to show as a step back to 10.
    RunUntil([&] { return X(mover) >= 12; }, 4);
    mover.Stop();
    EXPECT_EQ(Pose(mover), "Idle");
    RunFrames(30);
    EXPECT_NEAR(X(mover), 12, 0.1) << "a stopped mover stays where it is";
    ASSERT_EQ(mover.currentPoint, 1);

    mover.StartMove(); // goes on from waypoint 1, along the path as it lies
    RunFrames(1);
    EXPECT_NEAR(X(mover), 10, 0.2);
    const double restarted = Time::time();
    // The bound sits a millimetre below 20 to accept a position that rounding leaves just short of
    // it; a looping mover soon leaves the end again, so an exact comparison could miss the
    // arrival.
    const double arrived = RunUntil([&] { return X(mover) >= 20 - 1e-3f; }, 3);
    EXPECT_NEAR(arrived - restarted, 2.0, 0.1) << "the last 10 m at 5 m/s";
    RunFrames(1); // the mover takes in its arrival at the end

    mover.Reset();
    EXPECT_EQ(mover.currentPoint, 0);
    EXPECT_FLOAT_EQ(X(mover), 0);
    RunFrames(60);
    EXPECT_FLOAT_EQ(X(mover), 0) << "Reset does not start the mover";

    PathManager& other = MakePath({{0, 0, 50}, {0, 0, 60}});
    // Unlike Reset, SetPath sets the mover going without a StartMove: one second at 5 m/s takes it
    // from z = 50 to 55.
    mover.SetPath(other.SelfRefAs<PathManager>());
    RunFrames(60);
    EXPECT_NEAR(mover.transform().position().z, 55, 0.2);
    // The first start, StartMove and SetPath give three lines and the arrival at the end the
    // fourth; Stop and Reset add none.
    EXPECT_EQ(TraceOf("traffic").size(), 4u) << "one start each, one end of the first path";
}

} // namespace
} // namespace cr::test
