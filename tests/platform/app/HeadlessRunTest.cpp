/*
 * Plays whole headless runs of the cab-ride program and judges them from outside, by exit status,
 * standard output, standard error and the files they leave. Tests put scripts and settings into a
 * TempDir, hand the paths to RunCabRide as arguments and search the text that comes back. The
 * status tells the outcomes apart: 2 for input refused before the run, 1 for a script that failed
 * while playing, 0 for a run that ended as it should. Runs that must not share progress use
 * :memory: as their store; those that build on each other share one file, and their order matters.
 */
#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace cr::test {
namespace {

// Splits at newlines and drops them. A newline at the very end adds no empty entry, because start
// then equals the size and the loop stops, but a blank line in the middle does give an empty
// string. Empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        // Text that stops without a newline still yields its last piece: end becomes the size, and
        // start then passes it, which ends the loop.
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

TEST(HeadlessRunTest, BadArgumentsAndScriptsExitWithStatusTwoSayingWhatAndWhereAndRunNothing) {
    TempDir dir;
    // A plain file standing where the --prefs case needs a folder, so the store's path cannot be
    // created.
    std::string notADirectory = dir.Write("plain-file", "x");
    // The misspelt key is deliberate: this file is well-formed TOML with a setting nobody knows,
    // while the next one breaks the syntax itself and is reported with a line number.
    std::string badSettings = dir.Write("bad.toml", "[window]\nwidht = 3\n");
    std::string brokenToml = dir.Write("broken.toml", "[window\n");
    struct Case {
        std::vector<std::string> args;
        std::string script; // written to s.script and passed with --script when not empty
        std::string expectedError;
    };
    const std::vector<Case> cases = {
        {{"--bogus"}, "", "--bogus"},
        {{"--level", "abc"}, "", "--level"},
        {{"--level", "51"}, "", "--level"},
        {{"--train", "0"}, "", "--train"},
        {{"--seed", "-x"}, "", "--seed"},
        {{"--size", "big"}, "", "--size"},
        {{}, "wait 1\n\n  jump 3\n", "s.script:3: unknown command \"jump\""},
        {{}, "expect state=Flying\n", "s.script:1: condition \"state=Flying\": \"Flying\" is not a member of state"},
        {{}, "wait-until menu=menu timeout 2\n", "s.script:1: condition \"menu=menu\": \"menu\" is not a member of menu"},
        {{}, "expect nonsense\n", "s.script:1: unknown condition \"nonsense\""},
        {{}, "wait soon\n", "s.script:1: wait needs one number of seconds"},
        {{}, "set-pref Coins int lots\n", "s.script:1: set-pref: \"lots\" is not a 32-bit whole number"},
        {{}, "expect \"pref:A=1\n", "s.script:1: a double quote is not closed"},
        {{}, "expect setting:audio.master_volume<loud\n",
         "s.script:1: condition \"setting:audio.master_volume<loud\": \"loud\" is not a number"},
        {{}, "load NoSuchScene\n", "s.script:1: load: unknown scene \"NoSuchScene\""},
        {{}, "tap-object\n", "s.script:1: tap-object needs one object name"},
        {{"--script", dir.path() + "/missing.script"}, "", "missing.script:0: cannot read the script"},
        {{"--prefs", notADirectory + "/sub/progress.sqlite"}, "", notADirectory + "/sub/progress.sqlite"},
        {{"--settings", badSettings}, "", "bad.toml: window.widht: unknown setting"},
        {{"--settings", brokenToml}, "", "broken.toml:1:"},
        {{"--scene", "Nowhere"}, "", "--scene: unknown scene \"Nowhere\""},
        {{"--level", "4", "--levels", std::string(CAB_RIDE_TEST_DIR) + "/content/level/check-levels"},
         "",
         "no gameplay scene of this build holds level 4"},
        {{}, "autopilot maybe\n", "s.script:1: usage: autopilot on|off"},
    };
    for (const Case& c : cases) {
        std::string prefs = dir.path() + "/never-written.sqlite";
        std::vector<std::string> args = {"--headless"};
        // A case that brings its own --prefs keeps it and is not given a second one.
        if (std::find(c.args.begin(), c.args.end(), "--prefs") == c.args.end()) {
            args.push_back("--prefs");
            args.push_back(prefs);
        }
        for (const std::string& arg : c.args) {
            args.push_back(arg);
        }
        if (!c.script.empty()) {
            args.push_back("--script");
            args.push_back(dir.Write("s.script", c.script));
        }
        RunResult run = RunCabRide(args);
        // Cases that consist of a script have no arguments, and front() on an empty vector is
        // undefined, so they are labelled with the script's text.
        std::string what = "cab-ride " + (c.args.empty() ? c.script : c.args.front());
        EXPECT_EQ(run.exitStatus, 2) << what << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.expectedError)) << what << "\nstderr: " << run.err;
        EXPECT_TRUE(run.out.empty()) << what << ": nothing ran, so no result line";
        EXPECT_FALSE(std::filesystem::exists(prefs)) << what << ": the store was not touched";
    }
}

TEST(HeadlessRunTest, AScriptSetsAndChecksPreferencesAndStateAndTheTraceShowsIt) {
    TempDir dir;
    // A value with a space needs double quotes around the whole word, condition included, or it
    // would be split into two arguments.
    std::string script = dir.Write("s.script", R"(# saved progress and state, end to end
expect state=InitialDelay
expect level=1
expect timescale=1
set-pref CoinsAvalaibleInGame int 1500
set-pref UnlockedTrainString string "10000 1"
expect pref:CoinsAvalaibleInGame=1500
expect "pref:UnlockedTrainString=10000 1"
wait 0.5
dump prefs
dump state
)");
    // The trace goes to standard output here, so run.out holds both the events and the closing
    // result line.
    RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--train", "4", "--script", script, "--trace", "-"});
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    std::vector<std::string> lines = Lines(run.out);
    // This must stop the test on failure: lines.size() - 2 is used as an index further down and
    // would wrap round on a shorter list.
    ASSERT_GE(lines.size(), 6u);
    // --train counts from 1 and this variable from 0, so train 4 shows up as 3.
    EXPECT_TRUE(Contains(run.out, R"("ev":"state","var":"i_CurrentTrainSelected","value":3})"));
    EXPECT_TRUE(Contains(run.out, R"("ev":"pref","key":"CoinsAvalaibleInGame","value":1500})"));
    EXPECT_TRUE(Contains(run.out, R"("ev":"prefs","values":{"CoinsAvalaibleInGame":1500,"UnlockedTrainString":"10000 1"}})"));
    EXPECT_TRUE(Contains(run.out, R"("mGameState":"InitialDelay")"));
    EXPECT_TRUE(Contains(run.out, R"("sSceneToBeLoaded":"MenuScene")"));
    // The script starts in frame 1; half a second is 30 frames more.
    EXPECT_TRUE(Contains(run.out, R"({"t":0.516667,"f":31,"ev":"prefs")"));
    std::string result = run.LastLine();
    // With position 0, rfind can match at the start or not at all, so this checks that the result
    // line begins with these fields in this order.
    EXPECT_EQ(result.rfind(R"({"result":"script-end","scene":"LoadingScene","level":1,"train":4,)", 0), 0u) << result;
    EXPECT_TRUE(Contains(result, R"("frames":31,)")) << result;
    // The trace's own result event stands directly before the closing result line.
    EXPECT_TRUE(Contains(lines[lines.size() - 2], R"("ev":"result","result":"script-end")"));
}

TEST(HeadlessRunTest, AFailedExpectationOrTimedOutWaitExitsWithStatusOneAndSaysWhichLine) {
    struct Case {
        std::string script;
        std::string expectedError;
    };
    const std::vector<Case> cases = {
        {"set-pref A int 5\nexpect pref:A=6\nexpect pref:A=5\n", "s.script:2: expect pref:A=6 failed (pref:A is \"5\")"},
        {"wait-until pref:Never=1 timeout 1.5\n", "s.script:1: wait-until pref:Never=1 timed out after 1.5 s"},
        {"expect setting:audio.master_volume>0.5\nexpect setting:audio.master_volume<0.5\n",
         "s.script:2: expect setting:audio.master_volume<0.5 failed (setting:audio.master_volume is \"1.0\")"},
        {"expect state=GamePlay\n", "s.script:1: expect state=GamePlay failed (state is InitialDelay)"},
        {"wait 0.1\nclick Horn\n", "s.script:2: no control named \"Horn\""},
    };
    for (const Case& c : cases) {
        TempDir dir;
        RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--script", dir.Write("s.script", c.script)});
        EXPECT_EQ(run.exitStatus, 1) << c.script;
        EXPECT_TRUE(Contains(run.err, c.expectedError)) << run.err;
        EXPECT_TRUE(Contains(run.LastLine(), R"("script_error":)")) << run.LastLine();
    }
}

TEST(HeadlessRunTest, SavedProgressOutlivesTheRunAndARunWithoutScriptEndsAtMaxSeconds) {
    TempDir dir;
    // Neither folder exists in the fresh TempDir, so the first run has to create both before it
    // can save.
    std::string prefs = dir.path() + "/deep/folder/progress.sqlite";
    RunResult first = RunCabRide({"--headless", "--prefs", prefs, "--script", "-"}, "set-pref TotalLevelsToUnlock int 7\n");
    ASSERT_EQ(first.exitStatus, 0) << first.err;
    // Status 0 also shows that the script reached its end, as one cut off by --max-seconds gives
    // status 1.
    RunResult second = RunCabRide({"--headless", "--prefs", prefs, "--max-seconds", "2", "--script", "-"},
                                  "expect pref:TotalLevelsToUnlock=7\n");
    EXPECT_EQ(second.exitStatus, 0) << second.err;

    // Without a script, reaching the limit is a normal end: the result says timeout but the status
    // is 0. Two seconds of 1/60 s frames make the 120 frames.
    RunResult idle = RunCabRide({"--headless", "--prefs", prefs, "--max-seconds", "2"});
    EXPECT_EQ(idle.exitStatus, 0) << idle.err;
    EXPECT_TRUE(Contains(idle.LastLine(), R"("result":"timeout")")) << idle.LastLine();
    EXPECT_TRUE(Contains(idle.LastLine(), R"("game_seconds":2,"frames":120,)")) << idle.LastLine();
}

// The record of each finished level ("1Level Numberfalse") is not a problem: a player's terminal
// stays quiet, and the line goes to standard error only with --verbose, and to the trace with
// --trace-log, as an info line.
TEST(HeadlessRunTest, AFinishedLevelKeepsItsRecordLineOutOfStandardErrorUnlessVerbose) {
    TempDir dir;
    const std::string trace = dir.path() + "/trace.jsonl";
    struct Case {
        std::vector<std::string> extraArgs;
        bool printed; // the line is on standard error
    };
    // The trace file is written by the second case alone and is read after the loop.
    const Case cases[] = {{{}, false}, {{"--verbose", "--trace-log", "--trace", trace}, true}};
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless", "--autopilot", "--level", "1", "--prefs", ":memory:"};
        args.insert(args.end(), c.extraArgs.begin(), c.extraArgs.end());
        RunResult run = RunCabRide(args);
        ASSERT_EQ(run.exitStatus, 0) << run.err;
        EXPECT_TRUE(Contains(run.LastLine(), R"("result":"complete")")) << run.LastLine();
        // Compares found with wanted, so the same line checks that the record is there in one case
        // and absent in the other.
        EXPECT_EQ(Contains(run.err, "[gameplay] info: 1Level Numberfalse"), c.printed) << run.err;
        EXPECT_FALSE(Contains(run.err, "error:")) << run.err;
        if (!c.printed) {
            EXPECT_EQ(run.err, "");
        }
    }
    EXPECT_TRUE(Contains(ReadFile(trace), R"("ev":"log","text":"[gameplay] info: 1Level Numberfalse")"));
}

// The traces carry times and frame numbers, so they can match only if game time advances in fixed
// steps and does not follow the wall clock. The seed is fixed for the same reason.
TEST(HeadlessRunTest, TheSameScriptGivesTheSameTraceFrameForFrame) {
    TempDir dir;
    std::string script = dir.Write("s.script", "wait 0.25\nset-pref A int 1\nwait-until timescale=1\nwait 1\ndump state\n");
    // Plays the script into a trace of the given name and returns the text in front of wall_ms,
    // leaving out whatever follows it. If that key were absent, find would give npos and the whole
    // trace would be compared.
    auto traceWithoutWallTime = [&](const std::string& name) {
        std::string trace = dir.path() + "/" + name;
        RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--seed", "7", "--script", script, "--trace", trace});
        EXPECT_EQ(run.exitStatus, 0) << run.err;
        std::string text = ReadFile(trace);
        // The result event's wall_ms is the only figure that may differ between runs.
        return text.substr(0, text.find("\"wall_ms\""));
    };
    std::string first = traceWithoutWallTime("one.jsonl");
    // Two empty traces would compare equal, so the first must hold something.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, traceWithoutWallTime("two.jsonl"));
}

} // namespace
} // namespace cr::test
