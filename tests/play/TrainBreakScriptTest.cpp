/*
 * Checks how the brake and the forward/reverse buttons act on the manager's brake flag and
 * throttle value, on the throttle slider and on the train direction. The tests send pointer-down
 * and pointer-up calls straight to a button, then read the outcome from the manager, the slider
 * and the static game state. Those statics outlast a scene, so the fixture sets up driving before
 * a test and puts the values back after it.
 */
#include "play/GameTimerHandler.h"
#include "play/TrainBreakScript.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Slider.h"
#include "play/GamePlayManager.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"
#include "world/LevelEnabler.h"

namespace cr {
namespace {

// The brake and forward/reverse buttons over a gameplay manager with its throttle slider
// (range 0 … 1), while driving.
class TrainBreakScriptTest : public test::EngineFixture {
protected:
    // The driving state is written after the first frame, so nothing a component does as it starts
    // can overwrite it. The timer then gets a frame of its own before isStartUpdate is raised,
    // because the reverse button refuses to act without a running level timer.
    void SetUp() override {
        EngineFixture::SetUp();
        SceneRegistry::Register("Controls", 0, [](Scene&) {});
        ASSERT_TRUE(engine->Start("Controls"));
        manager = &world().CreateObject("GamePlayManager").AddComponent<GamePlayManager>();
        slider = &world().CreateObject("Accelerometer").AddComponent<Slider>();
        manager->_gAccelSlider = slider->SelfRefAs<Slider>();
        brake = &world().CreateObject("BrakeButton").AddComponent<TrainBreakScript>();
        reverse = &world().CreateObject("ReverseButton").AddComponent<TrainBreakScript>();
        reverse->isReverse = true;
        indicator = &world().CreateObject("ReverseIndicator");
        indicator->SetActive(false);
        reverse->reverseIndication = indicator->SelfRef();
        RunFrames(1);
        GlobalVariables::mGameState = eGAME_STATE::GamePlay;
        GlobalVariables::iCurrentLevel = 2;
        timer = &world().CreateObject("TimerText").AddComponent<GameTimerHandler>();
        RunFrames(1);
        timer->isStartUpdate = true;
    }
    // The statics are reset once the engine is down, when no component is left to change them
    // again. A TrainDirection left at -1, for example, would let the next test begin already in
    // reverse.
    void TearDown() override {
        EngineFixture::TearDown();
        GlobalVariables::mGameState = eGAME_STATE::InitialDelay;
        GlobalVariables::mInsState = e_INSTRUCTION_STATE::NoInstruction;
        GlobalVariables::iCurrentLevel = 1;
        GamePlayManager::IsInstructionAvlaiable = false;
        LevelEnabler::TrainDirection = 1;
        LevelEnabler::ReverseDone = false;
    }
    static void Press(TrainBreakScript& button) { button.OnPointerDown(PointerEvent{}); }
    static void Release(TrainBreakScript& button) { button.OnPointerUp(PointerEvent{}); }

    GamePlayManager* manager = nullptr;
    Slider* slider = nullptr;
    TrainBreakScript* brake = nullptr;
    TrainBreakScript* reverse = nullptr;
    GameObject* indicator = nullptr;
    GameTimerHandler* timer = nullptr;
};

TEST_F(TrainBreakScriptTest, TheBrakeActsWhileHeldAndOnlyWhenAPromptAllowsIt) {
    // One press of the brake: the game state and prompt it happens under, and what it must leave
    // behind.
    struct Case {
        const char* what;
        eGAME_STATE state;
        bool prompt;
        e_INSTRUCTION_STATE promptState;
        std::int32_t level;
        bool brakes;
        float throttleAfter; // f_DiffInSpeed after the press
    };
    const Case cases[] = {
        {"driving", eGAME_STATE::GamePlay, false, e_INSTRUCTION_STATE::NoInstruction, 2, true, -1},
        {"at a station", eGAME_STATE::Station, false, e_INSTRUCTION_STATE::NoInstruction, 2, false, 0.7f},
        {"the throttle prompt", eGAME_STATE::GamePlay, true, e_INSTRUCTION_STATE::Accelration, 1, false, 0.7f},
        {"the brake prompt", eGAME_STATE::GamePlay, true, e_INSTRUCTION_STATE::Break, 1, true, 0},
        {"any prompt on level 3", eGAME_STATE::GamePlay, true, e_INSTRUCTION_STATE::Accelration, 3, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GlobalVariables::mGameState = c.state;
        GlobalVariables::iCurrentLevel = c.level;
        GamePlayManager::IsInstructionAvlaiable = c.prompt;
        GlobalVariables::mInsState = c.promptState;
        // Rows share one manager and slider, so the throttle, brake flag and slider are put back
        // before each press. A value left by the row before could otherwise pass for the effect of
        // this press.
        manager->f_DiffInSpeed = 0.7f;
        manager->mb_IsBreak = false;
        slider->SetValue(0.7f);
        traceLines.clear();

        Press(*brake);
        EXPECT_EQ(manager->mb_IsBreak, c.brakes);
        EXPECT_FLOAT_EQ(manager->f_DiffInSpeed, c.throttleAfter);
        // The slider's range stops at 0, so it shows 0 for a throttle of -1 and of 0 alike. Only
        // f_DiffInSpeed tells the normal press from the one that answers the brake prompt.
        EXPECT_FLOAT_EQ(slider->value(), c.brakes ? 0.0f : 0.7f);
        // Only the brake prompt is ended by the press.
        EXPECT_EQ(GlobalVariables::mInsState.Get(),
                  c.promptState == e_INSTRUCTION_STATE::Break ? e_INSTRUCTION_STATE::NoInstruction : c.promptState);
        Release(*brake);
        EXPECT_FALSE(manager->mb_IsBreak);
    }
}

TEST_F(TrainBreakScriptTest, ReverseBrakesWhileHeldAndForwardBrakesForHalfASecond) {
    Press(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    EXPECT_TRUE(manager->mb_IsBreak);
    EXPECT_FLOAT_EQ(slider->value(), 1) << "3, limited by the slider's range";
    EXPECT_TRUE(indicator->activeSelf());
    Release(*reverse);
    EXPECT_FALSE(manager->mb_IsBreak);

    // ReverseDone is set by hand here; with it set, the next press turns the train forward again
    // and clears the flag.
    LevelEnabler::ReverseDone = true;
    Press(*reverse);
    Release(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_FALSE(LevelEnabler::ReverseDone);
    EXPECT_FALSE(indicator->activeSelf());
    EXPECT_TRUE(manager->mb_IsBreak) << "lifting the finger does not end the forward brake";
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
    EXPECT_TRUE(TrainBreakScript::waitForbreak);
    RunFrames(27); // 0.45 s
    EXPECT_TRUE(manager->mb_IsBreak);
    // 31 frames, about 0.52 s, have now passed since the press, just over the half second.
    // Together with the check at 27 frames this pins the end of the brake from both sides.
    RunFrames(4);
    EXPECT_FALSE(manager->mb_IsBreak);
    EXPECT_FALSE(TrainBreakScript::waitForbreak);
    EXPECT_FLOAT_EQ(slider->value(), 1);
}

TEST_F(TrainBreakScriptTest, ReverseRefusesUntilTheLevelTimerRunsAndOutsideDriving) {
    timer->isStartUpdate = false;
    Press(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    EXPECT_FALSE(manager->mb_IsBreak);
    // From here until it is assigned again below, the timer pointer refers to a destroyed
    // component and must not be read.
    world().Destroy(timer->gameObject()); // no level timer at all
    RunFrames(1);
    Press(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);

    timer = &world().CreateObject("TimerText").AddComponent<GameTimerHandler>();
    RunFrames(1);
    timer->isStartUpdate = true;
    GlobalVariables::mGameState = eGAME_STATE::Pause;
    Press(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, 1);
    // The same button with the same timer now works, which shows that the pause alone caused the
    // refusal above.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    Press(*reverse);
    EXPECT_EQ(LevelEnabler::TrainDirection, -1);
}

} // namespace
} // namespace cr
