/*
 * Runs the game headless from its command line, with a script in place of the player, and judges
 * the run by the JSON events it leaves in a trace. The script's own `expect` lines check the
 * screen and the time scale during the run, and a non-zero exit status fails the test before the
 * trace is read. The events are then searched in order, each search starting where the last one
 * ended, so that finding them also proves their sequence. Preferences are kept in memory, so no
 * run sees progress saved by another.
 */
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

// The index of the first event from `from` on for which `match` holds, or events.size().
template <class Match>
std::size_t FindFrom(const std::vector<json>& events, std::size_t from, Match match) {
    // The bound is tested first, so `match` is never given an element past the end. Callers must
    // compare the result with events.size() before they index with it.
    while (from < events.size() && !match(events[from])) {
        ++from;
    }
    return from;
}

bool IsTimeScale(const json& event, double value) {
    // `value` is read only after `ev` has matched, because operator[] on a const json needs the
    // key to exist. Comparing doubles exactly is fine for 0 and 1.
    return event["ev"] == "timescale" && event["value"].get<double>() == value;
}

bool IsEngineLoop(const json& event) {
    // value() falls back to an empty text for events that carry no clip, so this can be asked of
    // any event.
    const std::string clip = event.value("clip", "");
    return clip == "TrainSlow" || clip == "TrainSpeed" || clip == "TrainCrowd" || clip == "Trainidle";
}

// Level 2's speed hint holds the world while the train runs on its slow loop: the loop pauses
// where it is for as long as the world is held, and the same voice goes on when OK lets it go.
TEST(SoundCuesRunTest, TheEngineLoopPausesWhileAHintHoldsTheWorldAndResumesAfter) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    const std::string script = "wait-until state=GamePlay timeout 10\n"
                               "slide Accelerometer 0.5\n"
                               "wait-until state=Instruction timeout 90\n"
                               "wait 2\n"
                               "click InsOkButton\n"
                               "wait 1\n"
                               "expect timescale=1\n";
    RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--level", "2", "--trace", trace, "--script",
                                dir.Write("hint.script", script)});
    ASSERT_EQ(run.exitStatus, 0) << run.err;

    const std::vector<json> events = TraceEvents(trace);
    const std::size_t held = FindFrom(events, 0, [](const json& e) { return IsTimeScale(e, 0); });
    ASSERT_LT(held, events.size()) << "the hint holds the world";
    // Takes the first audio event of any sort after the hold, so another sound slipping in before
    // the pause fails the check on `op`.
    const std::size_t pause = FindFrom(events, held, [](const json& e) { return e["ev"] == "audio"; });
    ASSERT_LT(pause, events.size());
    EXPECT_EQ(events[pause]["op"], "pause") << events[pause].dump();
    EXPECT_TRUE(IsEngineLoop(events[pause])) << events[pause].dump();
    EXPECT_LE(events[pause]["f"].get<int>() - events[held]["f"].get<int>(), 2) << "at once";

    const std::size_t goesOn = FindFrom(events, pause, [](const json& e) { return IsTimeScale(e, 1); });
    ASSERT_LT(goesOn, events.size()) << "OK lets the world go on";
    // At 60 frames a second the 2 s wait is 120 frames; 100 leaves some room around the click.
    EXPECT_GE(events[goesOn]["f"].get<int>() - events[pause]["f"].get<int>(), 100) << "held for the 2 s waited";
    for (std::size_t i = pause + 1; i < goesOn; ++i) {
        EXPECT_NE(events[i]["ev"], "audio") << "nothing sounds anew while held: " << events[i].dump();
    }
    // Here other audio events are skipped, since the world runs again and other sounds may come
    // before the loop's resume.
    const std::size_t resume =
        FindFrom(events, goesOn, [](const json& e) { return e["ev"] == "audio" && IsEngineLoop(e); });
    ASSERT_LT(resume, events.size());
    EXPECT_EQ(events[resume]["op"], "resume") << events[resume].dump();
    // The same voice number shows that the paused voice went on; a loop started afresh would not
    // prove that.
    EXPECT_EQ(events[resume]["voice"], events[pause]["voice"]) << "the same loop, from where it was";
    EXPECT_LE(events[resume]["f"].get<int>() - events[goesOn]["f"].get<int>(), 2) << "at once";
}

// With `interface.captions` on, the platform's crowd at the start, the horn and the brake write
// their captions to the trace and to the caption line, which empties about 2 s after the cue
// falls silent; with the setting off (the default) no cue writes one.
TEST(SoundCuesRunTest, CuesWriteCaptionsOnlyWithTheSettingOn) {
    TempDir dir;
    const std::string onSettings = dir.Write("captions.toml", "[interface]\ncaptions = true\n");
    // The horn is held for 3 s, longer than the 2 s a caption lingers, so the caption must last as
    // long as the cue. After the release it is still there at 1 s and gone at 1 + 1.5 = 2.5 s.
    const std::string drive = "wait-until state=GamePlay timeout 10\n"
                              "down Horn\n"
                              "wait 3\n"
                              "expect text:CaptionText=[Horn]\n"
                              "up Horn\n"
                              "wait 1\n"
                              "expect text:CaptionText=[Horn]\n"
                              "wait 1.5\n"
                              "expect text:CaptionText=\n"
                              "down BrakeButton\n"
                              "wait 0.2\n"
                              "expect \"text:CaptionText=[Brakes squeal]\"\n"
                              "up BrakeButton\n";
    // The caption line is checked while the brake is held, when a caption would be showing if the
    // setting were on.
    const std::string silent = "wait-until state=GamePlay timeout 10\n"
                               "down Horn\nwait 1\nup Horn\n"
                               "down BrakeButton\nwait 0.2\nexpect text:CaptionText=\nup BrakeButton\n";
    struct Case {
        const char* name;
        std::vector<std::string> extraArgs;
        std::string script;
        std::vector<std::string> captions;
    };
    // The crowd caption has no line in the script, because that cue comes by itself at the start.
    // The second case passes no settings at all, so it tests the default and not an explicit
    // false.
    const Case cases[] = {
        {"captions on", {"--settings", onSettings}, drive, {"[Crowd chatter]", "[Horn]", "[Brakes squeal]"}},
        {"captions off by default", {}, silent, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases use the same path, so each trace is read before the next run begins.
        const std::string trace = dir.path() + "/trace.jsonl";
        std::vector<std::string> args = {"--headless", "--prefs",  ":memory:",
                                         "--level",    "2",        "--trace",
                                         trace,        "--script", dir.Write("cues.script", c.script)};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        RunResult run = RunCabRide(args);
        ASSERT_EQ(run.exitStatus, 0) << run.err << run.out;
        std::vector<std::string> captions;
        bool hornSounded = false;
        for (const json& event : TraceEvents(trace)) {
            if (event["ev"] == "caption") {
                captions.push_back(event["text"]);
            }
            // Guards the silent case: an empty caption list would also come from a run in which no
            // cue was played.
            hornSounded = hornSounded || (event["ev"] == "sound" && event["op"] == "StartHorn");
        }
        EXPECT_TRUE(hornSounded);
        EXPECT_EQ(captions, c.captions);
    }
}

} // namespace
} // namespace cr::test
