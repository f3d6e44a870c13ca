/*
 * Drives the train selection screen in a headless engine and checks its catalogue, ownership
 * records, camera drags and exits. The fixture installs an in-memory store and registers the
 * scenes; a test then writes the store, calls Open() and acts through button clicks, purchases or
 * queued touches. Results are read back from the store, the globals, the trace and the active
 * scene. Stored ownership has to be in place before Open(), because opening the scene picks the
 * train to show and reconciles the stored string and count.
 */
#include "content/scenes/TrainSelectionSceneBuilder.h"
#include "frontend/SelectionTrainScript.h"
#include "frontend/TrainSelectionCamera.h"
#include "frontend/TrainSelectionHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputSystem.h"
#include "platform/input/Screen.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/tween/TweenSystem.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <string>

namespace cr {
namespace {

// The train selection scene as the game builds it, over a fresh in-memory store, with empty
// stand-ins for the scenes it leaves to, on a 1280 × 720 screen.
class TrainSelectionTest : public test::EngineFixture {
protected:
    // Also called by hand inside tests that need a second visit, so it sets each global it relies
    // on instead of trusting what an earlier visit left there.
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1280, 720);
        Preferences::Install(std::make_unique<MemoryPreferenceStore>());
        GlobalVariables::mMenuState = eMENU_STATE::Menu;
        GlobalVariables::i_CurrentTrainSelected = 0;
        GlobalVariables::sSceneToBeLoaded = "MenuScene";
        TrainSelectionSceneBuilder::Register();
        SceneRegistry::Register("LoadingScene", 1, [](Scene&) {});
        SceneRegistry::Register("LevelSelection", 4, [](Scene&) {});
    }
    void TearDown() override {
        // The engine goes first, so the scene is taken down while the preference store is still
        // installed. Input and screen size are static state and would otherwise carry over into
        // the next test.
        EngineFixture::TearDown();
        Input::Reset();
        Preferences::Uninstall();
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
    }

    PreferenceStore& store() { return Preferences::Store(); }
    // Opens the scene and waits until it takes presses and drags (2 s after its start).
    TrainSelectionHandler& Open() {
        EXPECT_TRUE(engine->Start(TrainSelectionSceneBuilder::kSceneName));
        engine->AddSystem(MakeInputSystem());
        engine->AddSystem(MakeTweenSystem());
        // One frame is run before Instance is read, so that the scene's handler has had a chance
        // to register itself.
        RunFrames(1);
        TrainSelectionHandler* screen = TrainSelectionHandler::Instance.Get();
        // EXPECT rather than ASSERT, because a fatal assertion returns without a value and so only
        // compiles in void functions.
        EXPECT_NE(screen, nullptr);
        RunSeconds(2.1);
        return *screen;
    }
    // Adding 0.5 before the cast rounds to the nearest frame: 2.6 s is 156 frames even if the
    // product comes out slightly below 156.
    void RunSeconds(double seconds) { RunFrames(static_cast<int>(seconds * 60 + 0.5)); }
    // The index counts from 0, like i_CurrentTrainSelected; at() throws if the scene holds fewer
    // trains.
    GameObject& AnchorOf(TrainSelectionHandler& screen, int index) {
        return *screen._selectionTrainScrs.at(static_cast<std::size_t>(index))->TrainFrontViewCameraPos.Get();
    }
    // A one-finger drag in three frames: down, half-way, up.
    void Drag(Vector2 from, Vector2 to) {
        // Static, so the number keeps rising across calls and tests and no drag reuses the key of
        // an earlier finger.
        static int key = 100;
        ++key;
        Input::Queue(InputEvent::TouchDown(key, from));
        RunFrames(1);
        Input::Queue(InputEvent::TouchMove(key, (from + to) * 0.5f));
        RunFrames(1);
        Input::Queue(InputEvent::TouchUp(key, to));
        RunFrames(1);
    }
};

// Needs no engine or store, since the tables and price functions are static members of the
// handler.
TEST(TrainSelectionCatalogueTest, TextsPricesAndCostsAreTheScreensOwn) {
    struct Case {
        int id;
        const char* name;
        const char* power;
        const char* gauge;
        const char* output;
        const char* price;
        int cost;
    };
    // Names are compared exactly, including the leading space in " Trot" and the trailing one in
    // "Trans Ornish ". Labels group digits the Indian way, so 100000 reads "1,00,000". Train 1
    // costs nothing and has an empty label.
    const Case cases[] = {
        {1, "Lanceman Scot", "COAL", "1800MM", "750", "", 0},
        {2, "Trans Riviera", "STEAM", "1970MM", "820", "5,000", 5000},
        {6, "Cathredal Flyer", "SOLAR", "1400MM", "1110", "30,000", 30000},
        {9, "Highland Track", "ELECTRIC", "1865MM", "1715", "1,00,000", 100000},
        {11, " Trot", "ELECTRIC", "1800MM", "1745", "1,20,000", 120000},
        {12, "Trans Ornish ", "ELECTRIC", "1970MM", "1760", "1,30,000", 130000},
        {19, "Lancastrian Track", "ELECTRIC", "1865MM", "1905", "1,95,000", 195000},
        {20, "Dream Trot", "ELECTRIC", "1926MM", "1915", "2,00,000", 200000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Ids count from 1 and the tables from 0: id 20 is read at index 19, while PriceLabel and
        // getTrainCost take the id itself.
        const auto at = static_cast<std::size_t>(c.id - 1);
        EXPECT_EQ(TrainSelectionHandler::Train_names[at], c.name);
        EXPECT_EQ(TrainSelectionHandler::Train_ptype[at], c.power);
        EXPECT_EQ(TrainSelectionHandler::Train_Guage[at], c.gauge);
        EXPECT_EQ(TrainSelectionHandler::Train_pOut[at], c.output);
        EXPECT_EQ(TrainSelectionHandler::PriceLabel(c.id), c.price);
        EXPECT_EQ(TrainSelectionHandler::getTrainCost(c.id), c.cost);
    }
    // Ids on both sides of 1 to 20 give an empty label and cost 0 instead of reading past the
    // tables.
    for (int outside : {0, 21, -3}) {
        EXPECT_EQ(TrainSelectionHandler::PriceLabel(outside), "");
        EXPECT_EQ(TrainSelectionHandler::getTrainCost(outside), 0);
    }
}

TEST_F(TrainSelectionTest, StringAndCountAreKeptConsistentAndAllTrainsReportTheAchievement) {
    struct Case {
        const char* name;
        const char* stored; // nullptr: no string stored
        int count;
        const char* string; // after the screen opened
        int countAfter;
        int openedOn; // train index
        bool achievement;
    };
    // The screen opens on the last '1' in the string: "11000010000000000000" gives index 6. A full
    // string or a count of 20 completes the other record, but a partial mismatch stays: that same
    // string holds three ones and its count remains 2.
    const Case cases[] = {
        {"fresh", nullptr, 0, "10000000000000000000", 0, 0, false},
        {"trains 1, 2 and 7", "11000010000000000000", 2, "11000010000000000000", 2, 6, false},
        {"all ones, count short", "11111111111111111111", 5, "11111111111111111111", 20, 19, true},
        {"count 20, string short", "10000000000000000000", 20, "11111111111111111111", 20, 19, true},
        // A corrupt string is read as far as it goes and kept until a purchase repairs it.
        {"cut short, stray letters", "1x1", 1, "1x1", 1, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // GoogleTest wraps the fixture around the whole test body only once, so each case rebuilds
        // it to get an empty store and a new scene.
        TearDown();
        SetUp();
        traceLines.clear();
        if (c.stored) {
            store().SetString(GlobalVariables::sTrainsUnlockedString, c.stored);
        }
        store().SetInt(GlobalVariables::sTotalTrainsUnlocked, c.count);
        Open();
        EXPECT_EQ(store().GetString(GlobalVariables::sTrainsUnlockedString), c.string);
        EXPECT_EQ(store().GetInt(GlobalVariables::sTotalTrainsUnlocked), c.countAfter);
        EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, c.openedOn);
        bool submitted = false;
        for (const std::string& line : TraceOf("bridge")) {
            submitted = submitted || (line.find("SubmitAchievement") != std::string::npos &&
                                      line.find("Achievement7") != std::string::npos);
        }
        EXPECT_EQ(submitted, c.achievement);
    }
}

TEST_F(TrainSelectionTest, BuyingRepairsACorruptStringAndTheLastTrainCompletesTheSet) {
    store().SetString(GlobalVariables::sTrainsUnlockedString, "1x1");
    store().SetInt(GlobalVariables::sTotalCoinsAvaliable, 5000);
    TrainSelectionHandler& screen = Open();
    // Set after Open(), which would have chosen index 2, the last '1' in "1x1". Index 1 is train
    // 2, whose 'x' counts as locked.
    GlobalVariables::i_CurrentTrainSelected = 1;
    EXPECT_FALSE(screen.CheckWhetherTrainUnlocked(2));
    screen.OnBuyTrainClick();
    // The purchase rewrites the string at full length: the 'x' becomes '1', the old ones stay, and
    // zeros pad it to twenty characters. Train 2 costs 5000, which uses up the coins exactly.
    EXPECT_EQ(store().GetString(GlobalVariables::sTrainsUnlockedString), "11100000000000000000");
    EXPECT_EQ(store().GetInt(GlobalVariables::sTotalCoinsAvaliable), 0);

    // The screen is already open, so this half also shows that a purchase works from the store's
    // current values and not from those read at opening.
    store().SetString(GlobalVariables::sTrainsUnlockedString, "11111111111111111110");
    store().SetInt(GlobalVariables::sTotalTrainsUnlocked, 19);
    store().SetInt(GlobalVariables::sTotalCoinsAvaliable, 200000);
    GlobalVariables::i_CurrentTrainSelected = 19;
    traceLines.clear();
    screen.OnBuyTrainClick();
    EXPECT_EQ(store().GetString(GlobalVariables::sTrainsUnlockedString), "11111111111111111111");
    EXPECT_EQ(store().GetInt(GlobalVariables::sTotalTrainsUnlocked), 20);
    EXPECT_EQ(store().GetInt(GlobalVariables::sTotalCoinsAvaliable), 0);
    ASSERT_EQ(TraceOf("bridge").size(), 1u);
    EXPECT_NE(TraceOf("bridge")[0].find("Achievement7"), std::string::npos);
}

TEST_F(TrainSelectionTest, DragsMoveTheAnchorOnlyFromTheMiddleOfTheScreenAndWithinItsLimits) {
    TrainSelectionHandler& screen = Open();
    ASSERT_TRUE(screen.mb_IsCameraRotationEnable);
    GameObject& anchor = AnchorOf(screen, 0);
    const Vector3 start = anchor.transform().localPosition();
    struct Case {
        const char* name;
        Vector2 from, to;
        Vector3 moved; // from the start, after the drag
    };
    // The cases share one anchor and build on each other, while `moved` is always measured from
    // the first position. Refused drags therefore come first, and x stays at 2 until the last
    // case. 50 px make one unit, so 100 px already reach the limit of 2. Dragging up lowers the
    // anchor, to local height 0 at the least.
    const Case cases[] = {
        {"from the left edge band", {100, 360}, {600, 360}, {0, 0, 0}},
        {"from the bottom edge band", {640, 50}, {640, 400}, {0, 0, 0}},
        {"from the top edge band", {640, 700}, {640, 300}, {0, 0, 0}},
        {"100 px right", {400, 360}, {500, 360}, {2, 0, 0}},
        {"500 px right: held at 2 units", {300, 360}, {800, 360}, {2, 0, 0}},
        {"far up: held at height 0", {640, 100}, {640, 640}, {2, -start.y, 0}},
        {"far down: held 3 above the start", {640, 640}, {640, 80}, {2, 3, 0}},
        {"far left: held 2 the other side", {1100, 360}, {150, 360}, {-2, 3, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Drag(c.from, c.to);
        const Vector3 moved = anchor.transform().localPosition() - start;
        EXPECT_NEAR(moved.x, c.moved.x, 1e-4f);
        EXPECT_NEAR(moved.y, c.moved.y, 1e-4f);
        EXPECT_NEAR(moved.z, 0, 1e-4f);
    }
}

TEST_F(TrainSelectionTest, BrowsingIgnoresDragsAndPutsTheLeftTrainsAnchorBack) {
    store().SetString(GlobalVariables::sTrainsUnlockedString, "11111000000000000000");
    TrainSelectionHandler& screen = Open();
    ASSERT_EQ(GlobalVariables::i_CurrentTrainSelected, 4);
    GameObject& fifth = AnchorOf(screen, 4);
    GameObject& sixth = AnchorOf(screen, 5);
    const Vector3 fifthStart = fifth.transform().localPosition();
    const Vector3 offset{1, 0.5f, 0};
    // Both anchors are displaced so the test can tell them apart: leaving a train resets its
    // anchor, while arriving at one leaves its anchor as it was.
    fifth.transform().SetLocalPosition(fifthStart + offset);
    sixth.transform().SetLocalPosition(sixth.transform().localPosition() + offset);
    const Vector3 sixthDragged = sixth.transform().localPosition();

    screen.OnButtonClick("Next");
    RunFrames(2);
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 5);
    EXPECT_EQ(fifth.transform().localPosition(), fifthStart);
    EXPECT_EQ(sixth.transform().localPosition(), sixthDragged);
    EXPECT_EQ(screen._cameraScr->_Target.Get(), &sixth);
    // Busy: a drag moves nothing until 1 s after the buttons are back.
    Drag({400, 360}, {500, 360});
    EXPECT_EQ(sixth.transform().localPosition(), sixthDragged);
    // 1.5 s until the buttons are back, the further 1 s during which drags are ignored, and 0.1 s
    // of margin.
    RunSeconds(1.5 + 1.0 + 0.1);
    Drag({400, 360}, {450, 360});
    // 50 px add one unit to the offset of 1 set above, which ends exactly at the limit of 2; a
    // longer drag would be cut short.
    EXPECT_NEAR(sixth.transform().localPosition().x, sixthDragged.x + 1, 1e-4f);
}

TEST_F(TrainSelectionTest, PlayLeavesForLevelSelectionOnlyWithAnOwnedTrainAndBackGoesThroughTheLoadingScene) {
    store().SetString(GlobalVariables::sTrainsUnlockedString, "11000000000000000000");
    TrainSelectionHandler& screen = Open();
    screen.OnButtonClick("Next"); // on to train 3, locked
    RunSeconds(2.4);
    ASSERT_EQ(GlobalVariables::i_CurrentTrainSelected, 2);
    ASSERT_EQ(GlobalVariables::mMenuState, eMENU_STATE::TrainSelection);
    screen.OnButtonClick("Play");
    // Longer than the 0.6 s in which the successful departures below finish, so still being on
    // this scene means Play was refused and not merely pending.
    RunSeconds(1);
    EXPECT_EQ(screen.mState, e_TRAINSELECTIONPAGE_sSTATE::ButtonEnabled);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), TrainSelectionSceneBuilder::kSceneName);

    // Preset to a different scene, so finding "MenuScene" below proves that the back key wrote it.
    GlobalVariables::sSceneToBeLoaded = "LevelSelection";
    screen.OnButtonClick("SystemBackButton"); // the back key
    EXPECT_EQ(screen.mState, e_TRAINSELECTIONPAGE_sSTATE::Animating);
    screen.OnButtonClick("Prev"); // ignored while leaving
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 2);
    RunSeconds(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LoadingScene");
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), "MenuScene");

    // The next visit opens on the highest owned train again, and Play there goes straight on.
    TearDown();
    // `screen` belonged to the engine just torn down and must not be used from here on; the new
    // visit has its own reference.
    SetUp();
    store().SetString(GlobalVariables::sTrainsUnlockedString, "11000000000000000000");
    // Train 3 is locked, so index 1 after opening shows that the screen chose the train itself and
    // did not keep this value.
    GlobalVariables::i_CurrentTrainSelected = 2;
    TrainSelectionHandler& again = Open();
    EXPECT_EQ(GlobalVariables::i_CurrentTrainSelected, 1);
    again.OnButtonClick("Play");
    RunSeconds(0.6);
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "LevelSelection");
    // Still the value from SetUp: Play loads the level selection directly and leaves the loading
    // scene's target alone.
    EXPECT_EQ(GlobalVariables::sSceneToBeLoaded.Get(), "MenuScene");
}

} // namespace
} // namespace cr
