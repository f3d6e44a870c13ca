#include "TrainFixture.h"

#include "platform/core/Trace.h"

#include <cmath>
#include <string>

namespace cr {
namespace {

using test::TrainFixture;

class TrainMovementTest : public TrainFixture {};

// Stands in for the gameplay manager's per-frame reverse rule: in reverse, a standing train
// (figure 0) marks the reverse as done.
class ReverseRule : public Component {
public:
    void Update() override {
        if (LevelEnabler::TrainDirection == -1 && TrainMovementScript::Instance &&
            TrainMovementScript::Instance->m_fTrainSpeed == 0) {
            LevelEnabler::ReverseDone = true;
        }
    }
};

// The engine's zone handler as far as the station stop needs it.
class FakeStationZone : public Component, public StationZoneSensor {
public:
    bool IsStationTriggered() const override { return triggered; }
    void ClearStationTriggered() override { triggered = false; }
    void DisableCollider() override { ++disabled; }
    bool triggered = false;
    int disabled = 0;
};

// Every catalogue handling, driven as a player would: full throttle from rest, then the brake
// once the figure reads 60.
TEST_F(TrainMovementTest, EveryHandlingMeetsItsStartTopSpeedAndBrakingTargets) {
    for (int index = 0; index < TrainCatalogue::kTrainCount; ++index) {
        SCOPED_TRACE("train index " + std::to_string(index));
        const TrainTemplate& shape = TrainCatalogue::At(index);
        MakeTrain(index);
        // Pressing the throttle releases a freeze left over from the last train.
        movement->UnfreezeeTrain();
        manager->f_DiffInSpeed = 1;
        const double start = Time::time();
        const double to20 = RunUntil([&] { return Figure() >= 20; }, 12);
        EXPECT_GT(to20, 0);
        const double toTop = RunUntil([&] { return movement->m_fTrainSpeed >= shape.handling.topSpeedFigure; },
                                      40 - (Time::time() - start));
        EXPECT_GT(toTop, 0) << "reached only " << Figure();
        // The drive stops pushing at the top speed: it never runs away beyond it.
        RunSeconds(2);
        EXPECT_LE(Figure(), shape.handling.topSpeedFigure + 1);

        manager->f_DiffInSpeed = 1;
        manager->mb_IsBreak = false;
        // Braking from 60 (the figure may be above it: brake as it passes 60 on the way up, or now).
        if (Figure() > 60) {
            consist->SetSpeed(std::sqrt(300.0f) + 0.01f);
            RunFrames(1);
        }
        ASSERT_GE(Figure(), 60);
        manager->f_DiffInSpeed = -1;
        manager->mb_IsBreak = true;
        // Stopped: brought to a stand, or frozen by the brake once it crawls.
        const double stop = RunUntil([&] { return consist->speed() == 0 || consist->isHeld(); }, 8);
        EXPECT_GT(stop, 0) << "still at figure " << Figure();
        EXPECT_TRUE(TrainMovementScript::InfreezeState);
        const double at = consist->distance();
        RunSeconds(1);
        EXPECT_EQ(consist->distance(), at);

        manager->mb_IsBreak = false;
        manager->f_DiffInSpeed = 0;
        world().Destroy(*train);
        RunFrames(1);
    }
}

TEST_F(TrainMovementTest, TheSpeedFigureIsTheTruncatedSquaredWheelSpeedOverFive) {
    MakeTrain();
    // Car bodies coast without drag (the wheels roll freely while playing).
    for (const Ref<Rigidbody>& body : movement->_rigidBodiesToRemoveConsrtrain) {
        body->SetDrag(0);
    }
    RunFrames(2); // the wheels' drag of the opening delay goes
    struct Case {
        float metresPerSecond;
        int figure;
    };
    traceLines.clear();
    for (Case c : {Case{2.2f, 0}, Case{2.3f, 1}, Case{10, 20}}) {
        consist->SetSpeed(c.metresPerSecond);
        RunFrames(3); // at least two physics steps: one to move, one to measure
        EXPECT_EQ(Figure(), c.figure) << c.metresPerSecond << " m/s";
    }
    const std::vector<std::string> speeds = TraceOf("speed");
    ASSERT_EQ(speeds.size(), 2u) << "an unchanged figure is not traced";
    EXPECT_NE(speeds[0].find("\"value\":1"), std::string::npos);
    EXPECT_NE(speeds[1].find("\"value\":20"), std::string::npos);
}

TEST_F(TrainMovementTest, TheBrakeFreezesTheTrainUntilTheThrottleIsPressed) {
    MakeTrain();
    manager->f_DiffInSpeed = 1;
    ASSERT_GT(RunUntil([&] { return Figure() >= 20; }, 12), 0);
    manager->f_DiffInSpeed = -1;
    manager->mb_IsBreak = true;
    ASSERT_GT(RunUntil([&] { return TrainMovementScript::InfreezeState; }, 8), 0);
    EXPECT_TRUE(consist->isHeld());

    // Released brake and full throttle: the frozen train does not move.
    manager->mb_IsBreak = false;
    manager->f_DiffInSpeed = 1;
    const double at = consist->distance();
    RunSeconds(3);
    EXPECT_EQ(consist->distance(), at);
    EXPECT_TRUE(TrainMovementScript::InfreezeState);

    movement->UnfreezeeTrain();
    EXPECT_FALSE(TrainMovementScript::InfreezeState);
    EXPECT_GT(RunUntil([&] { return Figure() >= 1; }, 8), 0);
    EXPECT_FALSE(consist->isHeld());
}

TEST_F(TrainMovementTest, ReverseFirstBrakesTheForwardRunThenBacksAtNoMoreThanFive) {
    MakeTrain();
    train->AddComponent<ReverseRule>();
    manager->f_DiffInSpeed = 1;
    ASSERT_GT(RunUntil([&] { return Figure() >= 30; }, 20), 0);

    LevelEnabler::TrainDirection = -1;
    LevelEnabler::ReverseDone = false;
    ASSERT_GT(RunUntil([&] { return LevelEnabler::ReverseDone; }, 30), 0) << "the reverse drive stops the train";
    int highest = 0;
    const double backing = RunUntil(
        [&] {
            highest = std::max(highest, Figure());
            return false;
        },
        20);
    EXPECT_LT(backing, 0);
    EXPECT_LT(consist->speed(), -4.0f) << "the train backs up";
    EXPECT_LE(highest, 5);
    EXPECT_GE(highest, 4) << "it does back up close to the cap";
}

TEST_F(TrainMovementTest, StartingSetsLimitTenLightsOffOpensDoorsAndHoldsTheDriveInTheOpeningDelay) {
    traceLines.clear();
    train = &TrainBuilder::Build(world(), TrainCatalogue::At(1), {0, 0, 100}, Quaternion(1, 0, 0, 0));
    movement = train->GetComponent<TrainMovementScript>();
    consist = train->GetComponent<RailConsist>();
    ASSERT_EQ(movement->m_iSpeedLimiterValue, 25);
    const Doors doors = movement->_CompartmentDoors.at(0);
    const Vector3 leftFront = doors._DoorLF->transform().localPosition();
    const Vector3 leftBack = doors._DoorLB->transform().localPosition();
    const Vector3 rightFront = doors._DoorRF->transform().localPosition();

    // The opening delay: full throttle gives no torque.
    manager->f_DiffInSpeed = 1;
    RunSeconds(1);
    EXPECT_EQ(movement->m_iSpeedLimiterValue, 10);
    ASSERT_EQ(TraceOf("limit").size(), 1u);
    EXPECT_NE(TraceOf("limit")[0].find("\"value\":10"), std::string::npos);
    EXPECT_EQ(movement->_fTrainMoveVelocity, 0);
    EXPECT_EQ(consist->speed(), 0);
    for (const Ref<GameObject>& light : movement->_TrainLights) {
        EXPECT_FALSE(light->activeSelf());
    }

    // The doors opened on the left (the default side) over half a second.
    const float x = movement->_fDoorOpenXVal, z = movement->_fDoorOpenZVal;
    EXPECT_NEAR(doors._DoorLF->transform().localPosition().x, leftFront.x - x, 1e-4f);
    EXPECT_NEAR(doors._DoorLF->transform().localPosition().z, leftFront.z + z, 1e-4f);
    EXPECT_NEAR(doors._DoorLB->transform().localPosition().z, leftBack.z - z, 1e-4f);
    EXPECT_EQ(doors._DoorRF->transform().localPosition(), rightFront);

    // The side is read when closing: a right-hand station closes the right leaves.
    manager->mb_IsStationLeftSide = false;
    movement->CloseDoor();
    RunSeconds(1);
    EXPECT_NEAR(doors._DoorRF->transform().localPosition().x, rightFront.x - x, 1e-4f);
    EXPECT_NEAR(doors._DoorRF->transform().localPosition().z, rightFront.z - z, 1e-4f);

    movement->ResetSpeedLimiterValues(40);
    movement->ResetSpeedLimiterValues(40);
    EXPECT_EQ(TraceOf("limit").size(), 2u) << "only a change of the limit is traced";
}

TEST_F(TrainMovementTest, TheTrainStopsAtAStationOnlyWhenItHaltsInsideTheZone) {
    MakeTrain();
    auto& zone = train->transform().children().front()->gameObject().AddComponent<FakeStationZone>();
    movement->_scrEngineColliderScript = zone.SelfRef();
    manager->f_DiffInSpeed = 1;
    ASSERT_GT(RunUntil([&] { return Figure() >= 20; }, 12), 0);

    // Running through the zone does nothing.
    zone.triggered = true;
    traceLines.clear();
    RunSeconds(1);
    EXPECT_TRUE(zone.triggered);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);

    manager->f_DiffInSpeed = -1;
    manager->mb_IsBreak = true;
    ASSERT_GT(RunUntil([&] { return !zone.triggered; }, 8), 0);
    EXPECT_EQ(zone.disabled, 1);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station) << "the manager heard the stop";
    RunSeconds(1);
    EXPECT_EQ(zone.disabled, 1) << "one stop per zone";
}

} // namespace
} // namespace cr
