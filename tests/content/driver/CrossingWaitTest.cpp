#include "content/driver/BuiltInDriver.h"
#include "content/driver/CrossingWatch.h"
#include "content/driver/RoutePlan.h"
#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneRegistry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/InterfaceSystem.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

namespace cr::test {
namespace {

// A car's body as the traffic builds it: a solid box 1.8 m wide, 1.5 m high and 4.3 m long, no
// Rigidbody, on an object tagged "Obstacle" whose front is +Z.
GameObject& AddCar(World& world, const std::string& name) {
    GameObject& car = world.CreateObject(name);
    car.SetTag("Obstacle");
    car.AddComponent<BoxCollider>(Vector3(1.8f, 1.4f, 4.3f), Vector3(0, 0.8f, 0));
    return car;
}

// The crossing watch on its own: a crossing object at the origin turned to a track that runs
// along +Z, and one car placed in its frame.
class CrossingWatchTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakePhysicsSystem());
        SceneRegistry::Register("Crossing", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Crossing"));
        world().CreateObject("Road");
        train = &world().CreateObject("PlayerTrain");
    }
    void Watch(float angle) { watch.Find({{"Road", 0, -15, angle}}, *train); }

    GameObject* train = nullptr;
    CrossingWatch watch;
};

TEST_F(CrossingWatchTest, AVehicleOccupiesTheCrossingOnlyWhereTheTrainWouldMeetIt) {
    struct Case {
        const char* what;
        float angle;   // between road and track, degrees
        Vector3 at;    // the car's middle in the crossing's frame (X across the track, Z along it)
        float heading; // degrees about up: 90 points the car along the road at a square crossing
        bool occupied;
    };
    const Case cases[] = {
        {"standing on the rails", 90, {0, 0, 0}, 90, true},
        {"its nose over the ballast's edge", 90, {5.0f, 0, 0}, 90, true},
        {"waiting behind the gates, 4.5 m out", 90, {7.0f, 0, 0}, 90, false},
        {"40 m down the road", 90, {40, 0, 0}, 90, false},
        {"beside the road, next to the track", 90, {2.5f, 0, 6.5f}, 0, false},
        {"on a skew road where it meets the track", 60, {0.6f, 0, 1.0f}, 60, true},
        {"on a skew road, 40 m down it", 60, {34.6f, 0, 20.0f}, 60, false},
        {"on the track 6 m along it, beside a skew road", 60, {0, 0, 6.0f}, 0, true},
        {"on the track 9 m along it, clear of a skew road", 60, {0, 0, 9.0f}, 0, false},
    };
    for (const Case& c : cases) {
        GameObject& car = AddCar(world(), "Car");
        car.transform().SetPosition(c.at);
        car.transform().SetEulerAngles({0, c.heading, 0});
        Watch(c.angle);
        EXPECT_EQ(watch.Occupied(0), c.occupied) << c.what;
        world().Destroy(car);
        RunFrames(1);
    }
}

TEST_F(CrossingWatchTest, AVehicleHeadingForTheCrossingCountsBeforeItArrivesAndOneLeavingItDoesNot) {
    // At 5 m/s a car 20 m down the road reaches the danger area in about 3 s; one driving away
    // from 8 m never does.
    struct Case {
        const char* what;
        float start, speed; // along the road from the track's centre line, metres and m/s
        bool occupied;
    };
    const Case cases[] = {
        {"coming at 5 m/s from 20 m", 20, -5, true},
        {"coming at 5 m/s from 40 m", 40, -5, false},
        {"leaving at 5 m/s from 8 m", 8, 5, false},
        {"standing at 8 m", 8, 0, false},
    };
    for (const Case& c : cases) {
        GameObject& car = AddCar(world(), "Car");
        car.transform().SetPosition({c.start, 0, 0});
        car.transform().SetEulerAngles({0, 90, 0});
        Watch(90);
        EXPECT_FALSE(watch.Occupied(0)) << c.what << ": first sight shows no move yet";
        for (int frame = 0; frame < 3; ++frame) {
            car.transform().SetPosition(car.transform().position() + Vector3(c.speed / 60.0f, 0, 0));
            RunFrames(1);
            EXPECT_EQ(watch.Occupied(0), c.occupied) << c.what << ", frame " << frame;
        }
        world().Destroy(car);
        RunFrames(1);
    }
}

TEST_F(CrossingWatchTest, ThePlayersOwnTrainTriggersAndVanishedVehiclesAreNotCounted) {
    GameObject& own = world().CreateObject("Tender");
    own.transform().SetParent(&train->transform(), false);
    own.SetTag("Obstacle");
    own.AddComponent<BoxCollider>(Vector3(3, 3, 10));
    GameObject& zone = AddCar(world(), "Zone");
    zone.GetComponent<BoxCollider>()->SetIsTrigger(true);
    GameObject& car = AddCar(world(), "Car");
    Watch(90);
    EXPECT_TRUE(watch.Occupied(0)) << "the car";
    world().Destroy(car);
    RunFrames(1);
    EXPECT_FALSE(watch.Occupied(0)) << "only the train's own tagged car and a trigger are left";
    EXPECT_FALSE(watch.Occupied(1)) << "no such crossing";
}

// Level 3 in its real scene with the built-in driver, and a car on the first crossing of its
// route, "DuneRoad".
class DriverAtCrossingTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        static auto shipped = std::make_shared<const std::shared_ptr<const LevelCatalogue>>(
            std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped()));
        Screen::SetSize(1280, 720);
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        engine->AddSystem(std::make_unique<BuiltInDriver>(shipped));
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        ClickEventManager::InstallAsClickRouter();
        GameplayScenes::Register(*shipped);
        BuiltInDriver::SetEnabled(false);
        GlobalVariables::iCurrentLevel = 3;
        GlobalVariables::i_CurrentTrainSelected = 0;
        const LevelDefinition& level = *(*shipped)->FindLevel(3).level;
        const RoutePlan plan = RoutePlan::Of(level);
        ASSERT_FALSE(plan.crossings().empty());
        ASSERT_EQ(plan.crossings().front().name, "DuneRoad");
        road = plan.crossings().front().road;
        ASSERT_TRUE(engine->Start(SceneNameOf(level.theme)));
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
        crossing = world().Find("DuneRoad");
        ASSERT_NE(crossing, nullptr);
        startDistance = Consist().distance();
    }
    void TearDown() override {
        BuiltInDriver::SetEnabled(false);
        EngineFixture::TearDown();
        Preferences::Uninstall();
    }

    static RailConsist& Consist() { return *TrainMovementScript::Instance->gameObject().GetComponent<RailConsist>(); }
    // The train's front, metres along the driver's path from "TrainPos".
    float Front() const { return static_cast<float>(Consist().distance() - startDistance); }
    static float Figure() { return TrainMovementScript::Instance->m_fTrainSpeed; }
    // A car standing across the track at the crossing, `out` metres down the road from the rails.
    GameObject& CarOnRoad(float out) {
        GameObject& car = AddCar(world(), "TestCar");
        const Transform& frame = crossing->transform();
        car.transform().SetPosition(frame.TransformPoint({out, 0, 0}));
        car.transform().SetRotation(frame.rotation() * EulerToQuaternion({0, 90, 0}));
        return car;
    }
    // Runs frames until `done` or `seconds` of game time have passed; whether `done` came.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) {
                return true;
            }
            RunFrames(1);
        }
        return done();
    }
    bool Completes() {
        return RunUntil([] { return GlobalVariables::mGameState == eGAME_STATE::LevelComplete; }, 400);
    }

    GameObject* crossing = nullptr;
    float road = 0;
    double startDistance = 0;
};

TEST_F(DriverAtCrossingTest, TheDriverWaitsBeforeARoadACarStandsOnAndGoesOnOnceItHasGone) {
    GameObject& car = CarOnRoad(0);
    BuiltInDriver::SetEnabled(true);
    ASSERT_TRUE(RunUntil([this] { return Front() > 50 && Figure() < 0.1f; }, 200)) << "the train came to a stand";
    const float stoodAt = Front();
    EXPECT_LT(stoodAt, road - CrossingWatch::kRoadHalfWidth - 2)
        << "the front stands clear of the road, " << road - stoodAt << " m before its centre line";
    EXPECT_GT(stoodAt, road - 40) << "the train drew up to the crossing";

    RunUntil([] { return false; }, 20);
    EXPECT_NEAR(Front(), stoodAt, 0.5f) << "it waits while the car stands there";
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);

    car.transform().SetPosition(crossing->transform().TransformPoint({40, 0, 0}));
    ASSERT_TRUE(RunUntil([this] { return Front() > road + 10; }, 60)) << "it goes over once the road is clear";
    ASSERT_TRUE(Completes());
    EXPECT_EQ(GamePlayManager::Instance->unlockedStars, 3);
}

TEST_F(DriverAtCrossingTest, ACarWellDownTheRoadDoesNotHoldTheTrainNorDoesOneThatHasGone) {
    CarOnRoad(40);
    world().Destroy(CarOnRoad(0)); // gone before the train sets off
    BuiltInDriver::SetEnabled(true);
    float slowest = 1e9f; // speed figure over the last 60 m before the road
    ASSERT_TRUE(RunUntil(
        [&] {
            if (Front() > road - 60) {
                slowest = std::min(slowest, Figure());
            }
            return Front() > road;
        },
        200));
    EXPECT_GT(slowest, 5) << "it ran on over the crossing";
    ASSERT_TRUE(Completes());
    EXPECT_EQ(GamePlayManager::Instance->unlockedStars, 3);
}

} // namespace
} // namespace cr::test
