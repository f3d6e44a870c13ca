/*
 * Drives a one-car probe train through trigger zones and into obstacles, and checks what its zone
 * handler does to the manager, the player train, the signal, the traffic and the zone itself. The
 * main test is a table: for each row a zone is laid ahead of the probe, the train runs into it and
 * out again, and checks follow at both points. Results are read from component fields, static game
 * state and the trace lines the game writes. The probe keeps rolling along one line from row to
 * row, and game state carries over too, so the order of the rows matters. The crash tests reuse
 * the same train with solid blocks in place of zones.
 */
#include "play/TrainCollisionHandler.h"

#include "GameplayFixture.h"
#include "ProbeTrain.h"
#include "cameras/TrainStaticCamera.h"
#include "content/trains/AiTrainBuilder.h"
#include "platform/app/AutomationProbes.h"
#include "platform/physics/PhysicsFixture.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/RailConsist.h"
#include "platform/physics/RailPiece.h"
#include "platform/physics/Rigidbody.h"
#include "play/InstructionTriggerScript.h"
#include "play/PlayAutomation.h"
#include "play/TriggerPropertiesForTrain.h"
#include "state/EnumNames.h"
#include "traffic/PathManager.h"
#include "traffic/TrainAIEnableOnTrigger.h"
#include "traffic/Train_ai.h"
#include "traffic/hoMove.h"
#include "world/OnTriggerFunctionalities.h"
#include "world/TrainSignalController.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace cr {
namespace {

// A gameplay level with its manager and player train, and beside it a second line 30 m to the
// right on which a one-car probe train runs at 10 m/s: an "Engine" car body (box collider from
// 0.2 m to 3.8 m above the rails, 11.4 m long) on four wheels, carrying the zone handler. Zones
// and obstacles are put on the probe's line, where the player train never goes.
class TrainCollisionHandlerTest : public test::GameplayFixture {
protected:
    static constexpr float kLineX = 30;
    static constexpr float kCarLength = test::ProbeTrain::kCarLength;

    // The level has a single leg of 600 s, far longer than the runs below: the zone table covers
    // about 760 m, or some 76 s at 10 m/s. The probe's line is 2000 m long, so the train does not
    // reach its end either. Speed is given last, once the probe is on the track and has had a
    // frame to start.
    void SetUp() override {
        GameplayFixture::SetUp();
        RegisterPlayAutomation();
        BuildLevel(2, {600});
        StartDriving();

        test::ProbeTrain probe = test::ProbeTrain::Make(world(), kLineX, 2000);
        consist = probe.consist;
        handler = probe.handler;
        engineCar = probe.engine;
        ASSERT_TRUE(consist->isPlaced());
        RunFrames(1);
        consist->SetSpeed(10);
    }

    // A trigger zone across the probe's line from `start` over `length` metres.
    GameObject& MakeZone(float start, float length = 10, GameObject* parent = nullptr) {
        // The position is set after the parent, so the zone lies on the probe's line wherever its
        // parent stands. With a start of 35 and a length of 10 the centre is at 40 and the box
        // covers 35 to 45. It is 6 m wide and reaches from the rails to 4 m above them, enough to
        // take in the car body.
        GameObject& zone = world().CreateObject("Zone");
        if (parent) {
            zone.transform().SetParent(&parent->transform(), false);
        }
        zone.transform().SetPosition({kLineX, 2, start + length * 0.5f});
        zone.AddComponent<BoxCollider>(Vector3(6, 4, length)).SetIsTrigger(true);
        return zone;
    }

    // The probe's line runs along +Z from z = 0, so the z of its front is also the distance along
    // the line.
    float Front() const { return consist->frontPoint().z; }
    // Runs the probe on until its front has passed `z` (at most 30 s).
    void RunTo(float z) {
        for (int frame = 0; frame < 1800 && Front() < z; ++frame) {
            RunFrames(1);
        }
        // A failed assertion here leaves only this helper, not the test that called it. The frame
        // limit in the loop keeps a stopped train from hanging the run.
        ASSERT_GE(Front(), z);
    }

    // Asks the same "zone" probe that automation uses. If no such predicate is registered the
    // answer is false, so a check that the train is inside fails, but a check that it is outside
    // would still pass.
    bool InsideZoneKind(const std::string& kind) const {
        const AutomationProbes::Predicate* zone = AutomationProbes::FindPredicate("zone");
        return zone && zone->test(kind);
    }
    long ZoneEvents(const std::string& kind, bool enter) const {
        // The search text must match the trace exactly, with the two fields side by side and no
        // spaces: an entry into a horn zone is found as "kind":"Horn","enter":true.
        const std::string wanted = "\"kind\":\"" + kind + "\",\"enter\":" + (enter ? "true" : "false");
        std::vector<std::string> lines = TraceOf("zone");
        return std::count_if(lines.begin(), lines.end(),
                             [&](const std::string& line) { return line.find(wanted) != std::string::npos; });
    }
    bool MessageShown(const std::string& text, const char* rgba) const {
        // The colour is compared as the text written in the trace, such as [1,0,0,1] for red, so
        // its number format has to match as well.
        const std::string wanted = "\"text\":\"" + text + "\",\"color\":" + rgba;
        for (const std::string& line : TraceOf("message")) {
            if (line.find(wanted) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    RailConsist* consist = nullptr;
    TrainCollisionHandler* handler = nullptr;
    GameObject* engineCar = nullptr;
};

// Adds the settings component and returns it, so a row can fill in the further values its kind
// needs, such as the speed limit. Call it once per zone, as each call adds another component.
TriggerPropertiesForTrain& Settings(GameObject& zone, eTRIGGER_STATE kind) {
    TriggerPropertiesForTrain& settings = zone.AddComponent<TriggerPropertiesForTrain>();
    settings.mTriggerState = kind;
    return settings;
}

// A crossing's gate zone with its two arms standing up (80 degrees about X); `lowered` as if the
// train had been through once already.
OnTriggerFunctionalities& Gates(World& world, GameObject& zone, bool lowered) {
    OnTriggerFunctionalities& gates = zone.AddComponent<OnTriggerFunctionalities>();
    for (int arm = 0; arm < 2; ++arm) {
        GameObject& object = world.CreateObject("GateArm" + std::to_string(arm + 1));
        object.transform().SetEulerAngles({80, 0, 0});
        gates._ArrayOfGameObjects.push_back(object.SelfRef());
    }
    // The arms stay at 80 degrees even when `lowered` is set; only the state says the zone is used
    // up. A zone that wrongly acted again would therefore be seen to move them.
    if (lowered) {
        gates.mTriggerState = eTRIGGER_STATE::None;
    }
    return gates;
}

// The arm's angle about X from level, in degrees (0 when down).
float ArmAngle(const OnTriggerFunctionalities& gates, std::size_t arm) {
    // An angle just below level may be read as nearly 360, so the shorter way round is taken:
    // 359.8 gives 0.2, while 80 stays 80.
    const float x = gates._ArrayOfGameObjects[arm]->transform().eulerAngles().x;
    return std::min(std::abs(x), std::abs(360 - x));
}

// Each row checks the effect with the engine just inside the zone and again once the whole car has
// left it. Rows build on one another: the forward disarm row clears the junction armed before it,
// and the camera exit row gives back the view stored by the row above it.
TEST_F(TrainCollisionHandlerTest, EachZoneKindHandsItsEffectToItsOwnerOnEntryAndExit) {
    constexpr const char* kRed = "[1,0,0,1]";
    GameObject& junction = world().CreateObject("Junction");
    GameObject& signalPost = world().CreateObject("Sig1");
    TrainSignalController& signal = signalPost.AddComponent<TrainSignalController>();
    // Green to begin with, so the red seen in the alert row has to come from the zone.
    signal.mCurrentSignal = e_TRAIN_SIGNAL::Green;
    struct Case {
        const char* what;
        const char* kind; // as traced and as zone:KIND reads it
        // Makes the zone's settings (and sets the game up for it); runs as the probe comes near.
        std::function<void(GameObject& zone)> make;
        std::function<void(GameObject& zone)> inside;    // checked once the engine is in the zone
        std::function<void(Ref<GameObject> zone)> after; // checked once the engine has left it
    };
    // Filled in by the curve row's `make` and read by its later checks, which is why those lambdas
    // capture it by reference.
    Train_ai* rolling = nullptr; // the curve zone's train, on a line of its own 60 m to the right
    Case cases[] = {
        {"a speed limit zone sets the player train's limit", "SpeedLimiter",
         [](GameObject& zone) { Settings(zone, eTRIGGER_STATE::SpeedLimiter).SpeedLimit = 40; },
         [&](GameObject&) {
             EXPECT_EQ(TrainMovementScript::Instance->m_iSpeedLimiterValue, 40);
             EXPECT_EQ(TextOf("MaxSpeedText"), "40");
         },
         [](Ref<GameObject>) {}},
        {"a horn zone arms the reward; leaving it silent costs 100 XP and uses the zone up", "Horn",
         [](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::Horn);
             // Starting from 150, the penalty leaves 50, which shows that exactly 100 was taken
             // and not merely that the points ran out.
             GamePlayManager::mi_XPPoint = 150;
         },
         [&](GameObject&) {
             EXPECT_TRUE(manager->mb_HornEnabled);
             EXPECT_EQ(GamePlayManager::mi_XPPoint, 150);
         },
         [&](Ref<GameObject> zone) {
             EXPECT_FALSE(manager->mb_HornEnabled);
             EXPECT_EQ(GamePlayManager::mi_XPPoint, 50);
             EXPECT_TRUE(MessageShown("- 100XP", kRed));
             ASSERT_TRUE(zone);
             EXPECT_FALSE(zone->activeSelf());
         }},
        {"a left station side zone puts the platform on the left", "LeftTrainStationTrigger",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::LeftTrainStationTrigger);
             // Set to the other side first, so the check cannot pass on a value that was there
             // already. The right side row after it relies on the true left here.
             manager->mb_IsStationLeftSide = false;
         },
         [&](GameObject&) { EXPECT_TRUE(manager->mb_IsStationLeftSide); }, [](Ref<GameObject>) {}},
        {"a right station side zone puts it on the right", "RightTrainStationTrigger",
         [](GameObject& zone) { Settings(zone, eTRIGGER_STATE::RightTrainStationTrigger); },
         [&](GameObject&) { EXPECT_FALSE(manager->mb_IsStationLeftSide); }, [](Ref<GameObject>) {}},
        {"a junction arm zone arms its parent with the zone's branch", "DirectionChangeEnable",
         [](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::DirectionChangeEnable).mDirection = eDIRECTION_TO_CHANGE::Left;
         },
         [&](GameObject&) {
             EXPECT_EQ(manager->PathChanger_obj.Get(), &junction);
             EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
         },
         [](Ref<GameObject>) {}},
        {"an arm zone with a fake direction arms that one instead", "DirectionChangeEnable",
         [](GameObject& zone) {
             TriggerPropertiesForTrain& settings = Settings(zone, eTRIGGER_STATE::DirectionChangeEnable);
             settings.mDirection = eDIRECTION_TO_CHANGE::Left;
             settings.mb_IsFakeDirectionAvalaiable = true;
             // The two directions differ on purpose, so the check shows which of them was used.
             settings.mFakeDirection = eDIRECTION_TO_CHANGE::Right;
         },
         [&](GameObject&) {
             EXPECT_EQ(manager->PathChanger_obj.Get(), &junction);
             EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Right);
         },
         [](Ref<GameObject>) {}},
        {"a disarm zone passed forward clears the junction", "DirectionChangeDisable",
         [](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::DirectionChangeDisable).mDirection = eDIRECTION_TO_CHANGE::Left;
         },
         [&](GameObject&) {
             EXPECT_EQ(manager->PathChanger_obj.Get(), nullptr);
             EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::None);
         },
         [](Ref<GameObject>) {}},
        {"a disarm zone passed in reverse re-arms the zone's branch with no junction object", "DirectionChangeDisable",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::DirectionChangeDisable).mDirection = eDIRECTION_TO_CHANGE::Left;
             manager->PathChanger_obj = junction.SelfRef();
             // Only the flag says reverse; the probe itself still rolls forward through the zone.
             // The flag is static, so the row's last step puts it back to 1 for the rows that
             // follow.
             LevelEnabler::TrainDirection = -1;
         },
         [&](GameObject&) {
             EXPECT_EQ(manager->PathChanger_obj.Get(), nullptr);
             EXPECT_EQ(manager->mDirectionToChange, eDIRECTION_TO_CHANGE::Left);
         },
         [](Ref<GameObject>) { LevelEnabler::TrainDirection = 1; }},
        {"a static camera zone without its view leaves the camera alone", "StaticCameraEntry",
         [](GameObject& zone) {
             // The view is named in the settings, but the zone carries no TrainStaticCamera, and
             // that is what keeps the camera with the player.
             Settings(zone, eTRIGGER_STATE::StaticCameraEntry).cammode = e_CAMERA_MODE::BridgeView_2;
         },
         [&](GameObject&) { EXPECT_FALSE(manager->isStaticCamera); }, [](Ref<GameObject>) {}},
        {"a static camera zone hands the camera to its view", "StaticCameraEntry",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::StaticCameraEntry).cammode = e_CAMERA_MODE::BridgeView_2;
             zone.AddComponent<TrainStaticCamera>();
             // Picks view 1 before the zone is met. The handler has to keep it in cameraOldTag,
             // and the exit row below expects it back as the driver's view.
             manager->SetCameraBasedOnTag(1);
         },
         [&](GameObject&) {
             EXPECT_TRUE(manager->isStaticCamera);
             EXPECT_EQ(manager->cameraOldTag, 1);
         },
         [](Ref<GameObject>) {}},
        {"a static camera exit zone gives the player's view back", "StaticCameraExit",
         [](GameObject& zone) { Settings(zone, eTRIGGER_STATE::StaticCameraExit); },
         [&](GameObject&) {
             EXPECT_FALSE(manager->isStaticCamera);
             EXPECT_EQ(manager->iCameraCurrentView, 1);
             EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
         },
         [](Ref<GameObject>) {}},
        {"a station zone is armed while the engine is in it and used up when it leaves", "StationStop",
         [](GameObject& zone) { Settings(zone, eTRIGGER_STATE::StationStop); },
         [&](GameObject& zone) {
             EXPECT_TRUE(handler->mb_IsStationTriggered);
             EXPECT_TRUE(handler->IsStationTriggered());
             EXPECT_EQ(handler->_cCollider.Get(), zone.GetComponent<Collider>());
         },
         [&](Ref<GameObject> zone) {
             EXPECT_FALSE(handler->mb_IsStationTriggered);
             EXPECT_EQ(handler->_cCollider.Get(), nullptr);
             ASSERT_TRUE(zone);
             // A used station zone loses its collider but its object remains, unlike the horn zone
             // above, whose whole object is switched off.
             EXPECT_FALSE(zone->GetComponent<Collider>()->enabled());
         }},
        {"a crossing's gate zone lowers the gates and is used up", "HornGateClose",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::HornGateClose);
             Gates(world(), zone, false);
         },
         [](GameObject& zone) {
             EXPECT_EQ(zone.GetComponent<OnTriggerFunctionalities>()->mTriggerState, eTRIGGER_STATE::None);
         },
         [](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             const OnTriggerFunctionalities& gates = *zone->GetComponent<OnTriggerFunctionalities>();
             // The arms are checked only after the car has left, some 2.3 s after the entry check
             // (23 m at 10 m/s), which gives them time to come down. The state changes at once and
             // is checked on entry.
             EXPECT_NEAR(ArmAngle(gates, 0), 0, 0.5f);
             EXPECT_NEAR(ArmAngle(gates, 1), 0, 0.5f);
         }},
        {"a gate zone entered again leaves the gates as they are", "HornGateClose",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::HornGateClose);
             Gates(world(), zone, true);
         },
         [](GameObject&) {},
         [](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             const OnTriggerFunctionalities& gates = *zone->GetComponent<OnTriggerFunctionalities>();
             EXPECT_NEAR(ArmAngle(gates, 0), 80, 0.5f);
             EXPECT_EQ(gates.mTriggerState, eTRIGGER_STATE::None);
         }},
        {"a signal's alert zone turns the signal red and switches itself off", "TrainSignalAlert",
         [&](GameObject& zone) { Settings(zone, eTRIGGER_STATE::TrainSignalAlert); },
         [&](GameObject& zone) {
             EXPECT_TRUE(signal.mb_IsEnableUpdate) << "the red hold runs";
             ASSERT_FALSE(TraceOf("signal").empty());
             EXPECT_NE(TraceOf("signal").back().find("\"name\":\"Sig1\",\"aspect\":\"Red\""), std::string::npos);
             EXPECT_FALSE(zone.GetComponent<BoxCollider>()->enabled());
         },
         [](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             EXPECT_FALSE(zone->GetComponent<BoxCollider>()->enabled());
         }},
        {"a signal's alert-exit zone is destroyed and costs 100 XP", "TrainSignalAlertExit",
         [](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::TrainSignalAlertExit);
             GamePlayManager::mi_XPPoint = 150;
         },
         [&](GameObject&) {
             EXPECT_EQ(GamePlayManager::mi_XPPoint, 50);
             EXPECT_TRUE(MessageShown("Signal broke -100xp", kRed));
         },
         [](Ref<GameObject> zone) { EXPECT_FALSE(zone) << "destroyed"; }},
        {"a car start zone starts its waypoint mover and stays active", "AICarStart",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::AICarStart);
             // The mover needs a path, so a short one with two waypoints 10 m apart is built, well
             // away from the probe's line. The zone finds the car through its _CarsAIScript list.
             PathManager& path = world().CreateObject("CarPath").AddComponent<PathManager>();
             for (float x : {-20.0f, -10.0f}) {
                 GameObject& waypoint = world().CreateObject("CarWaypoint");
                 waypoint.transform().SetPosition({x, 0, 0});
                 path.waypoints.push_back(waypoint.SelfRef());
             }
             hoMove& car = world().CreateObject("CrossingCar").AddComponent<hoMove>();
             car.pathContainer = path.SelfRefAs<PathManager>();
             zone.AddComponent<TrainAIEnableOnTrigger>()._CarsAIScript.push_back(car.SelfRefAs<hoMove>());
         },
         [&](GameObject&) {
             const std::vector<std::string> moves = TraceOf("traffic");
             ASSERT_FALSE(moves.empty());
             // This car is the first traffic to start in the test, so its line is the first one
             // traced. The curve row below looks at the last line instead, since the car's lines
             // come before it.
             EXPECT_NE(moves.front().find("\"name\":\"CrossingCar\",\"event\":\"start\""), std::string::npos);
         },
         [](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             EXPECT_TRUE(zone->activeSelf());
             EXPECT_TRUE(zone->GetComponent<Collider>()->enabled());
         }},
        {"a curve zone releases its rolling train and stays active", "AICurveTrigger",
         [&](GameObject& zone) {
             Settings(zone, eTRIGGER_STATE::AICurveTrigger);
             GameObject& line = world().CreateObject("GoodsLine");
             // The line lies at x = 90, clear of both the player's track and the probe's, so the
             // released train meets neither.
             line.transform().SetPosition({kLineX + 60, 0, 0});
             RailRunBuilder::Options options;
             options.colliders = false;
             RailRunBuilder::Build(line, {RailSegment::Straight(500)}, options);
             AiTrainBuilder::Order order;
             order.name = "Runaway";
             order.torque = 3000;
             rolling = &AiTrainBuilder::Build(
                 world().scenes().activeScene(), nullptr, order, SceneLook::Fresh(LevelTheme::Desert),
                 *line.transform().GetChild(0).gameObject().GetComponent<RailPiece>(), 100);
             zone.AddComponent<TrainAIEnableOnTrigger>().TrainAi = rolling->SelfRefAs<Train_ai>();
         },
         [&](GameObject&) {
             ASSERT_NE(rolling, nullptr);
             EXPECT_TRUE(rolling->enabled());
             const std::vector<std::string> moves = TraceOf("traffic");
             ASSERT_FALSE(moves.empty());
             EXPECT_NE(moves.back().find("\"name\":\"Runaway\",\"event\":\"start\""), std::string::npos);
         },
         [&](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             EXPECT_TRUE(zone->activeSelf());
             EXPECT_TRUE(zone->GetComponent<Collider>()->enabled());
             EXPECT_GT(rolling->gameObject().GetComponent<RailConsist>()->distance(), 0) << "it rolls";
         }},
        {"a NoTrigger hint zone stays enabled and shows nothing", "NoTrigger",
         [](GameObject& zone) { zone.AddComponent<InstructionTriggerScript>(); },
         [](GameObject& zone) {
             EXPECT_TRUE(zone.GetComponent<Collider>()->enabled());
             EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::NoInstruction);
             EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
         },
         [](Ref<GameObject> zone) {
             ASSERT_TRUE(zone);
             EXPECT_TRUE(zone->GetComponent<Collider>()->enabled());
             EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
         }},
        // Last: the prompt holds the game.
        {"a SpeedTrigger hint zone shows the speed limit prompt once", "SpeedTrigger",
         [](GameObject& zone) {
             zone.AddComponent<InstructionTriggerScript>().mTriggerState = e_INSTRUCTION_TRIGGER::SpeedTrigger;
         },
         [](GameObject& zone) {
             EXPECT_FALSE(zone.GetComponent<Collider>()->enabled());
             EXPECT_EQ(GlobalVariables::mInsTrigger.Get(), e_INSTRUCTION_TRIGGER::SpeedTrigger);
             EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::SpeedLimit);
             EXPECT_TRUE(GamePlayManager::IsInstructionAvlaiable);
         },
         nullptr},
    };

    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the front at 20 m the zone covers 35 to 45. The entry check comes at 36 and the
        // exit check at 59, when the 12 m car has its tail at 47, 2 m clear of the zone. One row
        // thus uses 39 m of line.
        const float start = Front() + 15;
        GameObject* parent = nullptr;
        // The kind is a plain C string, so it is made a std::string to compare the text and not
        // the pointers.
        if (std::string(c.kind) == "DirectionChangeEnable") {
            parent = &junction; // the junction the zone arms
        } else if (std::string(c.kind) == "TrainSignalAlert") {
            parent = &signalPost; // the signal post
        }
        GameObject& zone = MakeZone(start, 10, parent);
        // A zone may be destroyed as the train passes, after which the plain reference must not be
        // used. The Ref can still be tested, so that is what the last check receives.
        Ref<GameObject> zoneRef = zone.SelfRef();
        // Counted before the run because some kinds occur in more than one row; only the increase
        // belongs to this zone.
        const long enters = ZoneEvents(c.kind, true);
        const long exits = ZoneEvents(c.kind, false);
        c.make(zone);
        RunTo(start + 1);
        EXPECT_EQ(ZoneEvents(c.kind, true), enters + 1);
        c.inside(zone);
        if (!c.after) {
            break;
        }
        // A zone that switches itself off or is destroyed on entry may have its exit traced
        // already. The train counts as inside only while no exit has been seen.
        if (ZoneEvents(c.kind, false) == exits) {
            EXPECT_TRUE(InsideZoneKind(c.kind)) << "zone:" << c.kind;
        }
        RunTo(start + 10 + kCarLength + 2);
        EXPECT_EQ(ZoneEvents(c.kind, false), exits + 1);
        EXPECT_FALSE(InsideZoneKind(c.kind)) << "zone:" << c.kind;
        c.after(zoneRef);
    }
    // The prompt holds the game 0.2 s later, until it is answered.
    RunSeconds(0.3);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Instruction);
}

TEST_F(TrainCollisionHandlerTest, OnlyTheEnginesHandlerReadsZones) {
    // With the flag off, the same car passes a horn zone and a station zone, both of which act on
    // entry and on exit for an engine. Unchanged XP, no trace line and an empty list of zone kinds
    // show that neither was read.
    handler->IsEngine = false;
    GamePlayManager::mi_XPPoint = 150;
    for (eTRIGGER_STATE kind : {eTRIGGER_STATE::Horn, eTRIGGER_STATE::StationStop}) {
        const float start = Front() + 15;
        Settings(MakeZone(start), kind);
        RunTo(start + 10 + kCarLength + 2);
    }
    EXPECT_TRUE(TraceOf("zone").empty());
    EXPECT_FALSE(handler->mb_IsStationTriggered);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 150);
    EXPECT_FALSE(manager->mb_HornEnabled);
    EXPECT_TRUE(TrainCollisionHandler::EngineZoneKinds().empty());
}

// Two obstacles side by side across the probe's line, 60 m ahead of its front.
class TrainCrashTest : public TrainCollisionHandlerTest {
protected:
    void MakeObstacles() {
        // The blocks are 1.4 m wide and centred 0.8 m to each side, so they cover 0.1 to 1.5 m
        // left and right of the middle, within the 3 m wide car body. Their near faces are 59 m
        // ahead, about 5.9 s at 10 m/s, so a run of 8 s is enough to reach them.
        const float z = Front() + 60;
        for (float x : {-0.8f, 0.8f}) {
            GameObject& block = world().CreateObject("Block");
            block.SetTag("Obstacle");
            block.transform().SetPosition({kLineX + x, 1.2f, z});
            block.AddComponent<BoxCollider>(Vector3(1.4f, 2, 2));
            blocks.push_back(&block);
        }
    }
    // The blocks are made without a Rigidbody, so one with a mass of 500 can only have been added
    // by the crash.
    int ThrownBlocks() const {
        return static_cast<int>(std::count_if(blocks.begin(), blocks.end(), [](GameObject* block) {
            Rigidbody* body = block->GetComponent<Rigidbody>();
            return body != nullptr && body->mass() == 500;
        }));
    }
    // Counts the crash camera views hung on the engine car; a crash handled twice would show up as
    // two.
    int CrashViews() const {
        int views = 0;
        for (Transform* child : engineCar->transform().children()) {
            views += child->gameObject().name() == "LevelFailedCameraView" ? 1 : 0;
        }
        return views;
    }
    std::vector<GameObject*> blocks;
};

// The recorder proves that both contacts really happen, and in the same physics step. Without
// that, a single thrown block could simply mean that the second was never touched.
TEST_F(TrainCrashTest, TwoObstaclesHitInOneStepFailTheLevelOnceAsACrash) {
    test::ContactRecorder& contacts = engineCar->AddComponent<test::ContactRecorder>();
    std::vector<std::int64_t> hitSteps;
    contacts.onCollision = [&](const Collision&) { hitSteps.push_back(Time::fixedStepCount()); };
    MakeObstacles();
    RunSeconds(8);
    // Being fatal, this check also makes sure there are recorded steps before the first and last
    // are read.
    ASSERT_EQ(contacts.log, (std::vector<std::string>{"Collision:Block", "Collision:Block"})) << "both are hit";
    EXPECT_EQ(hitSteps.front(), hitSteps.back()) << "in one physics step";
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
    EXPECT_TRUE(manager->mb_isCrashed);
    EXPECT_EQ(ThrownBlocks(), 1) << "the second hit finds the level failed already";
    EXPECT_EQ(CrashViews(), 1);
    EXPECT_EQ(TextOf("LF_Title"), "Crashed !");
    EXPECT_TRUE(Layer("LevelFailed").enabled());
    EXPECT_FALSE(Layer("GamePlayUICanvas").enabled());
    // The trace is counted as well, because the final state alone would look the same if the level
    // had failed twice.
    long failures = 0;
    for (const std::string& line : TraceOf("state")) {
        failures += line.find("\"value\":\"LevelFailed\"") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(failures, 1);
}

// The speed of 0 shows that the train did run into the blocks, which have no body of their own and
// so hold it. The other checks would also pass if it had never got there.
TEST_F(TrainCrashTest, AHitOutsideDrivingFailsNothing) {
    GlobalVariables::mGameState = eGAME_STATE::Station;
    MakeObstacles();
    RunSeconds(8);
    EXPECT_EQ(consist->speed(), 0) << "the train stands against the blocks";
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    EXPECT_FALSE(manager->mb_isCrashed);
    EXPECT_EQ(ThrownBlocks(), 0);
    EXPECT_EQ(CrashViews(), 0);
    EXPECT_EQ(TextOf("LF_Title"), "");
}

} // namespace
} // namespace cr
