#include "support/RunCabRide.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

namespace cr::test {
namespace {

using nlohmann::json;

bool IsState(const json& event, const std::string& var, const std::string& value) {
    return event["ev"] == "state" && event["var"] == var && event["value"] == value;
}

// The frame of the first event for which `match` holds, or -1.
template <class Match>
int FrameOf(const std::vector<json>& events, Match match) {
    for (const json& event : events) {
        if (match(event)) {
            return event["f"].get<int>();
        }
    }
    return -1;
}

// A run of the menu scene with `script`; its trace events.
std::vector<json> RunMenu(const std::string& script, RunResult& run) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    run = RunCabRide({"--headless", "--prefs", ":memory:", "--scene", "MenuScene", "--trace", trace, "--script",
                      dir.Write("menu.script", script)});
    return TraceEvents(trace);
}

// Presses while the opening flight runs and while a page changes are not heard at all: no
// click, no request to the host, no change of state. The menu opens 5.25 s (315 frames) after
// the scene starts.
TEST(MenuPageHandlerRunTest, PressesDuringTheOpeningAndTransitionsMakeNoSound) {
    RunResult run;
    const std::vector<json> events = RunMenu("wait 0.05\n"
                                             "click Play\nclick Settings\nclick Leaderboard\nback\n"
                                             "wait 4.5\n"
                                             "click SignIn\n"
                                             "wait-until menu=Menu timeout 2\n"
                                             "click Leaderboard\nclick HostOverlayClose\nclick Settings\n"
                                             "wait 0.1\n"
                                             "click Settings\nclick Play\nclick Leaderboard\nback\n"
                                             "wait 1\n",
                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const int start = FrameOf(events, [](const json& e) { return IsState(e, "mMenuState", "InititalAniamtion"); });
    const int open = FrameOf(events, [](const json& e) { return IsState(e, "mMenuState", "Menu"); });
    ASSERT_GE(start, 0);
    EXPECT_EQ(open - start, 315) << "5.25 s at 60 frames a second";
    std::vector<int> clicks;
    std::vector<std::string> requests;
    for (const json& event : events) {
        if (event["ev"] == "sound" && event["op"] == "OnButtonClick") {
            clicks.push_back(event["f"].get<int>());
        }
        if (event["ev"] == "bridge") {
            requests.push_back(event["request"].get<std::string>());
        }
    }
    // Leaderboard, the close of its panel and Settings once the menu is open; SignIn came half
    // a second too early.
    ASSERT_EQ(clicks.size(), 3u) << run.err;
    EXPECT_GT(clicks[0], open);
    EXPECT_EQ(requests, (std::vector<std::string>{"ShowPopUpAds", "ShowLeaderboard"}));
    EXPECT_EQ(FrameOf(events, [](const json& e) { return IsState(e, "mCurrentScene", "GamePlay"); }), -1)
        << "\"Play\" in a transition does not leave";
}

// "Play" stops the menu at once; 0.5 s later the train selection is asked for through the loading
// scene, and nothing pressed meanwhile is heard.
TEST(MenuPageHandlerRunTest, PlayLeavesForTrainSelectionThroughTheLoadingScene) {
    RunResult run;
    const std::vector<json> events = RunMenu("wait 0.1\nwait-until menu=Menu timeout 6\n"
                                             "click Play\n"
                                             "wait 0.1\nclick Settings\nclick Play\nback\nclick Leaderboard\n"
                                             "wait 0.5\n",
                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    const int play = FrameOf(events, [](const json& e) { return IsState(e, "mCurrentScene", "GamePlay"); });
    const int target = FrameOf(events, [](const json& e) { return IsState(e, "sSceneToBeLoaded", "TrainSelection"); });
    ASSERT_GE(play, 0);
    EXPECT_EQ(target - play, 30) << "0.5 s after the press";
    int clicks = 0;
    for (const json& event : events) {
        if (event["ev"] == "sound" && event["op"] == "OnButtonClick") {
            ++clicks;
            EXPECT_EQ(event["f"].get<int>(), play) << "only Play's own click";
        }
        if (event["ev"] == "bridge") {
            EXPECT_LT(event["f"].get<int>(), play) << "nothing after Play reaches the host: " << event.dump();
        }
    }
    EXPECT_EQ(clicks, 1);
    const bool loading =
        FrameOf(events, [](const json& e) { return e["ev"] == "scene" && e["name"] == "LoadingScene"; }) >= 0 ||
        run.err.find("\"LoadingScene\"") != std::string::npos;
    EXPECT_TRUE(loading) << "the loading scene is asked for: " << run.err;
}

// The menu's services go to the host with the requests of their buttons; the more-games button
// reaches the menu although the click router passes no such name on.
TEST(MenuPageHandlerRunTest, ServiceButtonsSendTheirRequests) {
    RunResult run;
    const std::vector<json> events = RunMenu("wait 0.1\nwait-until menu=Menu timeout 6\n"
                                             "click SignIn\nclick Leaderboard\nback\nclick Achievement\n"
                                             "click HostOverlayClose\nclick MoreGames\n"
                                             "click share_btn\n"
                                             "click Settings\nwait 1.05\nclick MoreGames\n",
                                             run);
    ASSERT_EQ(run.exitStatus, 0) << run.out << run.err;
    std::vector<std::string> requests;
    int clicks = 0;
    for (const json& event : events) {
        if (event["ev"] == "bridge") {
            requests.push_back(event["request"].get<std::string>());
            EXPECT_EQ(event["achievement"], "None");
            EXPECT_EQ(event["data"], "");
        }
        clicks += event["ev"] == "sound" && event["op"] == "OnButtonClick" ? 1 : 0;
    }
    EXPECT_EQ(requests, (std::vector<std::string>{"ShowPopUpAds", "SignIn", "ShowLeaderboard", "ShowAchievement",
                                                  "MoreGames", "MoreGames"}));
    EXPECT_EQ(clicks, 9) << "seven buttons and the two closes of the host's panel";
}

} // namespace
} // namespace cr::test
