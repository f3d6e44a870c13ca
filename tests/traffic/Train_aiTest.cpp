#include "traffic/Train_ai.h"

#include "content/level/LevelFixture.h"
#include "content/level/LevelParser.h"
#include "content/level/LevelValidator.h"
#include "content/scenes/LevelRootBuilder.h"
#include "content/trains/AiTrainBuilder.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailHandling.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/RailRunBuilder.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenSystem.h"
#include "play/GameplayFixture.h"
#include "play/ProbeTrain.h"
#include "play/TrainMovementScript.h"
#include "support/EngineFixture.h"
#include "traffic/TrainAIEnableOnTrigger.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace cr::test {
namespace {

// A level being driven, its player train standing on the level's line at x = 0, and rolling AI
// trains set down on straight lines of their own beside it, each released by a curve zone of its
// own. Goods trains: a 20 t engine and 12 t wagons on 1 t wheelsets of radius 0.45 m, every
// wheel driven.
class RollingTrainTest : public GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        BuildLevel(2, {600});
        StartDriving();
        ASSERT_NE(TrainMovementScript::Instance.Get(), nullptr);
        player = TrainMovementScript::Instance->gameObject().GetComponent<RailConsist>();
        ASSERT_NE(player, nullptr);
    }

    // A straight line of `length` metres along +Z at `x`, joined to no other track.
    RailPiece& Line(float x, float length = 2000) {
        GameObject& line = world().CreateObject("AiLine");
        line.transform().SetPosition({x, 0, 0});
        RailRunBuilder::Options options;
        options.colliders = false;
        options.namePrefix = "AiPiece" + std::to_string(lines++);
        std::vector<GameObject*> pieces = RailRunBuilder::Build(line, {RailSegment::Straight(length)}, options);
        return *pieces.front()->GetComponent<RailPiece>();
    }

    // A rolling train with its front `along` metres up `piece`, and the curve zone that releases it.
    Train_ai& Rolling(const std::string& name, RailPiece& piece, float along, std::int32_t torque, int wagons) {
        AiTrainBuilder::Order order;
        order.name = name;
        order.torque = torque;
        order.wagons = wagons;
        order.seed = 7;
        Train_ai& train = AiTrainBuilder::Build(world().scenes().activeScene(), nullptr, order,
                                                SceneLook::Fresh(LevelTheme::Desert), piece, along);
        TrainAIEnableOnTrigger& zone = world().CreateObject("AICurveTrigger").AddComponent<TrainAIEnableOnTrigger>();
        zone.TrainAi = train.SelfRefAs<Train_ai>();
        zones.push_back(&zone);
        return train;
    }
    static RailConsist& ConsistOf(Train_ai& train) { return *train.gameObject().GetComponent<RailConsist>(); }

    // "start" trace events of the traffic called `name`.
    long Starts(const std::string& name) const {
        const std::vector<std::string> lines = TraceOf("traffic");
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
            return line.find("\"name\":\"" + name + "\",\"event\":\"start\"") != std::string::npos;
        });
    }

    RailConsist* player = nullptr;
    std::vector<TrainAIEnableOnTrigger*> zones;
    int lines = 0;
};

TEST_F(RollingTrainTest, TheTrainStandsUntilItsZoneReleasesItThenRollsOnItsOwnLineUnderItsWheelTorque) {
    constexpr std::int32_t kTorque = 3000; // N·m per wheel
    Train_ai& train = Rolling("Runaway", Line(30), 200, kTorque, 2);
    RailConsist& consist = ConsistOf(train);
    ASSERT_TRUE(consist.isPlaced());
    EXPECT_FALSE(train.enabled()) << "waits for its zone";
    ASSERT_EQ(train._WheelRigidBodys.size(), 12u) << "every wheelset of its three cars is driven";
    EXPECT_EQ(train._iConstantForMoveVelocity, kTorque);
    GameObject& root = train.gameObject();
    for (const char* car : {"RunawayEngine", "RunawayCar1", "RunawayCar2"}) {
        Transform* object = root.transform().Find(car);
        ASSERT_NE(object, nullptr) << car;
        EXPECT_EQ(object->gameObject().tag(), "Obstacle") << car;
        ASSERT_NE(object->gameObject().GetComponent<Rigidbody>(), nullptr) << car;
        EXPECT_EQ(object->gameObject().GetComponent<Rigidbody>()->consist(), &consist) << car;
    }
    Transform* wheelModel = root.transform().Find("RunawayEngine/FrontBogie/WheelModel0");
    ASSERT_NE(wheelModel, nullptr);
    const float playerStart = static_cast<float>(player->distance());

    RunSeconds(3);
    EXPECT_EQ(consist.distance(), 0) << "a train not yet released stands";
    EXPECT_EQ(consist.speed(), 0);
    EXPECT_EQ(Starts("Runaway"), 0);
    const float wheelAngle = wheelModel->localEulerAngles().x;

    zones.front()->OnTriggerMoveAi();
    EXPECT_TRUE(train.enabled());
    constexpr float kSeconds = 5;
    RunSeconds(kSeconds);
    // Twelve wheels push torque ÷ radius each against the whole train (adhesion would allow far
    // more); the cars' drag of 0.02/s takes a few per cent off.
    const RailHandling handling;
    const float mass = handling.engineMass + 2 * handling.carriageMass + 12 * handling.wheelMass;
    const float acceleration = 12 * kTorque / handling.wheelRadius / mass;
    EXPECT_NEAR(consist.speed(), acceleration * kSeconds, acceleration * kSeconds * 0.08f);
    EXPECT_NEAR(consist.distance(), acceleration * kSeconds * kSeconds / 2, acceleration * kSeconds * kSeconds * 0.05f);
    EXPECT_NEAR(consist.frontPoint().x, 30, 0.01f) << "on its own line";
    EXPECT_GT(consist.frontPoint().z, 200 + 10);
    EXPECT_NE(wheelModel->localEulerAngles().x, wheelAngle) << "the visible wheels roll with it";
    EXPECT_EQ(static_cast<float>(player->distance()), playerStart) << "the player's train stays put";
    EXPECT_EQ(player->speed(), 0);
    EXPECT_EQ(Starts("Runaway"), 1);

    // The zone stays active: a renewed entry changes nothing once the train rolls.
    zones.front()->OnTriggerMoveAi();
    EXPECT_TRUE(train.enabled());
    EXPECT_EQ(Starts("Runaway"), 1);
}

TEST_F(RollingTrainTest, MoreTorqueRollsTheTrainFaster) {
    const std::vector<std::int32_t> torques = {1500, 3000, 6000};
    std::vector<Train_ai*> trains;
    for (std::size_t i = 0; i < torques.size(); ++i) {
        trains.push_back(
            &Rolling("Rolling" + std::to_string(i), Line(30.0f * static_cast<float>(i + 1)), 100, torques[i], 1));
    }
    for (TrainAIEnableOnTrigger* zone : zones) {
        zone->OnTriggerMoveAi();
    }
    RunSeconds(4);
    for (std::size_t i = 1; i < trains.size(); ++i) {
        EXPECT_GT(ConsistOf(*trains[i]).speed(), ConsistOf(*trains[i - 1]).speed() * 1.8f) << torques[i];
    }
    EXPECT_GT(ConsistOf(*trains.front()).speed(), 0);
}

TEST_F(RollingTrainTest, APauseNeitherMovesTheTrainNorStoresUpTorqueForTheResume) {
    Train_ai& train = Rolling("Runaway", Line(30), 200, 3000, 2);
    RailConsist& consist = ConsistOf(train);
    zones.front()->OnTriggerMoveAi();
    RunSeconds(2);
    const double distance = consist.distance();
    const float speed = consist.speed();
    Time::SetTimeScale(0);
    RunSeconds(2);
    EXPECT_EQ(consist.distance(), distance);
    Time::SetTimeScale(1);
    RunFrames(1);
    // A frame's step at 1.43 m/s² gains 0.03 m/s; two seconds of torque stored up would spin the
    // wheels up to the adhesion limit (3.4 m/s², 0.07 m/s in the step).
    EXPECT_LT(consist.speed() - speed, 0.045f);
    EXPECT_GT(consist.speed(), speed);
}

// The player's train (here a probe carrying the engine's handler, on a line of its own at 10 m/s)
// runs into the rear wagon of an AI train on the same line: the level fails as a crash, and the
// wagon keeps the body it rides its train with, so nothing is thrown off the rails.
class RollingTrainCrashTest : public RollingTrainTest {
protected:
    void CrashInto(bool released, std::int32_t torque) {
        ProbeTrain probe = ProbeTrain::Make(world(), -30, 2000);
        RailPiece& line = *world().Find("ProbePiece0")->GetComponent<RailPiece>();
        Train_ai& train = Rolling("Goods", line, 150, torque, 1);
        RailConsist& consist = ConsistOf(train);
        const std::size_t attached = consist.attachmentCount();
        if (released) {
            zones.front()->OnTriggerMoveAi();
        }
        RunFrames(1);
        probe.consist->SetSpeed(10);
        RunSeconds(15);

        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
        EXPECT_TRUE(manager->mb_isCrashed);
        EXPECT_EQ(TextOf("LF_Title"), "Crashed !");
        EXPECT_EQ(probe.consist->speed(), 0) << "the probe stands against the wagon";
        EXPECT_LT(probe.consist->frontPoint().z, consist.frontPoint().z - 15);
        EXPECT_EQ(consist.attachmentCount(), attached);
        Rigidbody* wagon = train.gameObject().transform().Find("GoodsCar1")->gameObject().GetComponent<Rigidbody>();
        ASSERT_NE(wagon, nullptr);
        EXPECT_EQ(wagon->consist(), &consist);
        EXPECT_EQ(wagon->mass(), RailHandling{}.carriageMass);
    }
};

TEST_F(RollingTrainCrashTest, RunningIntoAStandingAiTrainFailsTheLevelAsACrash) {
    CrashInto(false, 3000);
}

TEST_F(RollingTrainCrashTest, MeetingAnAiTrainRollingBackTowardTheTrainFailsTheLevelAsACrash) {
    CrashInto(true, -3000); // a negative torque rolls it backwards, rear first
}

// The level format's fixture level with a goods line of its own 60 m beside the main line, 400 m
// along +Z and joined to nothing, on which its curve zone's rolling train "Runaway" (two wagons,
// 3000 N·m per wheel) stands 100 m up. Only the level's root is built, in a scene with physics;
// a probe carrying the engine's zone handler stands on the main line 13 m before the zone.
class RollingTrainLevelTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        std::string text(kFullLevel);
        Replace(text, R"("runs": [)",
                R"("runs": [{"name": "goods", "start": {"position": [60, 0, 0], "heading": 0},
                 "segments": [{"kind": "Straight", "length": 400}]},)");
        Replace(text, R"("rollingTrain": {"name": "Runaway", "run": "siding", "distance": 100, "torque": 400})",
                R"("rollingTrain": {"name": "Runaway", "run": "goods", "distance": 100, "torque": 3000, "wagons": 2})");
        LevelProblems problems;
        level = ParseLevelText(text, problems);
        ValidateLevel(level, problems);
        ASSERT_TRUE(problems.empty()) << problems.lines().front();
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem()); // the station markers pulse
        SceneRegistry::Register("RollingTrainLevel", 0,
                                [this](Scene& scene) { root = &LevelRootBuilder::Build(scene, level); });
        ASSERT_TRUE(engine->Start("RollingTrainLevel"));
        ASSERT_NE(root, nullptr);
    }
    static void Replace(std::string& text, const std::string& what, const std::string& with) {
        const std::size_t at = text.find(what);
        ASSERT_NE(at, std::string::npos) << what;
        text.replace(at, what.size(), with);
    }

    LevelDefinition level;
    GameObject* root = nullptr;
};

TEST_F(RollingTrainLevelTest, EnteringTheCurveZoneReleasesTheTrainStandingOnItsOwnLine) {
    GameObject* runaway = world().Find("Runaway");
    ASSERT_NE(runaway, nullptr);
    EXPECT_EQ(runaway->transform().parent(), &root->transform()) << "it comes and goes with its level";
    Train_ai* train = runaway->GetComponent<Train_ai>();
    ASSERT_NE(train, nullptr);
    EXPECT_FALSE(train->enabled());
    EXPECT_EQ(train->_iConstantForMoveVelocity, 3000);
    EXPECT_EQ(train->_WheelRigidBodys.size(), 12u);
    ASSERT_NE(runaway->transform().Find("RunawayCar2"), nullptr);
    Transform* zone = root->transform().Find("AICurveTrigger");
    ASSERT_NE(zone, nullptr);
    TrainAIEnableOnTrigger* starter = zone->gameObject().GetComponent<TrainAIEnableOnTrigger>();
    ASSERT_NE(starter, nullptr);
    EXPECT_EQ(starter->TrainAi.Get(), train);
    RailConsist& consist = *runaway->GetComponent<RailConsist>();
    ASSERT_TRUE(consist.isPlaced());
    EXPECT_NEAR(consist.frontPoint().x, 60, 0.01f);
    EXPECT_NEAR(consist.frontPoint().z, 100, 0.01f);

    RunFrames(60);
    EXPECT_EQ(consist.distance(), 0) << "it waits for the zone";

    // Main's fourth piece starts 457.08 m up the run; the zone lies at 470 … 475 m.
    RailPiece& piece = *root->transform().Find("Track/main")->GetChild(3).gameObject().GetComponent<RailPiece>();
    ProbeTrain probe = ProbeTrain::SetDown(world(), piece, 3);
    ASSERT_TRUE(probe.consist->isPlaced());
    RunFrames(1);
    probe.consist->SetSpeed(10);
    RunFrames(60);
    EXPECT_FALSE(train->enabled()) << "not before the engine reaches the zone";
    RunFrames(60);
    EXPECT_TRUE(train->enabled());
    long starts = 0;
    for (const std::string& line : TraceOf("traffic")) {
        starts += line.find("\"name\":\"Runaway\",\"event\":\"start\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(starts, 1);
    RunFrames(120);
    EXPECT_GT(consist.distance(), 2);
    EXPECT_NEAR(consist.frontPoint().x, 60, 0.01f) << "it keeps to its own line";
}

} // namespace
} // namespace cr::test
