#include "content/level/LevelCatalogue.h"
#include "content/scenes/GameplayScenes.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "play/GamePlayManager.h"
#include "play/TrainMovementScript.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "traffic/AIWayPointMovement.h"
#include "traffic/PathManager.h"
#include "traffic/TrainAIEnableOnTrigger.h"
#include "traffic/hoMove.h"
#include "world/LevelEnabler.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cr {
namespace {

// The test level tests/content/scenes/traffic/level02.json in play: level 2's main line with a
// crossing "FarmRoad" at 300 m (the road at right angles, the track running along +Z there) and
// a second line "goods" beside it (40 m to the right, 200 m straight, an arc, 200 m). Its start
// zones, far along the main line, hold a pickup "Tractor" over the crossing from 30 m left of
// the track to 30 m right, a goods train "Freight" of an engine and two wagons along "goods"
// from 60 m to 400 m, and a lorry "MilkVan" going to and fro on the crossing itself, from 3 m left of the track to 3 m
// right at 1 m/s (so it always stands across the rails), whose zone the train never reaches. A
// last zone holds a follower "Trike" walking from (-50, 0, 300) to (-50, 0, 340) at 2 m/s, and
// a shunting engine "Shunter" with one wagon going along +Z from (-80, 0, 100) to (-80, 0, 200).
class TrafficPlacerTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        static std::shared_ptr<const LevelCatalogue> levels = std::make_shared<const LevelCatalogue>(
            LevelCatalogue::LoadFolder(std::string(CAB_RIDE_TEST_DIR) + "/content/scenes/traffic"));
        ASSERT_TRUE(levels->problems().empty()) << levels->problems().front();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        GameplayScenes::Register(levels);
        GlobalVariables::iCurrentLevel = 2;
        GlobalVariables::i_CurrentTrainSelected = 0;
        ASSERT_TRUE(engine->Start(SceneNameOf(LevelTheme::Snow)));
        for (int frame = 0; frame < 600 && GlobalVariables::mGameState != eGAME_STATE::GamePlay; ++frame) {
            RunFrames(1);
        }
        ASSERT_EQ(GlobalVariables::mGameState, eGAME_STATE::GamePlay);
    }

    void RunSeconds(int seconds) { RunFrames(seconds * 60); }
    GameObject& Object(const std::string& path) {
        Transform* found = world().Find("Level2")->transform().Find(path);
        EXPECT_NE(found, nullptr) << path;
        return found->gameObject();
    }
    Vector3 Position(const std::string& path) { return Object(path).transform().position(); }
    // The start zone that holds the mover `name`.
    TrainAIEnableOnTrigger& ZoneOf(const std::string& name) {
        for (Transform* child : world().Find("Level2")->transform().children()) {
            if (auto* zone = child->gameObject().GetComponent<TrainAIEnableOnTrigger>()) {
                if (zone->_TrainAIScript && zone->_TrainAIScript->gameObject().name() == name) {
                    return *zone;
                }
                for (const Ref<hoMove>& mover : zone->_CarsAIScript) {
                    if (mover->gameObject().name() == name ||
                        mover->transform().parent()->gameObject().name() == name) {
                        return *zone;
                    }
                }
            }
        }
        ADD_FAILURE() << "no start zone holds " << name;
        return *world()
                    .CreateObject("Missing")
                    .AddComponent<TrainAIEnableOnTrigger>()
                    .SelfRefAs<TrainAIEnableOnTrigger>();
    }
};

TEST_F(TrafficPlacerTest, VehiclesWaitAtTheirRoutesStartsAndTheirZoneSendsThemAlong) {
    const Vector3 road = Position("FarmRoad");
    const Vector3 left{-1, 0, 0}; // across the track, to its left seen along +Z

    // The pickup stands 30 m left of the track on the road, facing across it; its path is the
    // road's two ends.
    GameObject& tractor = Object("Tractor");
    EXPECT_EQ(tractor.tag(), "Obstacle");
    EXPECT_LT(glm::distance(tractor.transform().position(), road + left * 30.0f), 0.01f);
    EXPECT_GT(glm::dot(tractor.transform().rotation() * kVectorForward, -left), 0.99f);
    hoMove* tractorMove = tractor.GetComponent<hoMove>();
    ASSERT_NE(tractorMove, nullptr);
    EXPECT_EQ(tractorMove->pathContainer.Get(), Object("TractorPath").GetComponent<PathManager>());
    EXPECT_EQ(tractorMove->pathContainer->waypoints.size(), 2u);
    EXPECT_EQ(tractorMove->looptype, hoMove::LoopType::none);
    EXPECT_FLOAT_EQ(tractorMove->speed, 5.0f);
    EXPECT_TRUE(tractorMove->orientToPath);

    // The train's engine stands on "goods" at 60 m (x = 40), its wagons behind it: each car on a
    // path of its own, the engine's marked as the engine.
    const Vector3 engineStart = Position("Freight/FreightEngine");
    EXPECT_LT(glm::distance(engineStart, Vector3(40, 0, 60)), 0.05f);
    EXPECT_NEAR(glm::distance(engineStart, Position("Freight/FreightCar1")), 13.5f, 0.05f); // 7.5 + 6
    EXPECT_NEAR(glm::distance(Position("Freight/FreightCar1"), Position("Freight/FreightCar2")), 12.0f, 0.05f);
    TrainAIEnableOnTrigger& trainZone = ZoneOf("Freight");
    ASSERT_EQ(trainZone._CarsAIScript.size(), 3u);
    EXPECT_TRUE(trainZone._CarsAIScript[0]->Isengine);
    EXPECT_FALSE(trainZone._CarsAIScript[1]->Isengine);
    EXPECT_EQ(trainZone._CarsAIScript[2]->pathContainer.Get(), Object("FreightCar2Path").GetComponent<PathManager>());
    EXPECT_GT(Object("FreightPath").GetComponent<PathManager>()->waypoints.size(), 10u) << "sampled along the arc";

    RunSeconds(2);
    EXPECT_LT(glm::distance(tractor.transform().position(), road + left * 30.0f), 0.01f) << "waits for its zone";

    ZoneOf("Tractor").OnTriggerToEnableAIMovement();
    trainZone.OnTriggerToEnableAIMovement();
    RunSeconds(4);
    EXPECT_NEAR(glm::distance(tractor.transform().position(), road + left * 30.0f), 20.0f, 0.5f);
    EXPECT_NEAR(glm::dot(tractor.transform().position() - road, left), 10.0f, 0.5f) << "along the road";

    // Over 20 s the train runs 200 m, from the straight well into the arc, and stays coupled.
    for (int second = 0; second < 20; ++second) {
        RunSeconds(1);
        SCOPED_TRACE("after " + std::to_string(second + 1) + " s more");
        EXPECT_NEAR(glm::distance(Position("Freight/FreightEngine"), Position("Freight/FreightCar1")), 13.5f, 0.3f);
        EXPECT_NEAR(glm::distance(Position("Freight/FreightCar1"), Position("Freight/FreightCar2")), 12.0f, 0.3f);
    }
    EXPECT_GT(Position("Freight/FreightEngine").x, 40.5f) << "the arc bends the route to the right";
    EXPECT_GT(Position("Freight/FreightEngine").z, 250.0f);
}

TEST_F(TrafficPlacerTest, AZoneWithAFollowerStartsOnlyItAndWagonsOfAFreeRouteStandBehindTheEngine) {
    GameObject& trike = Object("Trike");
    TrainAIEnableOnTrigger& zone = ZoneOf("Trike");
    ASSERT_EQ(zone._TrainAIScript.Get(), trike.GetComponent<AIWayPointMovement>());
    EXPECT_EQ(zone._TrainAIScript->_WayPoints.size(), 2u);
    EXPECT_EQ(trike.GetComponent<hoMove>(), nullptr);

    // The wagon's path is the engine's moved 13.5 m back along it: it starts behind the route.
    const Vector3 engine = Position("Shunter/ShunterEngine");
    EXPECT_LT(glm::distance(engine, Vector3(-80, 0, 100)), 0.01f);
    EXPECT_LT(glm::distance(Position("Shunter/ShunterCar1"), Vector3(-80, 0, 86.5f)), 0.01f);

    zone.OnTriggerToEnableAIMovement();
    RunSeconds(4);
    EXPECT_NEAR(trike.transform().position().z, 308.0f, 0.1f);
    EXPECT_LT(glm::distance(Position("Shunter/ShunterEngine"), engine), 0.01f) << "the follower alone is started";
}

TEST_F(TrafficPlacerTest, APlayerTrainRunIntoAVehicleOnTheCrossingCrashesAndTheVehicleStops) {
    GameObject& lorry = Object("MilkVan");
    GamePlayManager* manager = GamePlayManager::Instance.Get();
    ASSERT_NE(manager, nullptr);
    ASSERT_NE(TrainMovementScript::Instance.Get(), nullptr);
    ZoneOf("MilkVan").OnTriggerToEnableAIMovement();
    RailConsist* train = TrainMovementScript::Instance->gameObject().GetComponent<RailConsist>();
    ASSERT_NE(train, nullptr);
    // The player's train runs at 12 m/s from 150 m towards the crossing at 300 m.
    for (int frame = 0; frame < 30 * 60 && GlobalVariables::mGameState == eGAME_STATE::GamePlay; ++frame) {
        train->SetSpeed(12);
        RunFrames(1);
    }
    ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed)
        << "the train's front at " << train->frontPoint().z << " m";
    EXPECT_TRUE(manager->mb_isCrashed);
    Rigidbody* thrown = lorry.GetComponent<Rigidbody>();
    ASSERT_NE(thrown, nullptr) << "the lorry was hit";
    EXPECT_FLOAT_EQ(thrown->mass(), 500.0f);
    const auto lorryEvents = [&] {
        long count = 0;
        for (const std::string& line : TraceOf("traffic")) {
            count += line.find("\"name\":\"MilkVan\"") != std::string::npos ? 1 : 0;
        }
        return count;
    };
    EXPECT_GE(lorryEvents(), 2) << "it was moving: started, and turned at an end of its way";
    // The crash stopped its mover: it no longer turns at the ends of its way, which it did every
    // 6 s, and the physics alone moves it.
    const long before = lorryEvents();
    RunSeconds(14);
    EXPECT_EQ(lorryEvents(), before);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
}

} // namespace
} // namespace cr
