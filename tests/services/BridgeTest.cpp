/*
 * Drives the bridge between the game and its host through a running engine, and checks what each
 * request leaves behind: log lines, trace events, host calls, answers to callbacks and the quit
 * flag. Send passes a request to the bridge, which handles it itself or hands it to the installed
 * PlatformHost. Tests of the bridge alone keep the recording host, while the desktop tests install
 * DesktopHost first and read its toasts, panels and stored values. Evidence gathers in hostCalls
 * and the engine fixture's traceLines, so a test with several steps has to clear them in between.
 */
#include "services/ExternalInterfaceHandler.h"

#include "platform/core/AppControl.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/Settings.h"
#include "platform/core/World.h"
#include "platform/host/UrlOpener.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/Preferences.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/TempDirectory.h"
#include "platform/ui/Text.h"
#include "play/GamePlayManager.h"
#include "services/AchievementsHandler.h"
#include "services/DesktopHost.h"
#include "services/HostOverlay.h"
#include "services/PlatformHost.h"
#include "state/EnumNames.h"
#include "state/GlobalVariables.h"
#include "support/EngineFixture.h"

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace {

// Records what reaches the host, in order: "serve:REQUEST" and "unlock:ID".
class RecordingHost : public PlatformHost {
public:
    // Keeps a reference, not a copy, so the vector must outlive the host. The fixture sees to that
    // by replacing the host in TearDown, while hostCalls still exists.
    explicit RecordingHost(std::vector<std::string>& calls) : calls_(calls) {}
    // Data is appended only when there is some: SignIn alone gives "serve:SignIn", and SignIn with
    // "one" gives "serve:SignIn:one". Nothing here answers the request, so a test that wants an
    // answer calls OnReturn itself.
    void Serve(eBUTTON_CALL_STATE request, const std::string& data) override {
        calls_.push_back("serve:" + std::string(EnumName(request)) + (data.empty() ? "" : ":" + data));
    }
    void UnlockAchievement(const std::string& id) override { calls_.push_back("unlock:" + id); }

private:
    std::vector<std::string>& calls_;
};

// Two empty scenes, "ScreenA" and "ScreenB", the shipped settings, a memory store, the log
// written into the trace, and the host replaced by a recorder unless a test puts the desktop
// host back.
class BridgeTest : public cr::test::EngineFixture {
protected:
    // Settings, store, log tracing and host are in place before the engine starts, so code that
    // runs at the start already finds them.
    void SetUp() override {
        EngineFixture::SetUp();
        std::vector<std::string> errors;
        // A failed ASSERT leaves SetUp at once. GoogleTest then skips the test body but still runs
        // TearDown, which therefore has to work after a partial set-up.
        ASSERT_TRUE(cr::Settings::Current().Load(std::string(CAB_RIDE_DATA_DIR) + "/settings/defaults.toml",
                                                 std::nullopt, errors));
        cr::Preferences::Install(std::make_unique<cr::MemoryPreferenceStore>());
        // TakeBridgeLog reads log lines out of the trace, so without this switch it would find
        // none.
        cr::Log::SetTraceLog(true);
        cr::AppControl::Reset();
        GamePlayManager::InPlayArea = false;
        GlobalVariables::mMenuState = eMENU_STATE::Menu;
        PlatformHost::Install(std::make_unique<RecordingHost>(hostCalls));
        // Both scenes must be registered before Start or LoadScene asks for them by name. ScreenB
        // is there for the test that changes screens.
        cr::SceneRegistry::Register("ScreenA", 0, [](cr::Scene&) {});
        cr::SceneRegistry::Register("ScreenB", 1, [](cr::Scene&) {});
        ASSERT_TRUE(engine->Start("ScreenA"));
    }
    // The base goes down while host and preference store are still installed, so whatever it runs
    // on the way still finds them. The process-wide values are then put back for the next test.
    void TearDown() override {
        EngineFixture::TearDown();
        // Lets go of the recorder before the vector it refers to is destroyed with the fixture.
        PlatformHost::Install(nullptr);
        cr::Log::SetTraceLog(false);
        cr::Preferences::Uninstall();
        cr::AppControl::Reset();
        GamePlayManager::InPlayArea = false;
        GlobalVariables::mMenuState = eMENU_STATE::Menu;
    }

    // Reorders the bridge's arguments so that those a test rarely needs can be left off at the
    // end. Leaving off the callback passes an empty one, which also replaces the callback of an
    // earlier request.
    static void Send(eBUTTON_CALL_STATE request, const ExternalInterfaceCallBack& callback = nullptr,
                     eACHIEVEMENTS_STATE achievement = eACHIEVEMENTS_STATE::None, eADS_STATE ads = eADS_STATE::None,
                     const std::string& data = "") {
        ExternalInterfaceHandler::OnExternalCallFromGame(request, data, callback, achievement, ads);
    }
    // The bridge's log lines since the last call, without the "[bridge] info: " prefix.
    std::vector<std::string> TakeBridgeLog() {
        // Collects first and clears afterwards, so the same line is never returned by two calls.
        std::vector<std::string> lines;
        for (const std::string& line : TraceOf("log")) {
            const std::string text = nlohmann::json::parse(line)["text"];
            const std::string prefix = "[bridge] info: ";
            // Searching backwards from position 0 can match only at the start of the text, which
            // makes this a "starts with" test. Lines from other sources or at other levels are
            // passed over.
            if (text.rfind(prefix, 0) == 0) {
                lines.push_back(text.substr(prefix.size()));
            }
        }
        // Empties the whole trace, not just the log lines. A test that also wants other events
        // from the same step must call Events before this.
        traceLines.clear();
        return lines;
    }
    // The trace events `ev` since the last clear, parsed.
    std::vector<nlohmann::json> Events(const std::string& ev) const {
        // Leaves the trace as it is, so asking twice gives the same events again until something
        // clears traceLines.
        std::vector<nlohmann::json> events;
        for (const std::string& line : TraceOf(ev)) {
            events.push_back(nlohmann::json::parse(line));
        }
        return events;
    }

    // Filled by RecordingHost through its reference. It stays empty once a test installs
    // DesktopHost.
    std::vector<std::string> hostCalls;
};

// Sends each row of a table through the bridge and compares the log and the host calls in full, so
// an extra line or call fails as surely as a lacking one.
TEST_F(BridgeTest, EachRequestIsLoggedAndActedOnOrLeftToTheHost) {
    struct Case {
        eBUTTON_CALL_STATE request;
        eACHIEVEMENTS_STATE achievement;
        eADS_STATE ads;
        std::vector<std::string> log; // after "tstate " + the request
        std::vector<std::string> host;
    };
    // Casting from a number lets the table use achievement values with no slot, such as 31, next
    // to ordinary ones.
    const auto ach = [](int value) { return static_cast<eACHIEVEMENTS_STATE>(value); };
    // Log texts are matched exactly, spelling and trailing space included. For SubmitAchievement
    // with 2 the whole log is the "tstate" line, the line with unlock_level_11, and the same line
    // with no identifier. The host gets "unlock:unlock_level_11" and no "serve" call. Values
    // without an identifier stop after the "tstate" line.
    const std::vector<Case> cases = {
        {eBUTTON_CALL_STATE::None, ach(0), eADS_STATE::None, {"Test call"}, {}},
        {eBUTTON_CALL_STATE::SignOut, ach(0), eADS_STATE::None, {"Sign out"}, {}},
        {eBUTTON_CALL_STATE::SignIn, ach(0), eADS_STATE::None, {}, {"serve:SignIn"}},
        {eBUTTON_CALL_STATE::MoreGames, ach(0), eADS_STATE::None, {}, {"serve:MoreGames"}},
        {eBUTTON_CALL_STATE::ShareIt, ach(0), eADS_STATE::None, {}, {"serve:ShareIt"}},
        {eBUTTON_CALL_STATE::shareunlocktrains, ach(0), eADS_STATE::None, {}, {"serve:shareunlocktrains"}},
        {eBUTTON_CALL_STATE::ShowLeaderboard, ach(0), eADS_STATE::None, {}, {"serve:ShowLeaderboard"}},
        {eBUTTON_CALL_STATE::ShowAchievement, ach(0), eADS_STATE::None, {}, {"serve:ShowAchievement"}},
        {eBUTTON_CALL_STATE::SubmitScore, ach(0), eADS_STATE::None, {}, {"serve:SubmitScore"}},
        {eBUTTON_CALL_STATE::Rateit, ach(0), eADS_STATE::None, {}, {"serve:Rateit"}},
        {eBUTTON_CALL_STATE::ShowPopUpAds, ach(0), eADS_STATE::Menu, {}, {"serve:ShowPopUpAds"}},
        {eBUTTON_CALL_STATE::ShowFullScreenAds, ach(0), eADS_STATE::None, {"No Ads"}, {}},
        {eBUTTON_CALL_STATE::ShowFullScreenAds, ach(0), eADS_STATE::GamePlay, {}, {}},
        // Achievement2 is the second identifier of the settings; 11 has none, 0 and 31 no slot.
        {eBUTTON_CALL_STATE::SubmitAchievement,
         ach(2),
         eADS_STATE::None,
         {"Submit achievemetn call unlock_level_11", "Submit achievemetn call "},
         {"unlock:unlock_level_11"}},
        {eBUTTON_CALL_STATE::SubmitAchievement,
         ach(10),
         eADS_STATE::None,
         {"Submit achievemetn call all_levels_3_stars", "Submit achievemetn call "},
         {"unlock:all_levels_3_stars"}},
        {eBUTTON_CALL_STATE::SubmitAchievement, ach(11), eADS_STATE::None, {}, {}},
        {eBUTTON_CALL_STATE::SubmitAchievement, ach(0), eADS_STATE::None, {}, {}},
        {eBUTTON_CALL_STATE::SubmitAchievement, ach(31), eADS_STATE::None, {}, {}},
    };
    for (const Case& c : cases) {
        // Several rows share a request, so the achievement number is added to tell them apart in a
        // failure message.
        SCOPED_TRACE(std::string(EnumName(c.request)) + " " + std::to_string(static_cast<int>(c.achievement)));
        // Each row is judged on its own calls and trace, so what the row before left is dropped.
        hostCalls.clear();
        traceLines.clear();
        Send(c.request, nullptr, c.achievement, c.ads);
        // Has to be read before TakeBridgeLog below, which clears the trace.
        const std::vector<nlohmann::json> bridge = Events("bridge");
        ASSERT_EQ(bridge.size(), 1u);
        EXPECT_EQ(bridge[0]["request"], EnumName(c.request));
        // Every request is logged under its name first, whether or not anything else follows, so
        // the table holds just the lines after that one.
        std::vector<std::string> log = {"tstate " + std::string(EnumName(c.request))};
        log.insert(log.end(), c.log.begin(), c.log.end());
        EXPECT_EQ(TakeBridgeLog(), log);
        EXPECT_EQ(hostCalls, c.host);
        // The request is remembered even when the bridge deals with it alone or does nothing more,
        // as with the GamePlay advert.
        EXPECT_EQ(ExternalInterfaceHandler::Instance().mButtonState, c.request);
    }
    // None of the rows may end the game; Exit is left out of the table and has its own test.
    EXPECT_FALSE(cr::AppControl::quitRequested());
}

TEST_F(BridgeTest, OnReturnAnswersTheLatestRequestWithItsCallback) {
    std::vector<std::string> answers;
    // Builds a callback that signs its answers with `who`. The name is copied into the inner
    // lambda because that lambda lives on after this call, while `answers` can be a reference
    // since it lasts for the whole test.
    const auto record = [&answers](const std::string& who) {
        return [&answers, who](eBUTTON_CALL_STATE state, const std::string& status) {
            answers.push_back(who + ":" + std::string(EnumName(state)) + ":" + status);
        };
    };
    ExternalInterfaceHandler& bridge = ExternalInterfaceHandler::Instance();

    // Two requests in a row: the second one's callback gets the second one's code and text, and
    // keeps getting it at every answer.
    Send(eBUTTON_CALL_STATE::SignIn, record("first"), eACHIEVEMENTS_STATE::None, eADS_STATE::None, "one");
    // Sent before the first request was answered, so it takes over the callback, the request code
    // and the text together.
    Send(eBUTTON_CALL_STATE::ShowLeaderboard, record("second"), eACHIEVEMENTS_STATE::None, eADS_STATE::None, "two");
    bridge.OnReturn();
    // The host's answer arrives as a message to the object by its name.
    cr::World::Current().Find(ExternalInterfaceHandler::kObjectName)->SendMessage("OnReturn");
    // One entry comes from the direct call and one from the message. The lack of a "first" entry
    // shows that the replaced callback is not kept in a queue.
    EXPECT_EQ(answers, (std::vector<std::string>{"second:ShowLeaderboard:two", "second:ShowLeaderboard:two"}));

    // A request without a callback clears it: the answer goes nowhere.
    Send(eBUTTON_CALL_STATE::MoreGames);
    // Drops the traces of the two earlier answers, so that exactly one is expected below.
    traceLines.clear();
    bridge.OnReturn();
    // Still the two answers from before; the third OnReturn added none.
    EXPECT_EQ(answers.size(), 2u);
    const std::vector<nlohmann::json> traced = Events("bridge-answer");
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_EQ(traced[0]["request"], "MoreGames");
    // An answer with nobody to receive it is traced all the same, marked as not delivered.
    EXPECT_EQ(traced[0]["delivered"], false);
}

TEST_F(BridgeTest, AnAnswerForAScreenThatIsGoneIsDroppedWithOneLogLine) {
    int delivered = 0;
    // The request is made while ScreenA is active, which ties its callback to that screen.
    Send(eBUTTON_CALL_STATE::SignIn, [&delivered](eBUTTON_CALL_STATE, const std::string&) { ++delivered; });
    cr::SceneManager::LoadScene("ScreenB");
    // The change of scene needs a frame to take effect, so the name is checked after it.
    RunFrames(1);
    ASSERT_EQ(cr::SceneManager::GetActiveScene().name(), "ScreenB");
    // The bridge lives on across the change of scene.
    ASSERT_NE(cr::World::Current().Find(ExternalInterfaceHandler::kObjectName), nullptr);
    // Throws away the lines logged so far, among them "tstate SignIn", to leave just what the
    // answers write.
    TakeBridgeLog();

    // The first answer finds the asking screen gone, logs that and drops the callback. The second
    // then has nothing left to drop and stays silent, hence two calls and one line.
    ExternalInterfaceHandler::Instance().OnReturn();
    ExternalInterfaceHandler::Instance().OnReturn();
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(TakeBridgeLog(), (std::vector<std::string>{"answer to SignIn dropped: the screen that asked has gone"}));
}

TEST_F(BridgeTest, ExitQuitsExceptFromLevelSelectionWhereItOnlyLogs) {
    // Shared state picks the outcome of Exit: the menu state is looked at first, then the play
    // flag, and the log shows which way was taken.
    GlobalVariables::mMenuState = eMENU_STATE::LevelSelection;
    GamePlayManager::InPlayArea = true; // level selection wins over the play flag
    Send(eBUTTON_CALL_STATE::Exit);
    EXPECT_FALSE(cr::AppControl::quitRequested());
    // The "ab" line is written on the level selection path alone; the quitting path below stops
    // after the "a" line.
    EXPECT_EQ(TakeBridgeLog(), (std::vector<std::string>{"tstate Exit", "a : LevelSelection", "ab : LevelSelection"}));

    GamePlayManager::InPlayArea = false;
    GlobalVariables::mMenuState = eMENU_STATE::ExitPopUp; // the main menu's exit question
    Send(eBUTTON_CALL_STATE::Exit);
    EXPECT_TRUE(cr::AppControl::quitRequested());
    EXPECT_EQ(TakeBridgeLog(), (std::vector<std::string>{"tstate Exit", "a : ExitPopUp"}));

    // A play flag left over with no level running has no panel to close: it is cleared and the
    // request is one from outside play.
    cr::AppControl::Reset();
    GamePlayManager::InPlayArea = true;
    GlobalVariables::mMenuState = eMENU_STATE::TrainSelection;
    Send(eBUTTON_CALL_STATE::Exit);
    // Comes from this Exit and no other, as the quit request of the previous step was reset above.
    EXPECT_TRUE(cr::AppControl::quitRequested());
    EXPECT_FALSE(GamePlayManager::InPlayArea);
}

// Checks the desktop leaderboard from submission to panel text: a level's entry changes only when
// the new points are higher, and the top line comes from the preference store.
TEST_F(BridgeTest, DesktopLeaderboardKeepsEachLevelsBestAndShowsTheSavedScore) {
    PlatformHost::Install(std::make_unique<DesktopHost>());
    // Level and points are globals that the fixture does not reset, so they are saved here and put
    // back once the scores are in.
    const std::int32_t level = GlobalVariables::iCurrentLevel.Get();
    const std::int32_t xp = GamePlayManager::mi_XPPoint;
    cr::Preferences::Store().SetInt(GlobalVariables::sTotalScoreInGame, 1234);
    GlobalVariables::iCurrentLevel = 3;
    // For level 3 the kept value goes 250, 250, 300, 300: 100 and 0 are below the best so far and
    // change nothing.
    for (std::int32_t points : {250, 100, 300, 0}) {
        GamePlayManager::mi_XPPoint = points;
        Send(eBUTTON_CALL_STATE::SubmitScore);
    }
    GlobalVariables::iCurrentLevel = 7;
    GamePlayManager::mi_XPPoint = 0; // a level completed with no XP still has its line
    Send(eBUTTON_CALL_STATE::SubmitScore);
    GlobalVariables::iCurrentLevel = level;
    GamePlayManager::mi_XPPoint = xp;

    Send(eBUTTON_CALL_STATE::ShowLeaderboard);
    // An ASSERT, because the next check dereferences the panel's body object.
    ASSERT_TRUE(HostOverlay::Instance().panelShown());
    EXPECT_EQ(cr::World::Current().Find("HostOverlayBody")->GetComponent<cr::Text>()->text(),
              "Score: 1234\nLevel 3: 300 XP\nLevel 7: 0 XP\n");
}

// Sets a stored total, runs the checks for some tags and compares what was submitted, just below
// and exactly at a threshold.
TEST_F(BridgeTest, AchievementsAreSubmittedFromTheirThresholds) {
    struct Case {
        std::string_view key;
        std::int32_t value;
        std::vector<eACHIEVEMENTSTAG> tags;
        std::vector<std::string> submitted;
    };
    // Three tags read the same star total, so one value can submit none, some or all of them, in
    // this order.
    const std::vector<eACHIEVEMENTSTAG> stars = {eACHIEVEMENTSTAG::Collect_50_Stars,
                                                 eACHIEVEMENTSTAG::Collect_100_Stars,
                                                 eACHIEVEMENTSTAG::Complete_All_Levels_With_3_Stars};
    // Thresholds are inclusive: 10 levels submit nothing and 11 do, 19 trains submit nothing and
    // 20 do. With 104 stars the 50 and 100 marks are met, and one more star adds the third.
    const std::vector<Case> cases = {
        {GlobalVariables::sTotalUnlockedLevels, 10, {eACHIEVEMENTSTAG::Unlock_Level_11}, {}},
        {GlobalVariables::sTotalUnlockedLevels, 11, {eACHIEVEMENTSTAG::Unlock_Level_11}, {"unlock:unlock_level_11"}},
        {GlobalVariables::sTotalStarsGained, 104, stars, {"unlock:stars_50", "unlock:stars_100"}},
        {GlobalVariables::sTotalStarsGained,
         105,
         stars,
         {"unlock:stars_50", "unlock:stars_100", "unlock:all_levels_3_stars"}},
        {GlobalVariables::sTotalTrainsUnlocked, 19, {eACHIEVEMENTSTAG::Unlock_AllTrains}, {}},
        {GlobalVariables::sTotalTrainsUnlocked, 20, {eACHIEVEMENTSTAG::Unlock_AllTrains}, {"unlock:all_trains"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + "=" + std::to_string(c.value));
        hostCalls.clear();
        // The check reads the store when it is called, so writing the total is all the preparation
        // needed. Rows 104 and 105 both submit stars_50, which shows that the handler does not
        // hold back repeats.
        cr::Preferences::Store().SetInt(c.key, c.value);
        for (eACHIEVEMENTSTAG tag : c.tags) {
            AchievementsHandler::Instance().CheckForAchievements(tag);
        }
        EXPECT_EQ(hostCalls, c.submitted);
    }
}

TEST_F(BridgeTest, DesktopAchievementsPersistAndToastOnlyTheFirstTime) {
    PlatformHost::Install(std::make_unique<DesktopHost>());
    cr::test::TempDirectory directory;
    ASSERT_FALSE(directory.path().empty());
    const std::string path = directory.File("progress.sqlite");
    std::string error;
    // Takes the place of the memory store, which could not carry values over to a second opening.
    cr::Preferences::Install(cr::SqlitePreferenceStore::Open(path, &error));
    cr::Preferences::Store().SetInt(GlobalVariables::sTotalUnlockedLevels, 11);
    AchievementsHandler::Instance().CheckForAchievements(eACHIEVEMENTSTAG::Unlock_Level_11);
    std::vector<nlohmann::json> toasts = Events("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Achievement unlocked: Eleven levels open");

    // A fresh start of the game: the first copy closes its store (and lets go of its lock), the
    // next reads it again from its file.
    cr::Preferences::Uninstall();
    cr::Preferences::Install(cr::SqlitePreferenceStore::Open(path, &error));
    ASSERT_TRUE(cr::Preferences::Installed()) << error;
    // The host's record of the unlock, kept under "Achievement_" plus the identifier. It was read
    // back from the file, since the first store is gone.
    EXPECT_EQ(cr::Preferences::Store().GetInt("Achievement_unlock_level_11"), 1);
    // Removes the first toast, which would otherwise be found again below.
    traceLines.clear();
    // The stored level count is still 11, so the achievement is submitted again. The host finds
    // its record, marks the event as not first and shows no toast.
    AchievementsHandler::Instance().CheckForAchievements(eACHIEVEMENTSTAG::Unlock_Level_11);
    EXPECT_TRUE(Events("toast").empty());
    const std::vector<nlohmann::json> unlocked = Events("achievement");
    ASSERT_EQ(unlocked.size(), 1u);
    EXPECT_EQ(unlocked[0]["first"], false);

    // The achievements panel lists it, and the back key closes the panel.
    Send(eBUTTON_CALL_STATE::ShowAchievement);
    EXPECT_TRUE(HostOverlay::Instance().panelShown());
    EXPECT_EQ(cr::World::Current().Find("HostOverlayBody")->GetComponent<cr::Text>()->text(), "Eleven levels open\n");
    // A true result means the overlay used up the click. While a panel is open it takes "Play"
    // without closing, "SystemBackButton" closes it, and after that "Play" is let through.
    EXPECT_TRUE(HostOverlay::TakeClick("Play")); // the screen below hears nothing
    EXPECT_TRUE(HostOverlay::Instance().panelShown());
    EXPECT_TRUE(HostOverlay::TakeClick("SystemBackButton"));
    EXPECT_FALSE(HostOverlay::Instance().panelShown());
    EXPECT_FALSE(HostOverlay::TakeClick("Play"));
}

TEST_F(BridgeTest, DesktopShareTracesTheTextWithAToastAndAnswers) {
    PlatformHost::Install(std::make_unique<DesktopHost>());
    int answers = 0;
    Send(eBUTTON_CALL_STATE::ShareIt, [&answers](eBUTTON_CALL_STATE state, const std::string&) {
        EXPECT_EQ(state, eBUTTON_CALL_STATE::ShareIt);
        ++answers;
    });
    const std::vector<nlohmann::json> shared = Events("share");
    ASSERT_EQ(shared.size(), 1u);
    // Compared with the setting itself rather than a fixed text, so the wording can change without
    // touching this test.
    EXPECT_EQ(shared[0]["text"], cr::Settings::Current().GetString("services.share_text", "?"));
    EXPECT_EQ(shared[0]["clipboard"], false); // a test has no window, so no clipboard
    const std::vector<nlohmann::json> toasts = Events("toast");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0]["text"], "Share text: " + shared[0]["text"].get<std::string>());
    EXPECT_EQ(answers, 0); // the host answers at the next frame, as a platform would
    RunFrames(2);
    // Two frames have run and the count is exactly one, so the answer is not repeated.
    EXPECT_EQ(answers, 1);
}

TEST_F(BridgeTest, DesktopOpensNoAddressWithoutAWindowAndOnlyWebAddresses) {
    PlatformHost::Install(std::make_unique<DesktopHost>());
    // Set returns an error text, and an empty one means the value was accepted.
    ASSERT_EQ(cr::Settings::Current().Set("services.more_games_url", std::string("https://example.org/games")), "");
    Send(eBUTTON_CALL_STATE::MoreGames);
    const std::vector<nlohmann::json> opened = Events("open-url");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0]["url"], "https://example.org/games");
    // The address is traced even when it is not opened, which lets the test see the attempt
    // without a window.
    EXPECT_EQ(opened[0]["opened"], false);

    cr::Settings::Current().Set("services.more_games_url", std::string());

    // The scheme is matched without regard to case, and a host with no path is enough.
    for (const char* url : {"https://example.org/x", "HTTP://example.org", "http://a.b/c?d=e"}) {
        EXPECT_TRUE(cr::UrlOpener::IsOpenable(url)) << url;
    }
    // Refused are an empty text, schemes other than http and https, an address with no host after
    // the slashes, a space or line break inside, and any character before the scheme.
    for (const char* url : {"", "file:///etc/passwd", "market://details?id=x", "javascript:alert(1)", "https://",
                            "https:///path", "https://a.b/ c", "https://a.b/\n--x", "-https://a.b"}) {
        EXPECT_FALSE(cr::UrlOpener::IsOpenable(url)) << url;
    }
}

} // namespace
