#include "support/RunCabRide.h"
#include "support/ScopedEnvironment.h"

#include <gtest/gtest.h>

#include <csignal>
#include <thread>

namespace cr::test {
namespace {

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Numbers that never end a wait and paths that are no files: refused before anything runs.
TEST(AutomationHarnessTest, NonFiniteNumbersAndPathsThatAreNoFilesExitWithStatusTwoNamingThem) {
    TempDir dir;
    struct Case {
        std::vector<std::string> args;
        std::string script; // written to s.script and passed with --script when not empty
        std::vector<std::string> expectedErrors;
    };
    const std::vector<Case> cases = {
        {{"--max-seconds", "nan"}, "", {"--max-seconds: \"nan\" is not a finite number"}},
        {{"--max-seconds", "1e999"}, "", {"--max-seconds: \"1e999\" is not a finite number"}},
        {{"--max-seconds", "-inf"}, "", {"--max-seconds: \"-inf\" is not a finite number"}},
        {{"--screenshot", dir.path() + "/x.png", "--at", "inf"}, "", {"--at: \"inf\" is not a finite number"}},
        // Every line of a script is checked, so one script shows them all.
        {{},
         "wait nan\nwait-until level=2 timeout inf\ntouch 10 NaN\nslide DirectionChangeSlider 1e999\n"
         "expect timescale<inf\n",
         {"s.script:1: wait needs one number of seconds", "s.script:2: wait-until: \"inf\" is not a number of seconds",
          "s.script:3: \"NaN\" is not a number (touch X Y)", "s.script:4: slide needs a slider's name and a number",
          "s.script:5: condition \"timescale<inf\": \"inf\" is not a number"}},
        {{"--script", dir.path()}, "", {"--script: \"" + dir.path() + "\" is a directory, not a script file"}},
        {{"--script", "/dev/zero"}, "", {"--script: \"/dev/zero\" is a device, not a script file"}},
        {{"--settings", dir.path()}, "", {"--settings: \"" + dir.path() + "\" is a directory, not a settings file"}},
        {{"--settings", "/dev/null"}, "", {"--settings: \"/dev/null\" is a device, not a settings file"}},
        {{"--prefs", dir.path()}, "", {"--prefs: \"" + dir.path() + "\" is a directory, not a preference store file"}},
        {{"--prefs", "/dev/null"}, "", {"--prefs: \"/dev/null\" is a device, not a preference store file"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--headless"};
        if (c.args.empty() || c.args.front() != "--prefs") {
            args.insert(args.end(), {"--prefs", ":memory:"});
        }
        args.insert(args.end(), c.args.begin(), c.args.end());
        if (!c.script.empty()) {
            args.push_back("--script");
            args.push_back(dir.Write("s.script", c.script));
        }
        RunResult run = RunCabRide(args);
        const std::string what = "cab-ride " + (c.args.empty() ? c.script : c.args.front() + " " + c.args.back());
        EXPECT_EQ(run.exitStatus, 2) << what << "\n" << run.err;
        for (const std::string& error : c.expectedErrors) {
            EXPECT_TRUE(Contains(run.err, error)) << what << "\nexpected: " << error << "\nstderr: " << run.err;
        }
        EXPECT_TRUE(run.out.empty()) << what << ": nothing ran, so no result line";
    }
}

// A script the run did not finish proved nothing after the line it stood at.
TEST(AutomationHarnessTest, AScriptCutOffByMaxSecondsFailsNamingTheLineItStoodAt) {
    TempDir dir;
    const std::string script = dir.Write("s.script", "wait 0.5\nwait 5\nexpect level=1\n");
    RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--max-seconds", "1", "--script", script});
    const std::string error = script + ":2: the run reached --max-seconds 1 before the script ended";
    EXPECT_EQ(run.exitStatus, 1) << run.err;
    EXPECT_TRUE(Contains(run.err, error)) << run.err;
    EXPECT_TRUE(Contains(run.LastLine(), R"({"result":"timeout",)")) << run.LastLine();
    EXPECT_TRUE(Contains(run.LastLine(), "\"script_error\":\"" + error + "\"")) << run.LastLine();
}

// SIGTERM and SIGINT reach a run long before its script's end: it ends within a second, with its
// result line, and the exit status shells give for that signal. The script holds the game on its
// loading screen, loaded afresh before it moves on, so that every frame is cheap: the menu's first
// frames build its GL objects, which takes seconds of its own in a sanitizer build on a software
// renderer, and no run ends in the middle of a frame.
TEST(AutomationHarnessTest, SigtermOrSigintEndsARunWithinASecondAsInterrupted) {
    OffscreenEnvironment environment; // the window and offscreen runs draw on SDL's offscreen driver
    struct Case {
        std::string mode; // "" for the game in its window
        int signal;
        int exitStatus;
        std::string signalName;
    };
    const Case cases[] = {
        {"--offscreen", SIGTERM, 143, "SIGTERM"},
        {"", SIGINT, 130, "SIGINT"},
    };
    std::string text = "wait 0.5\ndump prefs\n";
    for (int i = 0; i < 400; ++i) {
        text += "load LoadingScene\nwait 1.5\n";
    }
    for (const Case& c : cases) {
        TempDir dir;
        const std::string trace = dir.path() + "/trace.jsonl";
        std::vector<std::string> args = {
            "--prefs", ":memory:", "--size", "64x64", "--script", dir.Write("s.script", text), "--trace", trace};
        if (!c.mode.empty()) {
            args.push_back(c.mode);
        }
        std::chrono::steady_clock::time_point signalled;
        bool playing = false;
        RunResult run = RunCabRideAlongside(
            args,
            [&](int pid) {
                const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(30);
                while (!playing && std::chrono::steady_clock::now() < giveUp) {
                    playing = Contains(ReadFile(trace), R"("ev":"prefs")");
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                signalled = std::chrono::steady_clock::now();
                kill(pid, c.signal);
            },
            std::chrono::seconds(5));
        const double secondsToEnd = std::chrono::duration<double>(std::chrono::steady_clock::now() - signalled).count();
        const std::string what = "cab-ride " + (c.mode.empty() ? "(window)" : c.mode) + " " + c.signalName;
        ASSERT_TRUE(playing) << what << ": the script never got going\n" << run.err;
        EXPECT_EQ(run.exitStatus, c.exitStatus) << what << "\n" << run.err;
        EXPECT_LT(secondsToEnd, 1.0) << what;
        EXPECT_TRUE(Contains(run.LastLine(), R"({"result":"interrupted","scene":"LoadingScene")")) << run.LastLine();
        EXPECT_TRUE(Contains(run.LastLine(), "\"signal\":\"" + c.signalName + "\"")) << run.LastLine();
        EXPECT_TRUE(Contains(ReadFile(trace), R"("ev":"result","result":"interrupted")")) << what;
    }
}

// A full disk (/dev/full): the run plays, then says what it could not write and exits with
// status 2.
TEST(AutomationHarnessTest, ATraceOrScreenshotThatCannotBeWrittenCompletelyFailsTheRun) {
    OffscreenEnvironment environment;
    struct Case {
        std::vector<std::string> args;
        std::string expectedError;
    };
    const Case cases[] = {
        {{"--headless", "--max-seconds", "0.5", "--trace", "/dev/full"},
         "cab-ride: --trace: cannot write \"/dev/full\": No space left on device"},
        {{"--offscreen", "--size", "64x64", "--screenshot", "/dev/full", "--at", "0.1"},
         "cab-ride: cannot write the screenshot \"/dev/full\": No space left on device"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--prefs", ":memory:"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        RunResult run = RunCabRide(args);
        const std::string what = "cab-ride " + c.args.front() + " " + c.args.back();
        EXPECT_EQ(run.exitStatus, 2) << what << "\n" << run.err;
        EXPECT_TRUE(Contains(run.err, c.expectedError)) << what << "\nstderr: " << run.err;
        EXPECT_TRUE(Contains(run.LastLine(), "{\"result\":")) << what << ": the run played\n" << run.out;
    }
}

} // namespace
} // namespace cr::test
