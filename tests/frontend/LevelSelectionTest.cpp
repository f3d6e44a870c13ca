#include "content/level/LevelCatalogue.h"
#include "content/scenes/LevelSelectionSceneBuilder.h"
#include "frontend/LevelSelectionCamera.h"
#include "frontend/LevelSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/TweenSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ClickRouter.h"
#include "platform/ui/InterfaceSystem.h"
#include "platform/ui/Text.h"
#include "services/ClickEventManager.h"
#include "state/GlobalVariables.h"
#include "state/SavedProgress.h"
#include "support/EngineFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace cr::test {
namespace {

// The real level selection scene over the shipped levels, on a fresh store that a test may fill
// before the scene starts.
class LevelSelectionTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::iNextLevelToUnlock = 0;
        engine->AddSystem(MakePhysicsSystem());
        engine->AddSystem(MakeTweenSystem());
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeInterfaceSystem());
        ClickEventManager::InstallAsClickRouter();
        LevelSelectionSceneBuilder::Register(Shipped());
    }
    static std::shared_ptr<const LevelCatalogue> Shipped() {
        static std::shared_ptr<const LevelCatalogue> shipped =
            std::make_shared<const LevelCatalogue>(LevelCatalogue::LoadShipped());
        return shipped;
    }
    void TearDown() override {
        EngineFixture::TearDown();
        ClickRouter::SetHandler({});
        Input::Reset();
        Preferences::Uninstall();
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::iNextLevelToUnlock = 0;
        GlobalVariables::sSceneToBeLoaded = "MenuScene";
    }
    PreferenceStore& Store() { return Preferences::Store(); }
    void Start() { ASSERT_TRUE(engine->Start(LevelSelectionSceneBuilder::kSceneName)); }
    // Runs frames until the page is in `state`, at most `seconds` of game time.
    bool RunUntil(e_POPUP_STATE state, double seconds = 5) {
        auto reached = [state] {
            const LevelSelectionHandler* page = LevelSelectionHandler::Instance.Get();
            return page && page->mPopUpState == state;
        };
        for (int frame = 0; frame < static_cast<int>(seconds * 60) && !reached(); ++frame) {
            RunFrames(1);
        }
        return reached();
    }
    LevelSelectionHandler& Page() { return *LevelSelectionHandler::Instance.Get(); }
    GameObject& Object(const std::string& name) {
        GameObject* object = world().Find(name);
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    // Whether level `level`'s button shows the open face (found even while the strip is hidden).
    bool Open(int level) {
        const GameObject* button = Page()._LevelsButton.at(static_cast<std::size_t>(level - 1)).Get();
        return button && button->GetComponent<MeshRenderer>()->sharedMaterial() == Page()._sprites[0];
    }
    int StarsShown(int level) {
        int shown = 0;
        for (Transform* child : Object("Level" + std::to_string(level)).transform().children()) {
            if (child->gameObject().name().rfind("Star", 0) == 0 &&
                child->gameObject().GetComponent<MeshRenderer>()->enabled()) {
                ++shown;
            }
        }
        return shown;
    }
    // A finger down and up at the screen point where the main camera sees `world`.
    void TapAt(const Vector3& at) {
        const Vector3 screen = world().Find("MainCamera")->GetComponent<Camera>()->WorldToScreenPoint(at);
        Input::Queue(InputEvent::TouchDown(7, {screen.x, screen.y}));
        RunFrames(1);
        Input::Queue(InputEvent::TouchUp(7, {screen.x, screen.y}));
        RunFrames(1);
    }
};

// A fresh profile: the count becomes 1, level 1 is open without stars and every other level is
// closed; level 1's details open by themselves with its figures from its level file.
TEST_F(LevelSelectionTest, FirstVisitOpensLevelOneAlone) {
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::LevelDetails));
    EXPECT_EQ(Store().GetInt(GlobalVariables::sTotalUnlockedLevels), 1);
    EXPECT_TRUE(Open(1));
    EXPECT_EQ(StarsShown(1), 0);
    for (int level : {2, 6, 20, 50}) {
        EXPECT_FALSE(Open(level)) << level;
    }
    const LevelCatalogue::Lookup one = Shipped()->FindLevel(1);
    ASSERT_TRUE(one);
    const LevelSelectionFigures figures = SelectionFiguresOf(*one.level);
    EXPECT_EQ(Object("StopsText").GetComponent<Text>()->text(), std::to_string(figures.stops));
    EXPECT_EQ(Object("TimerText").GetComponent<Text>()->text(),
              LevelSelectionHandler::MinutesAndSeconds(figures.totalSeconds));
    EXPECT_EQ(Object("XP3").GetComponent<Text>()->text(), std::to_string(figures.maximumXP));
}

// The faces follow the stored count, and each open level lights as many stars as it has stored.
TEST_F(LevelSelectionTest, OpenLevelsShowTheirStoredStars) {
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 20);
    Store().SetInt(StarsKeyForLevel(3), 2);
    Store().SetInt(StarsKeyForLevel(20), 3);
    Store().SetInt(StarsKeyForLevel(21), 3); // a closed level's stars stay unseen
    GlobalVariables::iCurrentLevel = 4;      // below the count: nothing opens by itself
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
    EXPECT_TRUE(Open(20));
    EXPECT_FALSE(Open(21));
    EXPECT_EQ(StarsShown(3), 2);
    EXPECT_EQ(StarsShown(4), 0);
    EXPECT_EQ(StarsShown(20), 3);
    EXPECT_EQ(StarsShown(21), 0);
    EXPECT_EQ(Store().GetInt(GlobalVariables::sTotalStarsGained), 8) << "the total is recomputed, level 21 included";
    // The markers of the groups that are open are gone, the rest stay.
    EXPECT_FALSE(Object("AllLevels").transform().Find("Unlock6")->gameObject().activeSelf());
    EXPECT_FALSE(Object("AllLevels").transform().Find("Unlock16")->gameObject().activeSelf());
    EXPECT_TRUE(Object("AllLevels").transform().Find("Unlock21")->gameObject().activeSelf());
    // The marker sits under the level last played.
    const Vector3 marker = Object("SelectedLevelMarker").transform().position();
    const Vector3 four = Object("Level4").transform().position();
    EXPECT_NEAR(marker.x, four.x - 0.04f, 1e-4f);
    EXPECT_NEAR(marker.y, four.y - 0.7f, 1e-4f);
}

// The level completed asks for the next one: inside a group it opens at once, with no panel and
// no details; at a group's start (6) the count stays and the group panel opens by itself.
TEST_F(LevelSelectionTest, TheNextLevelOpensAtOnceUnlessItStartsAGroup) {
    const struct {
        int unlocked, next;
        int expectedCount;
        e_POPUP_STATE expectedState;
    } cases[] = {{7, 8, 8, e_POPUP_STATE::Levels},
                 {5, 6, 5, e_POPUP_STATE::UnlockUsingStarsPopUp},
                 {12, 9, 12, e_POPUP_STATE::Levels}}; // a replay of an earlier level changes nothing
    for (const auto& c : cases) {
        SCOPED_TRACE("unlocked " + std::to_string(c.unlocked) + ", next " + std::to_string(c.next));
        Store().SetInt(GlobalVariables::sTotalUnlockedLevels, c.unlocked);
        Store().SetInt("TotalLevelsToUnlock", c.next);
        GlobalVariables::iCurrentLevel = c.next - 1; // the level just completed
        Start();
        ASSERT_TRUE(RunUntil(c.expectedState));
        RunFrames(60);
        EXPECT_EQ(Page().mPopUpState, c.expectedState) << "nothing else opened by itself";
        EXPECT_EQ(Store().GetInt(GlobalVariables::sTotalUnlockedLevels), c.expectedCount);
        EXPECT_TRUE(Open(c.expectedCount));
        EXPECT_FALSE(Open(c.expectedCount + 1));
    }
}

// A tap on an open level's button, found by a ray from the camera, opens its details; while
// they are up a tap on another button reaches nothing; a closed level does nothing.
TEST_F(LevelSelectionTest, TapsReachTheStripOnlyWithoutTheDetailsPanel) {
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 3);
    GlobalVariables::iCurrentLevel = 1;
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
    TapAt(Object("Level4").transform().position());
    RunFrames(60);
    EXPECT_EQ(Page().mPopUpState, e_POPUP_STATE::Levels) << "level 4 is closed";
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 1);
    TapAt(Object("Level2").transform().position());
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::LevelDetails));
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 2);
    EXPECT_EQ(Object("LevelNo").GetComponent<Text>()->text(), "Level  2");
    TapAt(Object("Level3").transform().position());
    RunFrames(90);
    EXPECT_EQ(Page().mPopUpState, e_POPUP_STATE::LevelDetails);
    EXPECT_EQ(GlobalVariables::iCurrentLevel, 2) << "the tap reached no button";
}

// A drag scrolls the strip with the finger, and keeps gliding after the finger lifts; the same
// drag begun in the top tenth of the screen scrolls nothing.
TEST_F(LevelSelectionTest, DragScrollsExceptFromTheTopTenth) {
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 50);
    GlobalVariables::iCurrentLevel = 1;
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
    auto drag = [this](float y) {
        const float startX = Object("DragHandle").transform().position().x;
        Input::Queue(InputEvent::TouchDown(9, {900, y}));
        RunFrames(1);
        for (int i = 1; i <= 10; ++i) {
            Input::Queue(InputEvent::TouchMove(9, {900 - 30.0f * static_cast<float>(i), y}));
            RunFrames(1);
        }
        Input::Queue(InputEvent::TouchUp(9, {600, y}));
        RunFrames(1);
        const float lifted = Object("DragHandle").transform().position().x;
        RunFrames(30);
        return std::pair<float, float>{lifted - startX, Object("DragHandle").transform().position().x - lifted};
    };
    const auto [topMoved, topGlide] = drag(700); // above 720 − 72
    EXPECT_FLOAT_EQ(topMoved, 0);
    EXPECT_FLOAT_EQ(topGlide, 0);
    const auto [moved, glide] = drag(200); // under the buttons: a touch-down on one opens it
    // Ten moves of 30 px at 2 × 0.0053 m per px (3.18 m to the right), and on the frame the
    // finger lifts nine tenths of the last move's 0.318 m.
    EXPECT_NEAR(moved, 3.18f + 0.9f * 0.318f, 0.01f);
    EXPECT_GT(glide, 0.1f) << "the strip glides on after the finger lifts";
    EXPECT_LT(glide, 0.32f * 0.9f / 0.1f) << "and slows by a tenth a frame";
}

// Opening a level's details heads the camera 3 m right of its button at view size 4; closing
// heads it back at size 5.
TEST_F(LevelSelectionTest, DetailsZoomOntoTheLevelAndBack) {
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 5);
    GlobalVariables::iCurrentLevel = 1;
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
    const LevelSelectionCamera& camera = *Object("MainCamera").GetComponent<LevelSelectionCamera>();
    const Vector3 before = camera.newpos;
    Page().OnButtonClick("Level5");
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::LevelDetails));
    EXPECT_NEAR(camera.newpos.x, Object("Level5").transform().position().x + 3, 1e-4f);
    EXPECT_FLOAT_EQ(camera.newFieldOfView, 4);
    RunFrames(120);
    EXPECT_NEAR(Object("MainCamera").GetComponent<Camera>()->orthographicSize, 4, 0.1f);
    Page().OnButtonClick("Close");
    EXPECT_FLOAT_EQ(camera.newFieldOfView, 5);
    EXPECT_NEAR(camera.newpos.x, before.x, 0.5f);
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
}

// "Play" asks the loading scene for the scene that holds the level, and remembers it for Retry.
TEST_F(LevelSelectionTest, PlayRequestsTheLevelsSceneThroughTheLoadingScene) {
    const struct {
        int level;
        const char* scene;
    } cases[] = {{8, "DesertTheme2_New"}, {9, "snow_theme_new"}, {25, "GreenIland_theme"}, {50, "Daytheme"}};
    for (const auto& c : cases) {
        const std::string expected = c.scene;
        SCOPED_TRACE("level " + std::to_string(c.level));
        Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 50);
        GlobalVariables::iCurrentLevel = 1;
        GlobalVariables::sSceneToBeLoaded = "MenuScene";
        Start();
        ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
        Page().OnButtonClick("Level" + std::to_string(c.level));
        ASSERT_TRUE(RunUntil(e_POPUP_STATE::LevelDetails));
        Page().OnButtonClick("Play");
        EXPECT_EQ(Page().mPopUpState, e_POPUP_STATE::None);
        RunFrames(31);
        EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), expected);
        EXPECT_EQ(LevelSelectionHandler::PlayingTheme, expected);
    }
}

// Minutes and seconds, two digits at least each.
TEST(LevelSelectionTimes, ShowMinutesAndSeconds) {
    const std::pair<int, const char*> cases[] = {
        {95, "01:35"}, {600, "10:00"}, {59, "00:59"}, {0, "00:00"}, {6000, "100:00"}};
    for (const auto& [seconds, shown] : cases) {
        EXPECT_EQ(LevelSelectionHandler::MinutesAndSeconds(seconds), shown) << seconds;
    }
}

// The group panel states what group 6 asks for and what the player has, each on two lines; a
// group's lock marker opens it only while the level before the group is the last one open.
TEST_F(LevelSelectionTest, GroupPanelShowsWhatTheGroupAsksFor) {
    for (int unlocked : {4, 5}) {
        SCOPED_TRACE("unlocked " + std::to_string(unlocked));
        Store().SetInt(GlobalVariables::sTotalUnlockedLevels, unlocked);
        Store().SetInt(StarsKeyForLevel(1), 3);
        Store().SetInt(StarsKeyForLevel(2), 3);
        Store().SetInt(StarsKeyForLevel(3), 3);
        Store().SetInt(GlobalVariables::sTotalCoinsAvaliable, 350);
        GlobalVariables::iCurrentLevel = 1;
        Start();
        ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
        TapAt(Object("Unlock6").transform().position());
        RunFrames(40);
        if (unlocked == 4) {
            EXPECT_EQ(Page().mPopUpState, e_POPUP_STATE::Levels);
            continue;
        }
        ASSERT_EQ(Page().mPopUpState, e_POPUP_STATE::UnlockUsingStarsPopUp);
        EXPECT_EQ(Object("StarReqText").GetComponent<Text>()->text(), "Req : 12\nAva : 9");
        EXPECT_EQ(Object("CoinReqText").GetComponent<Text>()->text(), "Req : 10000\nAva : 350");
        EXPECT_EQ(world().Find("Level1"), nullptr) << "the strip is hidden under the panel";
    }
}

// "MoreGames" is bound to the page itself (the click router passes no such press on): the
// bridge is asked for more games.
TEST_F(LevelSelectionTest, MoreGamesAsksTheBridge) {
    GlobalVariables::iCurrentLevel = 1; // below the count: no details open by themselves
    Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 2);
    Start();
    ASSERT_TRUE(RunUntil(e_POPUP_STATE::Levels));
    Object("MoreGames").GetComponent<Button>()->onClick.Invoke();
    ASSERT_EQ(TraceOf("bridge").size(), 1u);
    EXPECT_NE(TraceOf("bridge")[0].find("\"request\":\"MoreGames\""), std::string::npos);
}

} // namespace
} // namespace cr::test
