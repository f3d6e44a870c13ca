/*
 * Plays levels through GamePlayManager in a simulated scene and checks scene start, station stops,
 * completion, stars, pause and exit, XP rules, the speed read-out, tutorial prompts and the
 * buttons that leave for other scenes. Tests build a level from a number and a list of leg times,
 * start driving, then advance simulated time or call a manager method directly. Much of the state
 * is static (XP, game state, instruction state, time scale), so table tests rebuild the fixture
 * per row or reset the fields they touch. Timings are checked just before and just after a
 * deadline.
 */
#include "play/GamePlayManager.h"

#include "GameplayFixture.h"
#include "platform/app/AutomationProbes.h"
#include "play/PlayAutomation.h"
#include "state/SavedProgress.h"

#include <glm/geometric.hpp>

namespace cr {
namespace {

using GamePlayManagerTest = test::GameplayFixture;

// Visibility is the canvas's enabled flag, not the active flag of its object.
bool Shown(Canvas& layer) {
    return layer.enabled();
}

TEST_F(GamePlayManagerTest, SceneStartHidesThePanelsLoadsTheFirstLegAndMakesTheTrainAtTrainPos) {
    // XP is static and survives a scene change, so a nonzero value is planted to prove that the
    // scene start clears it.
    GamePlayManager::mi_XPPoint = 75; // left over from an earlier level
    GlobalVariables::i_CurrentTrainSelected = 2;
    BuildLevel(3, {90, 40});

    EXPECT_EQ(GamePlayManager::Instance.Get(), manager);
    EXPECT_EQ(GlobalVariables::mCurrentScene.Get(), eCURRENT_SCENE::GamePlay);
    EXPECT_EQ(GlobalVariables::iCurrentLevel.Get(), 3);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 0);
    EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::NoInstruction);
    for (const char* panel : kPanels) {
        EXPECT_FALSE(Shown(Layer(panel))) << panel;
    }
    EXPECT_TRUE(Shown(Layer("GamePlayUICanvas")));
    for (const char* star : {"LC_Star1", "LC_Star2", "LC_Star3"}) {
        EXPECT_FALSE(Named(star)->GetComponent<Image>()->enabled()) << star;
    }

    // Of the two legs only the first, 90 s, is loaded, which the read-out shows as "01:30". The 40
    // s wait for the first stop.
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 90);
    EXPECT_TRUE(timer->isStartUpdate);
    EXPECT_EQ(TextOf("TimerText"), "01:30");
    EXPECT_EQ(manager->requiredXP3, data->mi_XPRequired3);

    ASSERT_TRUE(manager->_CurrentTrainObject);
    ASSERT_TRUE(TrainMovementScript::Instance);
    EXPECT_EQ(TrainMovementScript::Instance->selectedTrainID, 2);
    const Vector3 spawn = Named("TrainPos")->transform().position();
    // Allows up to 30 units between the train and the spawn point, so this checks the place
    // roughly, not an exact match.
    EXPECT_LT(glm::length(manager->_CurrentTrainObject->transform().position() - spawn), 30.0f);

    EXPECT_EQ(TextOf("CurrentLevel"), "Level 3");
    EXPECT_EQ(TextOf("LF_LevelNo"), "Level 3");
    EXPECT_EQ(TextOf("LC_LevleNo"), "3");
    EXPECT_EQ(TextOf("MaxSpeedText"), "10") << "the train's starting limit reaches the read-out";

    // The opening delay holds the countdown.
    RunSeconds(2);
    // isStartUpdate is already true at this point, so it is the game state that keeps the clock at
    // 90 and not an idle timer.
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, 90);
}

TEST_F(GamePlayManagerTest, TheEndOfTheFlyThroughShowsTheCameraPromptOnlyOnLevelOne) {
    struct Case {
        std::int32_t level;
        e_INSTRUCTION_STATE prompt;
    };
    // Level 2 is the control case: the same fly-through ends in GamePlay, but with no prompt and
    // with the instruction flag still false.
    for (const Case c : {Case{1, e_INSTRUCTION_STATE::CameraButton}, Case{2, e_INSTRUCTION_STATE::NoInstruction}}) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        BuildLevel(c.level, {60});
        StartDriving();
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
        EXPECT_EQ(GlobalVariables::mInsState.Get(), c.prompt);
        EXPECT_EQ(GamePlayManager::IsInstructionAvlaiable, c.level == 1);
    }
}

TEST_F(GamePlayManagerTest, AStationStopHoldsSixSecondsThenStartsTheNextLegWithAFreshTime) {
    BuildLevel(2, {90, 30});
    StartDriving();
    RunSeconds(10);
    // Ten seconds of play take the 90 s leg to 80. The tolerance absorbs the frames around the
    // start of driving.
    EXPECT_NEAR(timer->mf_LevelCompleteTimer, 80, 0.05);

    manager->OnStationStop();
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    EXPECT_EQ(manager->iCameraCurrentView, 2) << "platform view at the station";
    // 5.9 s is just short of the six-second hold and the 0.2 s run further down ends at 6.1 s, so
    // the two checks bracket the moment of departure.
    RunSeconds(5.9);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    EXPECT_NEAR(timer->mf_LevelCompleteTimer, 80, 0.05) << "the clock stands still at a station";
    // Taken while stop 0 is current and kept, because the checks after departure concern the zone
    // just left, not the one the manager has moved on to.
    Collider* zone = manager->_StationTrigger[0].Get();
    EXPECT_TRUE(zone->enabled());

    RunSeconds(0.2);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_EQ(manager->_iStationNo, 1);
    // Loaded with 30 s a tenth of a second ago: replaced, not added to.
    EXPECT_NEAR(timer->mf_LevelCompleteTimer, 29.9, 0.05);
    EXPECT_EQ(manager->iCameraCurrentView, 0) << "the view before the stop returns";
    // Leaving happens in two steps: the trigger and road blocker go off at once, while the zone's
    // parent stays active until some time within the next second.
    EXPECT_FALSE(zone->enabled());
    EXPECT_FALSE(manager->_StationRoadBlocker[0]->activeSelf());
    EXPECT_TRUE(zone->transform().parent()->gameObject().activeSelf());
    EXPECT_EQ(data->mi_NoOfStops, 1);

    RunSeconds(1);
    EXPECT_FALSE(zone->transform().parent()->gameObject().activeSelf()) << "the station zone just left goes";
    bool goAhead = false;
    // Scans the whole trace because other messages may come before or after this one.
    for (const std::string& line : TraceOf("message")) {
        goAhead = goAhead || line.find("Go Ahead for Next Station") != std::string::npos;
    }
    EXPECT_TRUE(goAhead);
    EXPECT_FALSE(Shown(Layer("LevelComplete")));
}

TEST_F(GamePlayManagerTest, TheLastStopCompletesTheLevelAndSavesItsResult) {
    struct Case {
        std::int32_t level;
        std::int32_t xp;         // XP when the train stops
        std::int32_t storedBest; // the level's best before this run
        std::int32_t stars;      // stars shown and saved as best
        std::int32_t nextLevel;  // stored under "TotalLevelsToUnlock"
    };
    // Traced for the third row: 500 XP earns one star, the stored best stays max(3, 1) = 3, the
    // star total is 3 + 2 = 5 with level 20's stars, and the coins are 1000 plus the one-star
    // reward.
    const Case cases[] = {
        {3, 850, 1, 2, 4},  // a better result raises the best
        {7, 1000, 3, 3, 8}, // three stars
        {4, 500, 3, 1, 5},  // a one-star replay keeps the stored three and pays one star's coins
        {50, 0, 0, 0, 50},  // the last level asks for itself, not 51
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        TearDown();
        SetUp();
        // Seeded before the level is built. The best must exist in advance for the rows where the
        // new result is worse, and the 1000 coins show that a reward is added to the balance and
        // does not replace it.
        Prefs().SetInt(StarsKeyForLevel(c.level), c.storedBest);
        Prefs().SetInt(StarsKeyForLevel(20), 2); // another level's stars count in the total
        Prefs().SetInt(GlobalVariables::sTotalCoinsAvaliable, 1000);
        BuildLevel(c.level, {60});
        StartDriving();
        // Set after the start, because scene start resets XP to 0 and driving may earn some. No
        // frame runs between here and the stop, so the row's value is what the level ends with.
        GamePlayManager::mi_XPPoint = c.xp;
        // Stars follow XP only when this runs, so it is called by hand before unlockedStars is
        // read.
        manager->calculateStarsCountInUpdate();
        const std::int32_t shownStars = manager->unlockedStars;

        manager->OnStationStop();
        RunSeconds(5.9);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station) << "doors open until the panel";
        RunSeconds(0.2);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
        EXPECT_TRUE(Shown(Layer("LevelComplete")));
        EXPECT_FALSE(Shown(Layer("GamePlayUICanvas")));
        const std::vector<std::string> requests = TraceOf("bridge");
        // Must be a fatal check, since back() on an empty vector is undefined.
        ASSERT_FALSE(requests.empty());
        // The score must be the last bridge request at this moment, so a request sent after it on
        // completion would fail the test.
        EXPECT_NE(requests.back().find("\"request\":\"SubmitScore\""), std::string::npos) << requests.back();

        const std::int32_t best = std::max(c.storedBest, c.stars);
        // Coins follow the stars of this run, not the stored best, and a run without stars pays
        // nothing.
        const std::int32_t coins = c.stars == 3   ? data->mi_CoinReward3
                                   : c.stars == 2 ? data->mi_CoinReward2
                                   : c.stars == 1 ? data->mi_CoinReward1
                                                  : 0;
        EXPECT_EQ(shownStars, c.stars);
        EXPECT_EQ(Prefs().GetInt(StarsKeyForLevel(c.level)), best);
        EXPECT_EQ(Prefs().GetInt(GlobalVariables::sTotalStarsGained), best + 2);
        EXPECT_EQ(Prefs().GetInt(GlobalVariables::sTotalCoinsAvaliable), 1000 + coins);
        EXPECT_EQ(Prefs().GetInt(GlobalVariables::sTotalScoreInGame), 1000 + coins);
        EXPECT_EQ(Prefs().GetInt("TotalLevelsToUnlock"), c.nextLevel);
        // The next level is kept both in the prefs and in a live static, and the two must agree.
        EXPECT_EQ(GlobalVariables::iNextLevelToUnlock.Get(), c.nextLevel);

        // The earned XP and reward are read half a second after the panel opens, unlike the saved
        // values above, which must be there at once.
        RunSeconds(0.5);
        EXPECT_EQ(TextOf("LC_XPEarned"), std::to_string(c.xp));
        EXPECT_EQ(TextOf("LC_RewardEarned"), std::to_string(coins));
        EXPECT_EQ(Named("LC_Star3")->GetComponent<Image>()->enabled(), c.stars == 3);
        EXPECT_TRUE(LevelSelectionHandler::FromComplete);
    }
}

TEST_F(GamePlayManagerTest, StarsRiseAndFallBelowThreeAndStayAtThree) {
    BuildLevel(2, {60}); // thresholds 500 / 850 / 1000
    struct Step {
        std::int32_t xp;
        std::int32_t stars;
    };
    // The order matters. 850 reaches the second threshold exactly and gives two stars, 750 drops
    // to one and 0 to none; once 1000 gives three, falling to 100 takes none away.
    for (const Step step : {Step{850, 2}, Step{750, 1}, Step{0, 0}, Step{1000, 3}, Step{100, 3}}) {
        SCOPED_TRACE(step.xp);
        GamePlayManager::mi_XPPoint = step.xp;
        manager->calculateStarsCountInUpdate();
        EXPECT_EQ(manager->unlockedStars, step.stars);
        EXPECT_EQ(TextOf("XPGained"), std::to_string(step.xp));
    }
}

TEST_F(GamePlayManagerTest, PauseGivesStationAtOnceAndPauseLaterAndTimersWait) {
    BuildLevel(2, {90});
    StartDriving();
    RunSeconds(1);
    // Serves as a probe for the game clock: the text can vanish only after 1.5 s of unpaused time.
    manager->SetWarningText("Hello", {1, 1, 1, 1}, 0); // cleared 1.5 s later on the game clock
    // Read before the press. Pausing goes through Station first, a state in which the countdown
    // stands still, so the value must be unchanged long after.
    const float left = timer->mf_LevelCompleteTimer;

    ClickEventManager::CheckGUIClick("PauseButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    EXPECT_TRUE(manager->pauseactive);
    EXPECT_TRUE(Shown(Layer("PausePopUp")));
    EXPECT_FALSE(Shown(Layer("GamePlayUICanvas")));
    // The Pause state and the stopped time scale arrive between 0.75 s and 0.85 s after the press.
    // Until then the state is Station with the pause panel already showing.
    RunSeconds(0.75);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Station);
    RunSeconds(0.1);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Pause);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    // Far longer than the 1.5 s warning, so a timer that ignored the time scale would have cleared
    // the text by now.
    RunSeconds(5);
    EXPECT_EQ(TextOf("WarningText"), "Hello") << "no timer fires while paused";
    EXPECT_FLOAT_EQ(timer->mf_LevelCompleteTimer, left);
    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Pause) << "back does nothing while paused";

    ClickEventManager::CheckGUIClick("Resume", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Layer("PausePopUp")));
    EXPECT_TRUE(Shown(Layer("GamePlayUICanvas")));
    // At least 0.75 s of the warning's 1.5 s had passed before time stopped, so 0.8 s more makes
    // 1.55 s or above and the text must be gone.
    RunSeconds(0.8);
    EXPECT_EQ(TextOf("WarningText"), "");
    EXPECT_LT(timer->mf_LevelCompleteTimer, left);
}

TEST_F(GamePlayManagerTest, TheExitPanelOverPlayHoldsTheGameAndPlayOnResumesIt) {
    BuildLevel(2, {90});
    StartDriving();
    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::ExitPopUp);
    EXPECT_TRUE(GamePlayManager::InPlayArea);
    EXPECT_TRUE(Shown(Layer("ExitCanvas")));
    // The state changes at the press but time stops about half a second later, so 0.6 s is needed
    // before the scale reads 0.
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);

    ClickEventManager::CheckGUIClick("PlayOn", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown(Layer("ExitCanvas")));

    // Closed within the half second: the delayed hold must not freeze the running level.
    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    ClickEventManager::CheckGUIClick("PlayOn", nullptr);
    // Outlasts the half-second delay of the exit panel opened above, so a hold still pending would
    // have fired and left the scale at 0.
    RunSeconds(1);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
}

TEST_F(GamePlayManagerTest, ThePlayProbesReadXPStarsAndSpeed) {
    RegisterPlayAutomation();
    // Looked up once and kept. The same probe is called before and after the level exists, so it
    // must read the live train and manager at each call.
    const AutomationProbes::Number* speed = AutomationProbes::FindNumber("speed");
    const AutomationProbes::Number* stars = AutomationProbes::FindNumber("stars");
    const AutomationProbes::Number* xp = AutomationProbes::FindNumber("xp");
    // Fatal, because the pointers are dereferenced right below.
    ASSERT_TRUE(speed && stars && xp);
    EXPECT_FALSE((*speed)().has_value()) << "no train yet";
    EXPECT_FALSE((*stars)().has_value()) << "no level yet";

    BuildLevel(2, {60});
    GamePlayManager::mi_XPPoint = 900;
    manager->calculateStarsCountInUpdate();
    // -1 stands for an empty result. None of the expected readings is negative, so a probe without
    // a value fails the comparison.
    EXPECT_DOUBLE_EQ((*xp)().value_or(-1), 900);
    EXPECT_DOUBLE_EQ((*stars)().value_or(-1), 2);
    // Written straight into the train and read with no frame between, so the driving simulation
    // cannot change it first.
    TrainMovementScript::Instance->m_fTrainSpeed = 23;
    EXPECT_DOUBLE_EQ((*speed)().value_or(-1), 23);
}

} // namespace
} // namespace cr

namespace cr {
namespace {

using GamePlayManagerDrivingTest = test::GameplayFixture;

TEST_F(GamePlayManagerDrivingTest, SpeedKeepingPaysFiveXPASecondAboveTenUpToTheLimit) {
    BuildLevel(2, {60});
    StartDriving();
    TrainMovementScript& train = *TrainMovementScript::Instance;
    struct Case {
        float speed;
        std::int32_t limit;
        bool pays;
    };
    // The lower bound is exclusive and the limit inclusive: 10 does not pay but 11 does, and 20
    // under a limit of 20 pays while 21 does not.
    const Case cases[] = {{20, 20, true}, {21, 20, false}, {10, 20, false}, {11, 20, true}, {25, 40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.speed) + " under " + std::to_string(c.limit));
        GamePlayManager::mi_XPPoint = 100;
        // With a full second already counted, a single call decides the payment and no frames need
        // to run.
        manager->mf_TimerToCalculateXP = 1; // a full second counted
        train.m_fTrainSpeed = c.speed;
        train.m_iSpeedLimiterValue = c.limit;
        manager->OnUpdatedXPValues();
        EXPECT_EQ(GamePlayManager::mi_XPPoint, c.pays ? 105 : 100);
        // A failed tick keeps its count, so the first legal frame pays at once.
        EXPECT_EQ(manager->mf_TimerToCalculateXP >= 1, !c.pays);
    }
}

TEST_F(GamePlayManagerDrivingTest, HornZonesPayOnceAndASilentZoneCostsUpToWhatThereIs) {
    BuildLevel(2, {60});
    StartDriving();
    GamePlayManager::mi_XPPoint = 60;
    // Passing true enters a horn zone and false leaves it. The first horn in the zone lifts 60 to
    // 310 and the second adds nothing.
    manager->OnResetHornBool(true);
    manager->OnHornClick();
    manager->OnHornClick();
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 310) << "+250 once per zone";
    manager->OnResetHornBool(false);
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 310) << "the reward was taken: no penalty";

    GamePlayManager::mi_XPPoint = 60;
    manager->OnResetHornBool(true);
    manager->OnResetHornBool(false);
    // No horn was sounded in this zone, so leaving it costs XP. The penalty exceeds the 60
    // available and the result stops at 0.
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 0) << "not below 0";
    GamePlayManager::mi_XPPoint = 350;
    manager->OnSignalBroke();
    // A broken signal costs 100, so 350 becomes 250. Starting well above 100 keeps the floor at 0
    // from hiding the amount.
    EXPECT_EQ(GamePlayManager::mi_XPPoint, 250);
    bool penaltyShown = false;
    for (const std::string& line : TraceOf("message")) {
        // Matches raw text, so the order of the text and color fields in the traced line matters
        // as well as their values.
        penaltyShown = penaltyShown || line.find("\"text\":\"- 100XP\",\"color\":[1,0,0,1]") != std::string::npos;
    }
    EXPECT_TRUE(penaltyShown);
}

TEST_F(GamePlayManagerDrivingTest, TheSpeedReadOutWarnsAboveTheLimitAndMarksReverse) {
    BuildLevel(2, {60});
    TrainMovementScript& train = *TrainMovementScript::Instance;
    Text& readOut = *Named("SpeedText")->GetComponent<Text>();
    struct Case {
        float speed;
        std::int32_t direction;
        const char* text;
        bool warns;
    };
    // Exactly at the limit of 20 there is no warning, at 23 there is. Reverse adds an "R" in front
    // without changing the colour rule.
    for (const Case c :
         {Case{23, 1, "23", true}, Case{20, 1, "20", false}, Case{23, -1, "R23", true}, Case{0, -1, "R0", false}}) {
        SCOPED_TRACE(c.text);
        LevelEnabler::TrainDirection = c.direction;
        // Static and set by UpdatedSpeed, so it is cleared per row. It must turn true only for a
        // train in reverse that has come to a stand.
        LevelEnabler::ReverseDone = false;
        train.m_fTrainSpeed = c.speed;
        train.m_iSpeedLimiterValue = 20;
        manager->UpdatedSpeed();
        EXPECT_EQ(readOut.text(), c.text);
        EXPECT_EQ(readOut.color(), c.warns ? manager->_cColorForWaringText : manager->_cColorForNormalText);
        EXPECT_EQ(LevelEnabler::ReverseDone, c.direction == -1 && c.speed == 0);
    }
}

TEST_F(GamePlayManagerDrivingTest, TheLevelOneTutorialLetsOnlyItsOwnButtonsThrough) {
    BuildLevel(1, {60});
    StartDriving();
    ASSERT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    // The state and the lights must not change while the camera prompt is up, though outside the
    // tutorial the pause and back buttons do change the state.
    for (const char* ignored : {"PauseButton", "Light", "SystemBackButton", "Horn"}) {
        ClickEventManager::CheckGUIClick(ignored, nullptr);
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay) << ignored;
        EXPECT_FALSE(manager->isLightsOn) << ignored;
    }
    // Puts the camera prompt at its first sub-step by hand. The first camera press moves to the
    // driver view and keeps the prompt, the second finishes it.
    GlobalVariables::mInsSubState = e_INSTRUCTION_STATE::CameraFreeHandMode;
    ClickEventManager::CheckGUIClick("CameraButton", nullptr);
    EXPECT_EQ(GlobalVariables::mInsSubState.Get(), e_INSTRUCTION_STATE::CameraDriverMode);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::CameraButton);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::DriverView);
    ClickEventManager::CheckGUIClick("CameraButton", nullptr);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::TimeForLevels);
    EXPECT_EQ(GlobalVariables::mCameraMode.Get(), e_CAMERA_MODE::FreeHandView) << "forced to 3, then on to 0";
    // Starts from the time prompt, so four OK presses walk through speed limit, speed and XP to
    // the acceleration prompt, in that order.
    for (e_INSTRUCTION_STATE next : {e_INSTRUCTION_STATE::SpeedLimit, e_INSTRUCTION_STATE::Speed,
                                     e_INSTRUCTION_STATE::XpPoints, e_INSTRUCTION_STATE::Accelration}) {
        ClickEventManager::CheckGUIClick("InsOkButton", nullptr);
        EXPECT_EQ(GlobalVariables::mInsState.Get(), next);
    }
    // Only now does the throttle respond; beyond half it shows the brake prompt.
    throttle->SetValue(0.8f);
    // The slider's value reaches the manager during a frame, so one must run before the checks.
    // 0.8 is beyond half and brings up the brake prompt.
    RunFrames(1);
    EXPECT_FLOAT_EQ(manager->f_DiffInSpeed, 0.8f);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::Break);
}

TEST_F(GamePlayManagerDrivingTest, ATutorialZoneHoldsTheGameUntilOk) {
    BuildLevel(2, {60});
    StartDriving();
    // The zone's exact prompt goes into the sub-state, while the main state holds the general
    // ChangeDirection. Both are set at once, but the game stops only a short delay later, hence
    // the 0.25 s run.
    manager->SetInstructionVisibleOnTrigger(e_INSTRUCTION_STATE::ChangeDirection_Left);
    EXPECT_EQ(GlobalVariables::mInsSubState.Get(), e_INSTRUCTION_STATE::ChangeDirection_Left);
    EXPECT_EQ(GlobalVariables::mInsState.Get(), e_INSTRUCTION_STATE::ChangeDirection);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    RunSeconds(0.25);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Instruction);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::Instruction) << "back does nothing";
    ClickEventManager::CheckGUIClick("InsOkButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::GamePlay);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(GamePlayManager::IsInstructionAvlaiable);
}

TEST_F(GamePlayManagerDrivingTest, TheEndPanelsLeaveForTheirScenes) {
    struct Case {
        eGAME_STATE state;
        std::int32_t level;
        const char* button;
        const char* target;
        std::int32_t levelAfter;
    };
    // Next level counts up from 7 to 8 but wraps from 50 to 1. Retry goes to the playing theme's
    // scene with the level unchanged, and Home keeps the level from either panel.
    const Case cases[] = {
        {eGAME_STATE::LevelComplete, 7, "NextLevel", "TrainSelection", 8},
        {eGAME_STATE::LevelComplete, 50, "NextLevel", "TrainSelection", 1},
        {eGAME_STATE::LevelFailed, 7, "Retry", "snow_theme_new", 7},
        {eGAME_STATE::LevelComplete, 7, "Home", "MenuScene", 7},
        {eGAME_STATE::Pause, 7, "Home", "MenuScene", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " from " + std::string(EnumName(c.state)));
        TearDown();
        SetUp();
        LevelSelectionHandler::PlayingTheme = "snow_theme_new";
        BuildLevel(c.level, {60});
        // The state is forced, which skips the play that would lead to each panel. The button
        // handling depends on it.
        GlobalVariables::mGameState = c.state;
        GlobalVariables::sSceneToBeLoaded = "";
        // Time is stopped beforehand to show which buttons restart it: Retry and Home set the
        // scale to 1, NextLevel leaves it at 0.
        Time::SetTimeScale(0);
        ClickEventManager::CheckGUIClick(c.button, nullptr);
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), c.target);
        EXPECT_EQ(GlobalVariables::iCurrentLevel.Get(), c.levelAfter);
        EXPECT_FLOAT_EQ(Time::timeScale(), c.button == std::string("NextLevel") ? 0 : 1);
    }
    // A static that this test sets itself, so it is cleared here to keep the theme from leaking
    // into later tests.
    LevelSelectionHandler::PlayingTheme.clear();
}

} // namespace
} // namespace cr
