#include "support/RunCabRide.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace cr::test {
namespace {

using nlohmann::json;

// One way a free-coins advert on the train selection screen can go: the settings overlay, the
// owned trains, what the player does once "freeCash" is pressed and what the script then checks,
// and the `advert` events the run must trace (`shown` on the request, `result` at its end).
struct AdvertCase {
    const char* name;
    const char* settings; // an overlay of the settings file; "" for none
    const char* ownedTrains;
    const char* afterPress; // script lines run 0.1 s after the press
    std::vector<std::string> events;
};

std::vector<std::string> AdvertEvents(const std::vector<json>& events) {
    std::vector<std::string> found;
    for (const json& event : events) {
        if (event["ev"] == "advert") {
            found.push_back(event.contains("result")
                                ? "result " + event["result"].get<std::string>()
                                : std::string("shown ") + (event["shown"].get<bool>() ? "yes" : "no"));
        }
    }
    return found;
}

// The house service's three results and the switched-off adverts. Every case also keeps what the
// screen promises whatever the advert did: a balance of 300 is 1,000 a second after the press,
// and the screen is still the train selection when the advert has gone (the back key that skips
// it does not leave). The scene is loaded twice, so the advert manager of the first load serves
// the second one's button.
TEST(RewardedAdvertRunTest, FreeCoinsAdvertEndsFinishedSkippedOrFailed) {
    const std::vector<AdvertCase> cases = {
        {"watched to the end",
         "",
         "11000000000000000000",
         "expect visible:SkipAdvert\n"
         "expect text:AdvertTrainName=\"Maddington Rail\"\n"
         "wait 4.7\nexpect visible:HouseAdvert\nwait 0.3\nexpect hidden:HouseAdvert\n",
         {"shown yes", "result finished"}},
        {"skip button",
         "",
         "10000000000000000000",
         "expect text:AdvertTrainName=\"Trans Riviera\"\nwait 1\nclick SkipAdvert\nwait 0.1\n"
         "expect hidden:HouseAdvert\n",
         {"shown yes", "result skipped"}},
        {"back key",
         "",
         "10000000000000000000",
         "back\nwait 0.1\nexpect hidden:HouseAdvert\nwait 1\n",
         {"shown yes", "result skipped"}},
        {"every train owned",
         "",
         "11111111111111111111",
         "expect hidden:HouseAdvert\n",
         {"shown yes", "result failed"}},
        {"adverts off",
         "[adverts]\nenabled = false\n",
         "10000000000000000000",
         "expect hidden:HouseAdvert\n",
         {"shown no"}},
    };
    for (const AdvertCase& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string trace = dir.path() + "/trace.jsonl";
        const std::string script = std::string("set-pref UnlockedTrainString string ") + c.ownedTrains +
                                   "\nset-pref CoinsAvalaibleInGame int 300\n"
                                   "load TrainSelection\nwait 2\n"
                                   "click freeCash\nwait 0.1\n" +
                                   c.afterPress +
                                   "wait 1\nexpect pref:CoinsAvalaibleInGame=1000\nexpect scene=TrainSelection\n";
        std::vector<std::string> args = {"--headless", "--prefs",        ":memory:",
                                         "--scene",    "TrainSelection", "--trace",
                                         trace,        "--script",       dir.Write("advert.script", script)};
        if (*c.settings) {
            args.push_back("--settings");
            args.push_back(dir.Write("settings.toml", c.settings));
        }
        const RunResult run = RunCabRide(args);
        ASSERT_EQ(run.exitStatus, 0) << run.LastLine() << run.err;
        EXPECT_EQ(AdvertEvents(TraceEvents(trace)), c.events);
    }
}

// With adverts off the XP offer's video is never ready: "XpVideoWatch" closes the offer at once,
// without reward, and the level goes on at normal speed.
TEST(RewardedAdvertRunTest, XpOfferWithAdvertsOffClosesWithoutReward) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    const RunResult run =
        RunCabRide({"--headless", "--prefs", ":memory:", "--level", "3", "--settings",
                    dir.Write("settings.toml", "[adverts]\nenabled = false\n"), "--trace", trace, "--script",
                    dir.Write("xp.script", "wait 1\nclick XpVideoButton\nwait 0.1\n"
                                           "expect timescale=0\nclick XpVideoWatch\nwait 0.1\n"
                                           "expect hidden:XpVideoPanel\nexpect hidden:HouseAdvert\n"
                                           "expect timescale=1\nexpect xp=0\n")});
    ASSERT_EQ(run.exitStatus, 0) << run.LastLine() << run.err;
    EXPECT_EQ(AdvertEvents(TraceEvents(trace)), std::vector<std::string>{"shown no"});
}

} // namespace
} // namespace cr::test
