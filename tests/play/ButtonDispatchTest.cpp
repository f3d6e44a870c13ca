#include "play/GameplayFixture.h"
#include "services/ButtonAnims.h"
#include "services/SoundController.h"

#include <string>
#include <vector>

namespace cr {
namespace {

// The gameplay screen's two dispatchers, the manager's and the level set-up's, pressed in each
// state: what a press does is read from the trace it leaves at once (click sounds, host requests,
// panels, state changes, in their order).
class ButtonDispatchTest : public test::GameplayFixture {
protected:
    void SetUp() override {
        GameplayFixture::SetUp();
        GlobalVariables::iCurrentLevel = 2;
        GlobalVariables::sSceneToBeLoaded = "";
        LevelSelectionHandler::PlayingTheme = "";
        world().CreateObject("SoundManager").AddComponent<SoundController>();
        BuildLevel(2, {60});
        for (const char* panel : kPanels) {
            Named(panel)->AddComponent<ButtonAnims>();
        }
        enabler = &world().CreateObject("LevelEnabler").AddComponent<LevelEnabler>();
        RunFrames(1);
        StartDriving();
    }
    void TearDown() override {
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::sSceneToBeLoaded = "";
        GameplayFixture::TearDown();
    }
    // The press's trace, each line as `ev` and its fields without quotes, time or frame. Texts
    // on screen are left out: they trace only a change, so they show what earlier presses left.
    std::vector<std::string> Pressed(bool setUp, const std::string& name) {
        traceLines.clear();
        if (setUp) {
            enabler->OnButtonClick(name);
        } else {
            manager->OnButtonClick(name);
        }
        std::vector<std::string> lines;
        for (const std::string& line : traceLines) {
            std::string shown;
            for (char c : line.substr(line.find("\"ev\":") + 5)) {
                if (c != '"') {
                    shown.push_back(c);
                }
            }
            shown.pop_back(); // the closing brace
            if (shown.rfind("text,", 0) != 0) {
                lines.push_back(shown);
            }
        }
        return lines;
    }

    LevelEnabler* enabler = nullptr;
};

TEST_F(ButtonDispatchTest, EachStateAndNameLeavesItsTrace) {
    using S = eGAME_STATE;
    using P = e_INSTRUCTION_STATE;
    const std::vector<std::string> kSame = {"(as the manager)"};
    const std::string click = "sound,op:OnButtonClick";
    const std::string toExitPanel[] = {"panel,name:ExitCanvas,shown:true", "state,var:mGameState,value:ExitPopUp"};
    const std::string playOn[] = {"panel,name:ExitCanvas,shown:false", "state,var:mGameState,value:GamePlay"};
    const std::string toCompletePanel = "panel,name:LevelComplete,shown:true";
    const std::string completeAgain = "state,var:mGameState,value:LevelComplete";
    auto bridge = [](const std::string& request) {
        return "bridge,request:" + request + ",data:,achievement:None,ads:None";
    };
    struct Case {
        S state;
        const char* name;
        P prompt; // the tutorial prompt on screen (NoInstruction: none)
        bool inPlayArea;
        std::vector<std::string> manager;
        std::vector<std::string> setUp; // kSame where the level set-up's table is the manager's
    };
    const Case cases[] = {
        {S::GamePlay, "Light", P::NoInstruction, false, {click}, {}},
        {S::GamePlay, "PauseButton", P::Horn, false, {}, kSame},
        {S::GamePlay, "Horn", P::Horn, false, {"xp,value:250", "message,text:250XP,color:[1,1,1,1]"}, kSame},
        {S::GamePlay, "Horn", P::CameraButton, false, {}, kSame},
        {S::GamePlay, "SystemBackButton", P::Horn, false, {}, {click, toExitPanel[0], toExitPanel[1]}},
        {S::GamePlay, "pausebutton", P::NoInstruction, false, {}, kSame},
        {S::LevelComplete,
         "MoreGames",
         P::NoInstruction,
         false,
         {click, bridge("MoreGames"), "open-url,url:,opened:false"},
         kSame},
        {S::LevelComplete,
         "Home",
         P::NoInstruction,
         false,
         {"state,var:sSceneToBeLoaded,value:MenuScene", click},
         kSame},
        {S::LevelFailed,
         "Retry",
         P::NoInstruction,
         false,
         {click, "state,var:sSceneToBeLoaded,value:GameplayTest"},
         {click, "state,var:sSceneToBeLoaded,value:TrainSelection"}},
        {S::LevelFailed, "NextLevel", P::NoInstruction, false, {}, kSame},
        {S::Pause, "SystemBackButton", P::NoInstruction, false, {}, kSame},
        {S::Instruction, "Halt", P::NoInstruction, false, {click, "state,var:mGameState,value:GamePlay"}, kSame},
        {S::ExitPopUp, "Exit", P::NoInstruction, false, {bridge("Exit")}, kSame},
        // Over a running level the manager asks the host, whose exit rule plays on; the set-up
        // plays on itself.
        {S::ExitPopUp,
         "SystemBackButton",
         P::NoInstruction,
         true,
         {click, bridge("Exit"), playOn[0], playOn[1]},
         {click, playOn[0], playOn[1]}},
        {S::ShareTrain,
         "Cancelshare",
         P::NoInstruction,
         false,
         {click, toCompletePanel, "panel,name:oneTimeShareCanvas,shown:false", completeAgain},
         kSame},
        {S::ShareTrain, "Cancel", P::NoInstruction, false, {}, kSame},
        {S::Rate,
         "Later",
         P::NoInstruction,
         false,
         {click, toCompletePanel, "panel,name:RateCanvas,shown:false", completeAgain},
         kSame},
        {S::Station, "PauseButton", P::NoInstruction, false, {}, kSame},
        {S::InitialDelay, "SystemBackButton", P::NoInstruction, false, {}, kSame},
    };
    for (const Case& c : cases) {
        for (bool setUp : {false, true}) {
            SCOPED_TRACE(std::string(EnumName(c.state)) + " \"" + c.name + "\" to the " +
                         (setUp ? "level set-up" : "gameplay manager"));
            GlobalVariables::mGameState = c.state;
            GlobalVariables::sSceneToBeLoaded = "";
            GamePlayManager::InPlayArea = c.inPlayArea;
            GamePlayManager::IsInstructionAvlaiable = c.prompt != P::NoInstruction;
            GlobalVariables::mInsState = c.prompt;
            GamePlayManager::mi_XPPoint = 0;
            manager->mb_HornEnabled = true; // inside a horn zone
            const std::vector<std::string>& expected = setUp && c.setUp != kSame ? c.setUp : c.manager;
            EXPECT_EQ(Pressed(setUp, c.name), expected);
        }
    }
}

} // namespace
} // namespace cr
