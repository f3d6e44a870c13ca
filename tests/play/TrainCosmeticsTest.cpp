/*
 * Checks how train wheels behave by stepping a real engine frame by frame. One test writes the
 * global game state and the manager's brake flag, then reads the drag that a wheel's script leaves
 * on its rigidbody. The other turns a physical wheel and reads the angles of its visible model.
 * Inputs take effect only when frames run, so each change is followed by RunFrames before anything
 * is checked.
 */
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/TrainWheels.h"
#include "world/TrainWheelsScript.h"

namespace cr {
namespace {

class TrainCosmeticsTest : public test::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine->AddSystem(MakePhysicsSystem());
        SceneRegistry::Register("Cosmetics", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Cosmetics"));
        GameObject& wheelObject = world().CreateObject("Wheel");
        wheel = &wheelObject.AddComponent<Rigidbody>();
        // The scene has no ground, so gravity would set the wheel falling.
        wheel->SetUseGravity(false);
        wheelObject.AddComponent<TrainWheelsScript>();
    }
    void TearDown() override {
        EngineFixture::TearDown();
        // The game state is global and outlives the engine, so it is put back for the next test.
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
    }
    Rigidbody* wheel = nullptr;
};

TEST_F(TrainCosmeticsTest, AWheelsDragFollowsTheStateAndEasesUpUnderTheBrake) {
    RunFrames(1);
    EXPECT_EQ(wheel->maxAngularVelocity(), 50);
    EXPECT_FLOAT_EQ(wheel->drag(), 0.1f) << "outside a level";

    GamePlayManager& manager = world().CreateObject("Manager").AddComponent<GamePlayManager>();
    for (eGAME_STATE held :
         {eGAME_STATE::InitialDelay, eGAME_STATE::Station, eGAME_STATE::LevelComplete, eGAME_STATE::LevelFailed}) {
        GlobalVariables::mGameState = held;
        // With the brake off, the 50 can only come from the held state.
        manager.mb_IsBreak = false;
        RunFrames(1);
        EXPECT_EQ(wheel->drag(), 50) << EnumName(held);
    }
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    // The drag falls from 50 to 0 in one frame, and the easing sums below count on that start from
    // 0.
    RunFrames(1);
    EXPECT_EQ(wheel->drag(), 0);

    // Each frame closes frame time × 0.5 of the gap to 3.
    manager.mb_IsBreak = true;
    RunFrames(1);
    // At 60 frames a second t is 1/120, so the drag reads 0.025 after one frame and about 0.0498
    // after two.
    const float t = static_cast<float>(Time::kHeadlessFrameTime) * 0.5f;
    EXPECT_NEAR(wheel->drag(), 3 * t, 1e-5f);
    RunFrames(1);
    EXPECT_NEAR(wheel->drag(), 3 * t + (3 - 3 * t) * t, 1e-5f);
    RunFrames(60 * 20);
    EXPECT_NEAR(wheel->drag(), 3, 0.01f);
    // The easing may only approach 3 from below, never overshoot it.
    EXPECT_LE(wheel->drag(), 3);
    manager.mb_IsBreak = false;
    RunFrames(1);
    EXPECT_EQ(wheel->drag(), 0) << "releasing the brake frees the wheel at once";
}

TEST_F(TrainCosmeticsTest, VisibleWheelsTakeOnlyTheRollingAngle) {
    GameObject& physical = world().CreateObject("PhysicalWheel");
    GameObject& visible = world().CreateObject("VisibleWheel");
    visible.transform().SetLocalEulerAngles({0, 15, 5});
    TrainWheels& wheels = world().CreateObject("Train").AddComponent<TrainWheels>();
    wheels._WheelColliders.push_back(physical.SelfRef());
    wheels._Wheels.push_back(visible.SelfRef());
    for (float roll : {30.0f, 300.0f}) { // angles read back in 0 … 360
        // The 40 about y must not reach the visible wheel, which keeps its own 15.
        physical.transform().SetLocalEulerAngles({roll, 40, 0});
        RunFrames(2);
        const Vector3 angles = visible.transform().localEulerAngles();
        EXPECT_NEAR(angles.x, roll, 1e-3f);
        EXPECT_NEAR(angles.y, 15, 1e-3f);
        EXPECT_NEAR(angles.z, 5, 1e-3f);
    }
    // A standing wheel's visible model turned by game code gets the rolling angle back.
    visible.transform().SetLocalEulerAngles({0, 25, 5});
    RunFrames(2);
    // The physical wheel still stands at 300 from the loop's last pass, while the new y of 25
    // survives.
    EXPECT_NEAR(visible.transform().localEulerAngles().x, 300, 1e-3f);
    EXPECT_NEAR(visible.transform().localEulerAngles().y, 25, 1e-3f);
}

} // namespace
} // namespace cr
