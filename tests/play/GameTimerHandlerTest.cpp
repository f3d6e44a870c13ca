/*
 * Checks the level countdown: its text format, the states in which it runs, the warning colours
 * near the end and the ways a level can fail. The format is tested as a plain function, the rest
 * through a built level whose timer is read as simulated time advances.
 */
#include "play/GameTimerHandler.h"

#include "GameplayFixture.h"

namespace cr {
namespace {

using GameTimerTest = test::GameplayFixture;

TEST(GameTimerFormatTest, ShowsMinutesAndSecondsRoundedUp) {
    struct Case {
        float seconds;
        const char* text;
    };
    // Seconds round up before the split, so 59.2 becomes 60 and shows "01:00", and "00:00" appears
    // only at zero or below. Minutes are not capped: 6000 s shows "100:00".
    const Case cases[] = {
        {125, "02:05"}, {90, "01:30"},    {59.2f, "01:00"}, {0.4f, "00:01"},
        {0, "00:00"},   {-0.5f, "00:00"}, {6000, "100:00"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameTimerHandler::FormatTime(c.seconds), c.text) << c.seconds;
    }
}

// A tutorial prompt holds the clock too, though the first level's prompts leave the world running.
TEST_F(GameTimerTest, TheClockRunsOnlyInGamePlayWithNoPromptOnScreen) {
    BuildLevel(2, {90});
    struct Case {
        eGAME_STATE state;
        bool prompt;
        bool counts;
    };
    // GamePlay appears twice, with and without a prompt, so the prompt flag alone explains the
    // difference between the last two rows.
    for (const Case c : {Case{eGAME_STATE::InitialDelay, false, false}, Case{eGAME_STATE::Station, false, false},
                         Case{eGAME_STATE::Instruction, true, false}, Case{eGAME_STATE::ExitPopUp, false, false},
                         Case{eGAME_STATE::GamePlay, true, false}, Case{eGAME_STATE::GamePlay, false, true}}) {
        SCOPED_TRACE(std::string(EnumName(c.state)) + (c.prompt ? " under a prompt" : ""));
        GlobalVariables::mGameState = c.state;
        GamePlayManager::IsInstructionAvlaiable = c.prompt;
        const float before = timer->mf_LevelCompleteTimer;
        RunSeconds(1);
        EXPECT_NEAR(before - timer->mf_LevelCompleteTimer, c.counts ? 1.0f : 0.0f, 0.02f);
    }
    // The last row left the state at GamePlay with no prompt, the one combination that counts, so
    // only this flag can hold the clock now.
    timer->isStartUpdate = false;
    const float before = timer->mf_LevelCompleteTimer;
    RunSeconds(1);
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, before) << "idle until the level is set up";
}

TEST_F(GameTimerTest, TheLastFiveSecondsAlternateTheWarningColour) {
    BuildLevel(2, {8});
    StartDriving();
    Text& text = *Named("TimerText")->GetComponent<Text>();
    // Leaves 5.5 s of 8, still outside the warning. From there the checks fall at about 4.9, 3.9
    // and 2.9 s, with the colour switching once a second.
    RunSeconds(2.5);
    EXPECT_EQ(text.color(), timer->BaseColor);
    RunSeconds(0.6); // 4.9 s left
    EXPECT_EQ(text.color(), timer->AlertColor) << "the first change is immediate";
    RunSeconds(1);
    EXPECT_EQ(text.color(), timer->BaseColor);
    RunSeconds(1);
    EXPECT_EQ(text.color(), timer->AlertColor);
    timer->UpdateTime(30);
    RunFrames(1);
    EXPECT_EQ(text.color(), timer->BaseColor) << "a new leg returns to normal";
}

// Every way a level fails ends on the failure panel with its own title half a second later.
TEST_F(GameTimerTest, FailuresShowTheirTitles) {
    enum class Way { TimeOut, Crash, ExitDuringPlay };
    struct Case {
        const char* title;
        Way way;
    };
    const Case cases[] = {
        {"Time Out !", Way::TimeOut},
        {"Crashed !", Way::Crash},
        {"Try Again !", Way::ExitDuringPlay},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        TearDown();
        SetUp();
        BuildLevel(2, {3});
        StartDriving();
        switch (c.way) {
        case Way::TimeOut:
            RunSeconds(3.1);
            break;
        case Way::Crash:
            // The crash path needs the state and the crash flag set before OnLevelFailed is
            // called.
            GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
            manager->mb_isCrashed = true;
            manager->OnLevelFailed();
            break;
        case Way::ExitDuringPlay:
            ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
            RunSeconds(0.6); // the exit panel has stopped time
            EXPECT_FLOAT_EQ(Time::timeScale(), 0);
            ClickEventManager::CheckGUIClick("Exit", nullptr);
            break;
        }
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
        EXPECT_TRUE(manager->mb_IsBreak);
        // Checked for all three ways, but it matters most for the exit, which had stopped time:
        // the level must leave the panel with the clock running again.
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        RunSeconds(0.6);
        EXPECT_EQ(TextOf("LF_Title"), c.title);
        EXPECT_TRUE(Layer("LevelFailed").enabled());
        EXPECT_FALSE(Layer("GamePlayUICanvas").enabled());
        EXPECT_FALSE(Layer("ExitCanvas").enabled());
        EXPECT_FALSE(GamePlayManager::InPlayArea);
        EXPECT_EQ(manager->iCameraCurrentView, 10) << "crash view";
        EXPECT_FALSE(Prefs().HasKey("TotalLevelsToUnlock")) << "a failed level saves nothing";
    }
}

TEST_F(GameTimerTest, RunningOutShowsZeroInTheFrameItFails) {
    BuildLevel(2, {1});
    StartDriving();
    // Steps one frame at a time to stop in the very frame that fails the level. The clock has then
    // passed below zero, so the text must already have been refreshed and held at "00:00".
    while (GlobalVariables::mGameState == eGAME_STATE::GamePlay) {
        RunFrames(1);
    }
    EXPECT_LT(timer->mf_LevelCompleteTimer, 0);
    EXPECT_EQ(TextOf("TimerText"), "00:00");
}

} // namespace
} // namespace cr
