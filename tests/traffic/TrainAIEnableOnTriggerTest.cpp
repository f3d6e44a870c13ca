/*
 * Checks when a trigger zone sets its traffic moving: once a mover's delay has passed, with no
 * second start on a renewed entry, and not at all for the movers when the zone has a follower. The
 * tests fire the zone by calling OnTriggerToEnableAIMovement directly, so no physics is involved,
 * and read the outcome from positions and from the "start" trace events. The last test leaves the
 * zone out and drives the follower through its own start flag and the global game state. Sixty
 * headless frames make one second of game time.
 */
#include "traffic/TrainAIEnableOnTrigger.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/tween/TweenSystem.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "traffic/AIWayPointMovement.h"
#include "traffic/PathManager.h"
#include "traffic/hoMove.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// A start zone with waypoint movers on a straight 20 m path (5 m/s), and a follower on waypoints
// along z, in a level being played.
class TrainAIEnableOnTriggerTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakeTweenSystem());
        // The state is global and the follower moves only while it is GamePlay, so it is set here
        // and put back in TearDown for the tests that run afterwards.
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        zone = &world().CreateObject("Zone").AddComponent<TrainAIEnableOnTrigger>();
        path = &world().CreateObject("Path").AddComponent<PathManager>();
        for (float x : {0.0f, 10.0f, 20.0f}) {
            GameObject& waypoint = world().CreateObject("Waypoint");
            waypoint.transform().SetPosition({x, 0, 0});
            path->waypoints.push_back(waypoint.SelfRef());
        }
    }
    void TearDown() override {
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        EngineFixture::TearDown();
    }

    // The mover is not told to start itself, so it stands until the zone it is listed in starts
    // it; `delay` is its wait in seconds after the zone fires.
    hoMove& AddMover(const std::string& name, float delay) {
        hoMove& mover = world().CreateObject(name).AddComponent<hoMove>();
        mover.pathContainer = path->SelfRefAs<PathManager>();
        mover.pathtype = PathType::Linear;
        mover.looptype = hoMove::LoopType::none;
        mover.delaytime = delay;
        zone->_CarsAIScript.push_back(mover.SelfRefAs<hoMove>());
        return mover;
    }

    // The follower stands at the origin, neither linked to the zone nor started; a test does one
    // or the other itself.
    AIWayPointMovement& AddFollower(const std::vector<Vector3>& points) {
        GameObject& object = world().CreateObject("Follower");
        AIWayPointMovement& follower = object.AddComponent<AIWayPointMovement>();
        for (const Vector3& point : points) {
            GameObject& waypoint = world().CreateObject("FollowerPoint");
            waypoint.transform().SetPosition(point);
            follower._WayPoints.push_back(waypoint.SelfRef());
        }
        return follower;
    }

    // "start" trace events of the mover called `name`.
    long Starts(const std::string& name) const {
        const std::vector<std::string> lines = TraceOf("traffic");
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            // The two fields are searched for separately, so it does not matter what stands
            // between them. The closing quote keeps "Car1" from matching a longer name such as
            // "Car10".
            return line.find("\"name\":\"" + name + "\"") != std::string::npos &&
                   line.find("\"event\":\"start\"") != std::string::npos;
        });
    }

    TrainAIEnableOnTrigger* zone = nullptr;
    PathManager* path = nullptr;
};

TEST_F(TrainAIEnableOnTriggerTest, ADelayOfASecondOrMoreWaitsThatLongInGameTimeAShorterOneStartsAtOnce) {
    struct Case {
        float delay;
        double startsAfter; // seconds of game time after the zone fires
    };
    // 0.99 next to 1 pins the limit: less than a second counts as no delay, exactly a second is
    // waited in full.
    const std::vector<Case> cases = {{0, 0}, {0.5f, 0}, {0.99f, 0}, {1, 1}, {3, 3}};
    for (std::size_t i = 0; i < cases.size(); ++i) {
        AddMover("Car" + std::to_string(i), cases[i].delay);
    }
    RunFrames(1);
    const double fired = Time::time();
    zone->OnTriggerToEnableAIMovement();
    // Runs until just before and then just after the latest start, checking each mover on the way.
    for (int frame = 0; frame <= 200; ++frame) {
        const double elapsed = Time::time() - fired;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            SCOPED_TRACE("delay " + std::to_string(cases[i].delay) + " at " + std::to_string(elapsed) + " s");
            const std::string name = "Car" + std::to_string(i);
            // The frame in which a start falls due is left unchecked, as the start may come just
            // before or after the reading. For a delay of 1 the count must be 0 before 1 s and
            // exactly 1 from a frame past it. The last reading is at 200 frames, 3.33 s, which
            // covers the 3 s case.
            if (elapsed < cases[i].startsAfter - 1e-6) {
                EXPECT_EQ(Starts(name), 0);
            } else if (elapsed >= cases[i].startsAfter + Time::kHeadlessFrameTime + 1e-6) {
                EXPECT_EQ(Starts(name), 1);
            }
        }
        RunFrames(1);
    }
}

TEST_F(TrainAIEnableOnTriggerTest, AZoneWithAFollowerStartsOnlyTheFollower) {
    // With no delay, the car would set off at once if the zone still served its movers.
    hoMove& car = AddMover("Car", 0);
    AIWayPointMovement& follower = AddFollower({{0, 0, 10}});
    zone->_TrainAIScript = follower.SelfRefAs<AIWayPointMovement>();
    RunFrames(1);
    zone->OnTriggerToEnableAIMovement();
    RunFrames(60);
    EXPECT_TRUE(follower.mb_IsStart);
    EXPECT_GT(follower.transform().position().z, 1.5f);
    EXPECT_EQ(Starts("Car"), 0);
    EXPECT_FLOAT_EQ(car.transform().position().x, 0);
}

TEST_F(TrainAIEnableOnTriggerTest, ARenewedEntryLeavesAMovingMoverGoingAsItIs) {
    hoMove& car = AddMover("Car", 0);
    // One second in, this wait is still open. If the renewed entry queued another start, that
    // would fall due at 3 s, within the 3.5 s the test runs, and the count would be 2.
    hoMove& late = AddMover("Late", 2);
    RunFrames(1);
    zone->OnTriggerToEnableAIMovement();
    RunFrames(60); // the car is 5 m along; the late one still waits
    const float carX = car.transform().position().x;
    ASSERT_GT(carX, 4.0f);
    zone->OnTriggerToEnableAIMovement();
    RunFrames(150); // past the late one's first start
    EXPECT_EQ(Starts("Car"), 1);
    EXPECT_EQ(Starts("Late"), 1);
    // After 3.5 s at 5 m/s the car is about 17.5 m along, still short of the path's end at 20 m.
    EXPECT_GT(car.transform().position().x, carX + 10); // still going, not sent back to the start
    EXPECT_TRUE(zone->HasStarted(late));
}

TEST_F(TrainAIEnableOnTriggerTest, TheFollowerCoversItsSpeedInGameTimeAndHoldsOutsidePlay) {
    // Two waypoints 3 m apart along z, then 4 m along x: 7 m of travel at 2 m/s.
    AIWayPointMovement& follower = AddFollower({{0, 0, 3}, {4, 0, 3}});
    RunFrames(1);
    RunFrames(60);
    EXPECT_EQ(follower.transform().position(), Vector3(0, 0, 0)) << "moves before it is started";
    follower.mb_IsStart = true;
    RunFrames(60);
    EXPECT_NEAR(follower.transform().position().z, 2.0f, 1e-3f);

    for (eGAME_STATE held : {eGAME_STATE::Pause, eGAME_STATE::Station, eGAME_STATE::LevelFailed,
                             eGAME_STATE::LevelComplete, eGAME_STATE::InitialDelay}) {
        SCOPED_TRACE(std::string(EnumName(held)));
        GlobalVariables::mGameState = held;
        const Vector3 before = follower.transform().position();
        // In this half second a follower that kept moving would cover 1 m.
        RunFrames(30);
        EXPECT_EQ(follower.transform().position(), before);
    }
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;

    // Within a metre of the first waypoint it turns toward the second, and at the last it stays.
    RunFrames(60 * 5);
    // Five seconds allow 10 m of travel for the 5 m at most that remain, so the follower has come
    // to rest. waypointID stays at the last index and does not run past the list.
    EXPECT_EQ(follower.waypointID, 1);
    const Vector3 end = follower.transform().position();
    EXPECT_NEAR(end.x, 4.0f, 1e-4f);
    EXPECT_NEAR(end.z, 3.0f, 1e-4f);
    RunFrames(60);
    EXPECT_EQ(follower.waypointID, 1);
    EXPECT_EQ(follower.transform().position(), end);
}

} // namespace
} // namespace cr::test
