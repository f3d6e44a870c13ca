/*
 * Sends button names to the level set-up's dispatcher and checks which of them act in each level
 * state and what follows: the next state, a click sound, a scene asked for, a host request or a
 * stored preference. Each test calls Build once, brings the level into a state, presses by name
 * and reads the outcome from the globals, the canvas layers, the preferences and the trace. Clicks
 * and Requests count what has been traced since the last clear, so the trace is emptied just
 * before a press whose effects are counted. The level state is global and carries over from one
 * press to the next.
 */
#include "world/LevelEnabler.h"

#include "platform/ui/Button.h"
#include "play/GameplayFixture.h"
#include "services/ButtonAnims.h"
#include "services/SoundController.h"

#include <string>
#include <vector>

namespace cr {
namespace {

// A gameplay scene with the level set-up, a sound controller (whose clicks the trace shows) and
// the manager; presses go straight to the set-up's own dispatcher.
class LevelSetupButtons : public test::GameplayFixture {
protected:
    // The order matters. The globals are written before the scene objects that may read them, and
    // the panels get their animators before the set-up exists. The trace is cleared last, so
    // nothing logged while building is counted as the result of a press.
    void Build(std::int32_t level = 2) {
        GlobalVariables::iCurrentLevel = level;
        GlobalVariables::sSceneToBeLoaded = "";
        LevelSelectionHandler::PlayingTheme = ""; // "Retry" replays the scene running
        world().CreateObject("SoundManager").AddComponent<SoundController>();
        BuildLevel(level, {60});
        for (const char* panel : kPanels) {
            Named(panel)->AddComponent<ButtonAnims>();
        }
        // Created after the panels because it looks them up by name when it starts and reports the
        // ones it can't find.
        enabler = &world().CreateObject("LevelEnabler").AddComponent<LevelEnabler>();
        RunFrames(1);
        StartDriving();
        traceLines.clear();
    }
    void TearDown() override {
        // These globals outlive the scene, so the next test would otherwise start with this one's
        // level and scene names.
        GlobalVariables::iCurrentLevel = 1;
        LevelSelectionHandler::PlayingTheme = "";
        GlobalVariables::sSceneToBeLoaded = "";
        GameplayFixture::TearDown();
    }
    // Goes past the screen and the click router, so a name that no control carries can be sent
    // too, such as "pausebutton" in the table below.
    void Press(const std::string& name) { enabler->OnButtonClick(name); }
    // Reads the click sound from the trace. In the table below an answered press sounds once and
    // an ignored one not at all, so the count also tells whether the press was taken up.
    int Clicks() const {
        int clicks = 0;
        for (const std::string& line : TraceOf("sound")) {
            clicks += line.find("\"op\":\"OnButtonClick\"") != std::string::npos ? 1 : 0;
        }
        return clicks;
    }
    // The host requests sent since the last clear, by name.
    std::vector<std::string> Requests() const {
        std::vector<std::string> requests;
        for (const std::string& line : TraceOf("bridge")) {
            // 11 is the length of the text searched for, so the position lands on the first letter
            // of the name, which runs up to the next quote; a request traced as "ShareIt" comes
            // back as just that word. Each bridge line is expected to carry this field.
            const auto at = line.find("\"request\":\"") + 11;
            requests.push_back(line.substr(at, line.find('"', at) - at));
        }
        return requests;
    }
    // Puts a tutorial prompt on screen as the level-1 tutorial does.
    void ShowPrompt(e_INSTRUCTION_STATE prompt) {
        // The level state is left alone, so the prompt stands over a level that is still being
        // driven. The trace is cleared after the change, so what the prompt itself logs is not
        // counted.
        GamePlayManager::IsInstructionAvlaiable = true;
        manager->ChangeInstructionState(prompt);
        traceLines.clear();
    }

    LevelEnabler* enabler = nullptr;
};

// One built level serves all rows, and the state is written directly without opening the panel
// that goes with it. The same name can act differently by state: "Retry" asks for GameplayTest
// from LevelComplete and Pause, but for TrainSelection from LevelFailed.
TEST_F(LevelSetupButtons, EachStateAnswersItsOwnControlsAndNothingElse) {
    // A row with an unchanged state and 0 clicks says that the press is ignored. An unchanged
    // state with 1 click says that it was answered by something other than a state change, such as
    // a scene or a host request.
    struct Case {
        const char* label;
        eGAME_STATE state;
        const char* name;
        eGAME_STATE after;
        int clicks;
        const char* scene;   // the scene asked for through the loading scene ("" for none)
        const char* request; // the host request sent ("" for none)
    };
    const Case cases[] = {
        {"pause", eGAME_STATE::GamePlay, "PauseButton", eGAME_STATE::Station, 1, "", ""},
        {"no head-light row", eGAME_STATE::GamePlay, "Light", eGAME_STATE::GamePlay, 0, "", ""},
        {"names are case-sensitive", eGAME_STATE::GamePlay, "pausebutton", eGAME_STATE::GamePlay, 0, "", ""},
        {"back in play", eGAME_STATE::GamePlay, "SystemBackButton", eGAME_STATE::ExitPopUp, 1, "", ""},
        {"next level", eGAME_STATE::LevelComplete, "NextLevel", eGAME_STATE::LevelComplete, 1, "TrainSelection", ""},
        {"complete: retry", eGAME_STATE::LevelComplete, "Retry", eGAME_STATE::LevelComplete, 1, "GameplayTest", ""},
        {"complete: home", eGAME_STATE::LevelComplete, "Home", eGAME_STATE::LevelComplete, 1, "MenuScene", ""},
        {"complete: back", eGAME_STATE::LevelComplete, "SystemBackButton", eGAME_STATE::ExitPopUp, 1, "", ""},
        {"complete: more games", eGAME_STATE::LevelComplete, "MoreGames", eGAME_STATE::LevelComplete, 1, "",
         "MoreGames"},
        {"complete: share", eGAME_STATE::LevelComplete, "Share", eGAME_STATE::LevelComplete, 1, "", "ShareIt"},
        {"failed: retry picks a train", eGAME_STATE::LevelFailed, "Retry", eGAME_STATE::LevelFailed, 1,
         "TrainSelection", ""},
        {"failed: home", eGAME_STATE::LevelFailed, "Home", eGAME_STATE::LevelFailed, 1, "MenuScene", ""},
        {"failed: back", eGAME_STATE::LevelFailed, "SystemBackButton", eGAME_STATE::ExitPopUp, 1, "", ""},
        {"failed: more games", eGAME_STATE::LevelFailed, "MoreGames", eGAME_STATE::LevelFailed, 1, "", "MoreGames"},
        {"failed: no next level", eGAME_STATE::LevelFailed, "NextLevel", eGAME_STATE::LevelFailed, 0, "", ""},
        {"resume", eGAME_STATE::Pause, "Resume", eGAME_STATE::GamePlay, 1, "", ""},
        {"paused: retry replays", eGAME_STATE::Pause, "Retry", eGAME_STATE::Pause, 1, "GameplayTest", ""},
        {"paused: home", eGAME_STATE::Pause, "Home", eGAME_STATE::Pause, 1, "MenuScene", ""},
        {"paused: sound", eGAME_STATE::Pause, "Sound", eGAME_STATE::Pause, 1, "", ""},
        {"paused: more games", eGAME_STATE::Pause, "MoreGames", eGAME_STATE::Pause, 1, "", "MoreGames"},
        {"paused: back does nothing", eGAME_STATE::Pause, "SystemBackButton", eGAME_STATE::Pause, 0, "", ""},
        {"prompt: ok", eGAME_STATE::Instruction, "InsOkButton", eGAME_STATE::GamePlay, 1, "", ""},
        {"prompt: halt", eGAME_STATE::Instruction, "Halt", eGAME_STATE::GamePlay, 1, "", ""},
        {"prompt: back does nothing", eGAME_STATE::Instruction, "SystemBackButton", eGAME_STATE::Instruction, 0, "",
         ""},
        {"share", eGAME_STATE::Share, "Share", eGAME_STATE::LevelComplete, 1, "", "ShareIt"},
        {"share: cancel", eGAME_STATE::Share, "Cancel", eGAME_STATE::LevelComplete, 1, "", ""},
        {"share: back", eGAME_STATE::Share, "SystemBackButton", eGAME_STATE::LevelComplete, 1, "", ""},
        {"share trains: share", eGAME_STATE::ShareTrain, "Share", eGAME_STATE::LevelComplete, 1, "", "ShareIt"},
        {"share trains: back", eGAME_STATE::ShareTrain, "SystemBackButton", eGAME_STATE::LevelComplete, 1, "", ""},
        {"share trains: no cancel row", eGAME_STATE::ShareTrain, "Cancel", eGAME_STATE::ShareTrain, 0, "", ""},
        {"rate: later", eGAME_STATE::Rate, "Later", eGAME_STATE::LevelComplete, 1, "", ""},
        {"rate: back", eGAME_STATE::Rate, "SystemBackButton", eGAME_STATE::LevelComplete, 1, "", ""},
        {"station holds every press", eGAME_STATE::Station, "PauseButton", eGAME_STATE::Station, 0, "", ""},
        {"opening delay holds every press", eGAME_STATE::InitialDelay, "SystemBackButton", eGAME_STATE::InitialDelay, 0,
         "", ""},
    };
    Build();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Writing the state by hand skips whatever would have stopped time, so the scale is set to
        // match. Starting Pause and Instruction at 0 is what lets the check at the end of the loop
        // show that time was started again.
        Time::SetTimeScale(c.state == eGAME_STATE::Pause || c.state == eGAME_STATE::Instruction ? 0 : 1);
        GlobalVariables::mGameState = c.state;
        // The scene asked for stays until it is overwritten. Without this reset the "MenuScene" of
        // "complete: home" would still be there when "complete: back" expects no scene.
        GlobalVariables::sSceneToBeLoaded = "";
        // Opening the exit panel from a running level sets this flag, as the "back in play" row
        // does, so it is cleared for the rows after it.
        GamePlayManager::InPlayArea = false;
        traceLines.clear();
        Press(c.name);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), c.after);
        EXPECT_EQ(Clicks(), c.clicks);
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), c.scene);
        // The whole list is compared, so an extra or repeated request fails a row just as a
        // missing one does.
        EXPECT_EQ(Requests(), c.request[0] ? std::vector<std::string>{c.request} : std::vector<std::string>{});
        // Rows that begin in GamePlay already run at scale 1 and would prove nothing about time
        // starting again.
        if (c.after == eGAME_STATE::GamePlay && c.state != eGAME_STATE::GamePlay) {
            EXPECT_EQ(Time::timeScale(), 1.0f); // back to driving starts time again
        }
    }
    EXPECT_EQ(Prefs().GetInt(GlobalVariables::sSoundsString, 0), 1); // the sound row muted the game
}

// A tutorial prompt blocks pause but not the back button. Back has two meanings here by state:
// from GamePlay it opens the exit panel and sets InPlayArea, and from ExitPopUp it closes the
// panel and clears the flag.
TEST_F(LevelSetupButtons, DuringATutorialPauseIsIgnoredButBackOpensTheExitPanelAndBackThereDrivesOn) {
    Build(1);
    ShowPrompt(e_INSTRUCTION_STATE::CameraButton);
    Press("PauseButton");
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_FALSE(manager->pauseactive);
    EXPECT_EQ(Clicks(), 0);

    Press("SystemBackButton");
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::ExitPopUp);
    EXPECT_TRUE(GamePlayManager::InPlayArea);
    // Time is checked after a second of frames and not in the same call as the press, so the panel
    // has time to bring the level to a stop.
    RunSeconds(1); // the panel holds the level
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Back on the exit panel plays on: panel gone, state and time back to driving.
    Press("SystemBackButton");
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Layer("ExitCanvas").enabled());
    EXPECT_FALSE(GamePlayManager::InPlayArea);
}

// What the exit panel does depends on where it was opened. The state given to OnShowExitPopUp is
// the one that back and "PlayOn" return to, while "Exit" quits from a panel but fails a level that
// is running.
TEST_F(LevelSetupButtons, ExitPanelPlaysOnOrLeavesByWhereItWasOpened) {
    Build();
    // Over the level-failed panel: back and "PlayOn" return to it.
    for (const char* name : {"SystemBackButton", "PlayOn"}) {
        SCOPED_TRACE(name);
        GlobalVariables::mGameState = eGAME_STATE::LevelFailed;
        manager->OnShowExitPopUp(eGAME_STATE::LevelFailed);
        traceLines.clear();
        Press(name);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
        EXPECT_TRUE(Layer("LevelFailed").enabled());
        EXPECT_FALSE(Layer("ExitCanvas").enabled());
        EXPECT_EQ(Clicks(), 1);
    }
    // "Exit" over a panel asks the host to quit; over a running level it fails the level.
    GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
    manager->OnShowExitPopUp(eGAME_STATE::LevelComplete);
    traceLines.clear();
    Press("Exit");
    EXPECT_EQ(Requests(), std::vector<std::string>{"Exit"});
    // "Exit" is answered without a click sound, unlike back and "PlayOn" above, so here the
    // request is the sign that the press was taken up.
    EXPECT_EQ(Clicks(), 0);

    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    // The panel is opened by a back press this time, not by a direct call, so InPlayArea is set in
    // the same way as in play. That flag is asserted before "Exit" is pressed, since this half of
    // the test is about leaving a running level.
    Press("SystemBackButton");
    ASSERT_TRUE(GamePlayManager::InPlayArea);
    traceLines.clear();
    Press("Exit");
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelFailed);
    EXPECT_TRUE(Requests().empty());
    // The state changes with the press itself, but the title is read only after three seconds,
    // which leaves time for the failed panel to come up.
    RunSeconds(3);
    EXPECT_EQ(TextOf("LF_Title"), "Try Again !");
}

// Follows the tutorial by name: the camera prompt, the information prompts reached by OK, then the
// camera prompt again. A camera press ends the camera step only when it lands on the free-hand
// view; landing on the cab view keeps the prompt up.
TEST_F(LevelSetupButtons, TutorialCameraPromptTakesTwoPressesAndOkWalksTheInformationPrompts) {
    Build(1);
    ShowPrompt(e_INSTRUCTION_STATE::CameraButton);
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::NoInstruction;
    // The press steps on from this view. From 1 it lands on 0, the free-hand view, and the step
    // ends; from 0 it lands on 1, the cab view, and the prompt stays, as the last part of this
    // test shows.
    manager->iCameraCurrentView = 1;
    Press("CameraButton"); // the first press lands on the free-hand view
    EXPECT_EQ(GlobalVariables::mInsSubState.Get(), e_INSTRUCTION_STATE::CameraFreeHandMode);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::TimeForLevels);
    EXPECT_EQ(manager->iCameraCurrentView, 0);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView);

    // A camera press at another prompt, or the horn outside its prompt, does nothing.
    traceLines.clear();
    Press("CameraButton");
    Press("Horn");
    EXPECT_EQ(manager->iCameraCurrentView, 0);
    EXPECT_EQ(Clicks(), 0);
    EXPECT_TRUE(TraceOf("sound").empty()); // no horn either

    // The prompts expected after each OK, counted from TimeForLevels. Accelration stands twice
    // because OK does not lead on from there: the fifth press must leave the prompt as it is.
    const e_INSTRUCTION_STATE walk[] = {e_INSTRUCTION_STATE::SpeedLimit, e_INSTRUCTION_STATE::Speed,
                                        e_INSTRUCTION_STATE::XpPoints, e_INSTRUCTION_STATE::Accelration,
                                        e_INSTRUCTION_STATE::Accelration};
    for (const e_INSTRUCTION_STATE next : walk) {
        Press("InsOkButton");
        EXPECT_EQ(GlobalVariables::mInsState.Get(), next);
    }

    // Back at the camera prompt (the second round of the tutorial) the press takes the cab view.
    ShowPrompt(e_INSTRUCTION_STATE::CameraButton);
    Press("CameraButton");
    EXPECT_EQ(GlobalVariables::mInsSubState.Get(), e_INSTRUCTION_STATE::CameraDriverMode);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(manager->iCameraCurrentView, 1);
    // ShowPrompt cleared the trace, so the one click counted is from this camera press.
    EXPECT_EQ(Clicks(), 1);
}

// Turning down the train share offer leaves a mark that depends on the level: level 1 stores 4
// under "sharetrain1", level 12 stores 12 under "sharetrain2", and level 5 stores nothing. The
// panels change in the same way on all three.
TEST_F(LevelSetupButtons, CancelshareRecordsTheOfferOnLevelsOneAndTwelveOnly) {
    struct Case {
        std::int32_t level;
        std::int32_t sharetrain1;
        std::int32_t sharetrain2;
    };
    Build();
    for (const Case c : {Case{1, 4, 0}, Case{5, 0, 0}, Case{12, 0, 12}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Only the global changes between rows; the level built above stays in place, so the
        // stored marks follow this number and not the scene.
        GlobalVariables::iCurrentLevel = c.level;
        // Both keys are cleared for each row. Otherwise the 4 stored on level 1 would still be
        // there when levels 5 and 12 expect 0.
        Prefs().SetInt("sharetrain1", 0);
        Prefs().SetInt("sharetrain2", 0);
        manager->OnShareTrainPopUp();
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::ShareTrain);
        EXPECT_TRUE(Layer("oneTimeShareCanvas").enabled());
        Press("Cancelshare");
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
        EXPECT_FALSE(Layer("oneTimeShareCanvas").enabled());
        EXPECT_TRUE(Layer("LevelComplete").enabled());
        EXPECT_EQ(Prefs().GetInt("sharetrain1", 0), c.sharetrain1);
        EXPECT_EQ(Prefs().GetInt("sharetrain2", 0), c.sharetrain2);
    }
}

// Each row opens the offer twice: once with no answer stored, when it must appear, and once after
// the press, to see whether the answer keeps it shut. "Rate" and "Cancel" each store 1 under their
// own key, while "Later" has no key to check and the offer opens again.
TEST_F(LevelSetupButtons, RatingIsRecordedAndTheOfferThenStaysShut) {
    struct Case {
        const char* name;
        const char* key; // stored as 1, or null
    };
    Build();
    for (const Case c :
         {Case{"Rate", "DoneWithRating"}, Case{"Cancel", "CanclRatingForCurrentGame"}, Case{"Later", nullptr}}) {
        SCOPED_TRACE(c.name);
        // An answer stored by the row before would keep the offer shut and stop this row at its
        // first assertion.
        Prefs().SetInt("DoneWithRating", 0);
        Prefs().SetInt("CanclRatingForCurrentGame", 0);
        // The offer is opened from LevelComplete, and the three answers return there. After the
        // second call, a state that is still LevelComplete therefore means that the offer did not
        // open.
        GlobalVariables::mGameState = eGAME_STATE::LevelComplete;
        manager->OnShowRatePopUp();
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Rate);
        EXPECT_TRUE(Layer("RateCanvas").enabled());
        EXPECT_FALSE(Layer("LevelComplete").enabled());
        traceLines.clear();
        Press(c.name);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
        EXPECT_FALSE(Layer("RateCanvas").enabled());
        EXPECT_TRUE(Layer("LevelComplete").enabled());
        EXPECT_EQ(Clicks(), 1);
        // Only rating opens the store's page for the game.
        bool storeOpened = false;
        // Searches the whole trace and not one category, so the page is noticed whichever category
        // its opening was logged under.
        for (const std::string& line : traceLines) {
            storeOpened = storeOpened || line.find("market://details?id=com.cabride.game") != std::string::npos;
        }
        EXPECT_EQ(storeOpened, std::string(c.name) == "Rate");
        manager->OnShowRatePopUp();
        if (c.key) {
            EXPECT_EQ(Prefs().GetInt(c.key, 0), 1);
            EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
        } else {
            EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Rate); // "Later" asks again
        }
    }
}

// Covers two ways into the dispatcher besides a direct press: the set-up's own AutoShare call, and
// a button bound to a name.
TEST_F(LevelSetupButtons, AutoShareAndBoundControlsReachTheRunningSetup) {
    Build();
    enabler->AutoShare();
    EXPECT_EQ(Requests(), std::vector<std::string>{"ShareIt"});

    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete); // as the share panel's share does

    // AutoShare left the level in LevelComplete, and pause is tested from driving, so the state is
    // put back first.
    GlobalVariables::mGameState = eGAME_STATE::GamePlay;
    Button& pause = world().CreateObject("PauseButton").AddComponent<Button>();
    // BindButton is static and gets only the button and a name, so the click has to find the
    // running set-up by itself.
    LevelEnabler::BindButton(pause, "PauseButton");
    traceLines.clear();
    // Calls the button's click handler directly with an empty event, which tests the binding
    // without needing a place on the screen. The result must match the "pause" row of the table:
    // state Station and one click.
    pause.OnPointerClick({});
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    EXPECT_TRUE(manager->pauseactive);
    EXPECT_EQ(Clicks(), 1);
}

} // namespace
} // namespace cr
