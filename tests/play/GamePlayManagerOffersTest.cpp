/*
 * Exercises the offers that can follow a completed level: the rating panel tied to a promoted
 * level number, and the share and rate canvases laid over the level-complete panel. Tests either
 * drive a short level to its stop or open the panels directly, then press buttons through
 * ClickEventManager or call handlers. Results are read from the game state, the enabled layers,
 * the stored prefs and the traced bridge requests. The rating level, text and panel reference are
 * static in AdManager, so they must be set after SetUp and before the level completes.
 */
#include "play/GamePlayManager.h"

#include "GameplayFixture.h"
#include "services/AdManager.h"
#include "services/RatePopHandler.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace cr {
namespace {

class GamePlayManagerOffersTest : public test::GameplayFixture {
protected:
    // These statics outlive a test, so without the reset a rating level or a reference into this
    // world would reach the next case. They go first, while the objects of this world still exist.
    void TearDown() override {
        AdManager::Ratelvlnum = 0;
        AdManager::Ratetext.clear();
        AdManager::Ratepopup = {};
        GameplayFixture::TearDown();
    }

    // The rating panel as the gameplay scene carries it (hidden until offered).
    RatePopHandler& MakeRatingPanel() {
        GameObject& layer = world().CreateObject("RateUsCanvas");
        RatePopHandler& panel = layer.AddComponent<RatePopHandler>();
        panel.PopUp = world().CreateObject("RateUsPanel").SelfRef();
        panel.RateBtn = world().CreateObject("RateBtn").SelfRef();
        panel.ThankYouBtn = world().CreateObject("ThankYouBtn").SelfRef();
        panel.Desc = world().CreateObject("RateUsDesc").AddComponent<Text>().SelfRefAs<Text>();
        // Must be set before the level completes. The tests watch this layer's active flag, not
        // that of the inner PopUp object.
        AdManager::Ratepopup = layer.SelfRef();
        return panel;
    }

    // Drives `level` to its one stop and waits until the rating offer's moment has passed.
    void CompleteLevel(std::int32_t level) {
        // A single 60 s leg makes the first stop also the last, so OnStationStop completes the
        // level. The 6.1 s run carries it just past the six-second stop.
        BuildLevel(level, {60});
        StartDriving();
        manager->OnStationStop();
        RunSeconds(6.1);
        // A fatal assertion leaves only this helper. The caller carries on, so its own checks then
        // run without the extra 1.1 s.
        ASSERT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
        RunSeconds(1.1);
    }

    // The bridge requests sent since the trace was last cleared, by name, with their data.
    std::vector<std::string> Requests() const {
        std::vector<std::string> requests;
        for (const std::string& line : TraceOf("bridge")) {
            // Both keys must be present and hold strings: indexing a const json by a missing key
            // is undefined, and converting a non-string throws.
            const nlohmann::json event = nlohmann::json::parse(line);
            const std::string data = event["data"];
            // Empty data adds no trailing space, so a bare share reads "ShareIt", while a request
            // with data reads as name, space, data.
            requests.push_back(std::string(event["request"]) + (data.empty() ? "" : " " + data));
        }
        return requests;
    }
};

TEST_F(GamePlayManagerOffersTest, TheRatingPanelIsOfferedOnceOnTheRatingLevelAndNeverAfterTheRating) {
    struct Case {
        std::int32_t ratingLevel; // from the promotion list; 0 while none has arrived
        std::int32_t level;       // completed
        const char* isRated;      // stored before, or null for none
        bool offered;
    };
    // The offer needs the completed level to equal the rating level and IsRated not to be "true".
    // A stored "false" counts like no value, and rating level 0 matches no level here.
    const Case cases[] = {
        {5, 5, nullptr, true},  {5, 5, "false", true},  {5, 5, "true", false}, // rated, or thanked, once already
        {5, 4, nullptr, false}, {0, 5, nullptr, false},                        // no promotion list: never
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "rating level " << c.ratingLevel << ", level " << c.level);
        // The framework has already run SetUp once before the body, so a row closes that world
        // first and then opens its own. The framework's final TearDown closes the last one.
        TearDown();
        SetUp();
        AdManager::Ratelvlnum = c.ratingLevel;
        AdManager::Ratetext = "Like the ride?";
        if (c.isRated) {
            Prefs().SetString("IsRated", c.isRated);
        }
        RatePopHandler& panel = MakeRatingPanel();
        CompleteLevel(c.level);
        EXPECT_EQ(panel.gameObject().activeSelf(), c.offered);
        if (c.offered) {
            EXPECT_EQ(panel.Desc->text(), "Like the ride?");
        }
    }

    // Thanked on level 5, the next completion of level 5 offers nothing.
    TearDown();
    SetUp();
    AdManager::Ratelvlnum = 5;
    RatePopHandler& panel = MakeRatingPanel();
    CompleteLevel(5);
    ASSERT_TRUE(panel.gameObject().activeSelf());
    // The replay below stays quiet only if these two presses store a value that blocks the offer,
    // as "true" does in the table.
    panel.StarClick(2);
    panel.ThankYouClick();
    EXPECT_FALSE(panel.gameObject().activeSelf());
    // Copied out before the rebuild and written back after it, so the replay sees what the panel
    // really stored and not a value chosen by the test.
    const std::string stored = Prefs().GetString("IsRated");
    // The replay: a new scene over the same saved progress.
    TearDown();
    SetUp();
    Prefs().SetString("IsRated", stored);
    // TearDown has set the rating level back to 0. Left there, the panel would stay hidden for the
    // wrong reason and the last check would prove nothing.
    AdManager::Ratelvlnum = 5;
    RatePopHandler& again = MakeRatingPanel();
    CompleteLevel(5);
    EXPECT_FALSE(again.gameObject().activeSelf());
}

TEST_F(GamePlayManagerOffersTest, TheBackKeyClosesTheRatingPanelUnratedAndOpensTheExitPanelOnlyWithoutIt) {
    AdManager::Ratelvlnum = 5;
    RatePopHandler& panel = MakeRatingPanel();
    CompleteLevel(5);
    ASSERT_TRUE(panel.gameObject().activeSelf());

    // The open rating panel takes the first press: it closes, the state stays LevelComplete and
    // the exit canvas stays off. With the panel gone, the same key reaches the exit panel on the
    // second press.
    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    EXPECT_FALSE(panel.gameObject().activeSelf());
    EXPECT_FALSE(Prefs().HasKey("IsRated")) << "closed, not rated: offered again next time";
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
    EXPECT_FALSE(Layer("ExitCanvas").enabled());

    ClickEventManager::CheckGUIClick("SystemBackButton", nullptr);
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::ExitPopUp);
}

TEST_F(GamePlayManagerOffersTest, TheOfferPanelsAnswerTheirPressesAndReturnToTheLevelCompletePanel) {
    struct Case {
        const char* panel; // the offer open over the level-complete panel, or null for none
        const char* press;
        std::vector<std::string> requests;
        const char* storedKey; // set to 1 by the press, or null
    };
    const std::string storePage = "Rateit market://details?id=com.cabride.game";
    // Button names are shared between panels, so the open panel decides the outcome. "Cancel"
    // stores nothing on ShareCanvas but sets a key on RateCanvas, and "Share" sends a request
    // everywhere except on RateCanvas.
    const Case cases[] = {
        {nullptr, "Share", {"ShareIt"}, nullptr},
        {"ShareCanvas", "Share", {"ShareIt"}, nullptr},
        {"ShareCanvas", "Cancel", {}, nullptr},
        {"ShareCanvas", "SystemBackButton", {}, nullptr},
        {"oneTimeShareCanvas", "Share", {"ShareIt"}, nullptr},
        {"oneTimeShareCanvas", "Cancelshare", {}, nullptr},
        {"oneTimeShareCanvas", "SystemBackButton", {}, nullptr},
        {"RateCanvas", "Rate", {storePage}, "DoneWithRating"},
        {"RateCanvas", "Cancel", {}, "CanclRatingForCurrentGame"},
        {"RateCanvas", "Later", {}, nullptr},
        {"RateCanvas", "SystemBackButton", {}, nullptr},
        {"RateCanvas", "Share", {}, nullptr}, // not a press of the rating panel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.panel ? c.panel : "LevelComplete") + " / " + c.press);
        TearDown();
        SetUp();
        BuildLevel(3, {60});
        // Opens the panel directly, with no driving and no six-second wait. The offers need it
        // open beneath them, since closing one must bring it back.
        manager->EnabledLevelCompletePopUp();
        const std::string panel = c.panel ? c.panel : "";
        if (panel == "ShareCanvas") {
            manager->OnSharePopUp();
        } else if (panel == "oneTimeShareCanvas") {
            manager->OnShareTrainPopUp();
        } else if (panel == "RateCanvas") {
            manager->OnShowRatePopUp();
        }
        if (c.panel) {
            ASSERT_TRUE(Layer(c.panel).enabled());
            ASSERT_FALSE(Layer("LevelComplete").enabled());
        }
        // Drops what building the level and opening the panels may have traced, so the comparison
        // below sees requests from the press alone.
        traceLines.clear();

        ClickEventManager::CheckGUIClick(c.press, nullptr);
        EXPECT_EQ(Requests(), c.requests);
        if (c.storedKey) {
            EXPECT_EQ(Prefs().GetInt(c.storedKey), 1);
        }
        // Wrapping one side in std::string compares the characters. Two const char pointers would
        // compare addresses.
        const bool stays = panel == "RateCanvas" && c.press == std::string("Share");
        EXPECT_EQ(GlobalVariables::mGameState.Get(), stays ? eGAME_STATE::Rate : eGAME_STATE::LevelComplete);
        EXPECT_EQ(Layer("LevelComplete").enabled(), !stays);
        // Checks the other offers as well as the pressed one, so a press that closed one panel but
        // opened another would be caught. In the staying row, RateCanvas alone must be enabled.
        for (const char* offer : {"ShareCanvas", "oneTimeShareCanvas", "RateCanvas"}) {
            EXPECT_EQ(Layer(offer).enabled(), stays && panel == offer) << offer;
        }
    }
}

TEST_F(GamePlayManagerOffersTest, ShareAndUnlockTrainsSendsItsRequestAndClosesTheShareTrainPanel) {
    BuildLevel(3, {60});
    manager->EnabledLevelCompletePopUp();
    manager->OnShareTrainPopUp();
    traceLines.clear();
    manager->Shareandunlocktrains();
    // Comparing the whole list also rules out a second request and any data attached to this one.
    EXPECT_EQ(Requests(), std::vector<std::string>{"shareunlocktrains"});
    EXPECT_FALSE(Layer("oneTimeShareCanvas").enabled());
    EXPECT_TRUE(Layer("LevelComplete").enabled());
    EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
}

TEST_F(GamePlayManagerOffersTest, TheRatingOfferStaysShutOnceRatedOrDeclined) {
    for (const char* key : {"DoneWithRating", "CanclRatingForCurrentGame"}) {
        SCOPED_TRACE(key);
        TearDown();
        SetUp();
        // Stored before the level is built, so the key is in place whether it is read at scene
        // start or when the offer is asked for. Either key alone must keep the canvas shut and the
        // state at LevelComplete.
        Prefs().SetInt(key, 1);
        BuildLevel(3, {60});
        manager->EnabledLevelCompletePopUp();
        manager->OnShowRatePopUp();
        EXPECT_FALSE(Layer("RateCanvas").enabled());
        EXPECT_EQ(GlobalVariables::mGameState.Get(), eGAME_STATE::LevelComplete);
    }
}

} // namespace
} // namespace cr
