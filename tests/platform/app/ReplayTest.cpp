#include "support/RunCabRide.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>

namespace cr::test {
namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// A trace's events without the closing result event, which holds the wall time.
std::string EventsOf(const std::string& trace) {
    std::string events;
    for (const std::string& line : Lines(trace)) {
        if (!Contains(line, "\"ev\":\"result\"")) {
            events += line + "\n";
        }
    }
    return events;
}

// The result line without the fields a replay may differ in: the wall time, and how the run
// ended (a replay ends with its script).
std::string Outcome(const std::string& resultLine) {
    std::string outcome = resultLine;
    for (const char* field : {"\"result\":", "\"wall_ms\":"}) {
        std::size_t at = outcome.find(field);
        if (at == std::string::npos) {
            continue;
        }
        std::size_t end = outcome.find_first_of(",}", outcome.find(':', at));
        if (end == std::string::npos) {
            continue;
        }
        if (outcome[end] == ',') {
            ++end;
        } else if (at > 0 && outcome[at - 1] == ',') {
            --at; // the last field: its comma goes with it
        }
        outcome.erase(at, end - at);
    }
    return outcome;
}

// FNV-1a, 64 bits: a digest of a golden run's events.
std::string Digest(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

// The options a recording says it must be replayed with: its second line,
// "#   cab-ride OPTIONS --script FILE".
std::vector<std::string> ReplayOptions(const std::string& recording) {
    std::vector<std::string> lines = Lines(recording);
    std::vector<std::string> options;
    if (lines.size() < 2) {
        return options;
    }
    std::istringstream words(lines[1]);
    std::string word;
    words >> word >> word; // "#", "cab-ride"
    while (words >> word && word != "--script") {
        options.push_back(word);
    }
    return options;
}

// Level 3 driven by a player for about fifteen seconds: fingers on the throttle, the brake and
// the camera, and keys for the horn, the throttle and the camera view (whose on-screen fingers
// the game makes itself, in the recording and again in the replay: were they recorded too, the
// replay would press the camera button twice).
constexpr const char* kLevelThreeDrive = R"(wait-until state=GamePlay timeout 20
slide Accelerometer 0.8
wait 3
up Accelerometer
key h down
wait 0.5
key h up
key up down
wait 1
key up up
key c down
wait 0.2
key c up
wait 2
down BrakeButton
wait 1.5
up BrakeButton
drag 500 420 760 460 0.5
wait 2
)";

TEST(ReplayTest, RecordedLevelThreeRunReplaysToTheSameTraceWithItsSeed) {
    TempDir dir;
    const std::string drive = dir.Write("drive.script", kLevelThreeDrive);
    const std::string recording = dir.path() + "/recording.script";
    const std::string recordedTrace = dir.path() + "/recorded.jsonl";
    const std::string replayedTrace = dir.path() + "/replayed.jsonl";

    RunResult recorded = RunCabRide({"--headless", "--prefs", ":memory:", "--level", "3", "--seed", "7", "--script",
                                     drive, "--record", recording, "--trace", recordedTrace});
    ASSERT_EQ(recorded.exitStatus, 0) << recorded.err;
    const std::string script = ReadFile(recording);
    EXPECT_TRUE(Contains(script, "\nseed 7\n")) << script;
    EXPECT_TRUE(Contains(script, "input key-down \"h\"")) << script;
    EXPECT_EQ(ReplayOptions(script), (std::vector<std::string>{"--headless", "--prefs", ":memory:", "--level", "3"}));

    // No --seed: the recording's own applies.
    RunResult replayed = RunCabRide(
        {"--headless", "--prefs", ":memory:", "--level", "3", "--script", recording, "--trace", replayedTrace});
    ASSERT_EQ(replayed.exitStatus, 0) << replayed.err;
    const std::string events = EventsOf(ReadFile(recordedTrace));
    EXPECT_TRUE(Contains(events, "\"ev\":\"speed\"")) << "the drive never moved the train";
    EXPECT_TRUE(Contains(events, "\"var\":\"mCameraMode\"")) << "the camera key changed no view";
    EXPECT_EQ(EventsOf(ReadFile(replayedTrace)), events);
    EXPECT_EQ(Outcome(replayed.LastLine()), Outcome(recorded.LastLine()));
    EXPECT_TRUE(Contains(replayed.LastLine(), "\"result\":\"script-end\"")) << replayed.LastLine();
}

TEST(ReplayTest, BrokenRecordingsAndUnwritableRecordsAreRefused) {
    TempDir dir;
    // Every bad line is reported, each with its place.
    const std::string broken = dir.Write("broken.script", "seed 1\n"
                                                          "seed 2\n"
                                                          "at-frame 0\n"
                                                          "input jump 1 2\n"
                                                          "input touch-down 1 2\n"
                                                          "input mouse-down 5 10 10\n"
                                                          "input key-down nokey\n"
                                                          "input touch-move x 1 2\n"
                                                          "seed -3\n");
    RunResult parsed = RunCabRide({"--headless", "--prefs", ":memory:", "--script", broken});
    EXPECT_EQ(parsed.exitStatus, 2);
    for (const char* expected :
         {"broken.script:2: seed: the script gives another seed (1) already",
          "broken.script:3: at-frame needs one frame number, 1 or more", "broken.script:4: input needs an event",
          "broken.script:5: input touch-down KEY X Y: expected 3 values after the event",
          "broken.script:6: input mouse-down BUTTON X Y: \"5\" is not a mouse button",
          "broken.script:7: input key-down NAME: \"nokey\" is not a key name",
          "broken.script:8: input touch-move KEY X Y: \"x\" is not a whole number",
          "broken.script:9: seed needs one whole number"}) {
        EXPECT_TRUE(Contains(parsed.err, expected)) << expected << "\n" << parsed.err;
    }

    // Frames out of order would replay something else: the run fails at the late one.
    const std::string backwards = dir.Write("backwards.script", "at-frame 10\ninput back\nat-frame 5\n");
    RunResult late = RunCabRide({"--headless", "--prefs", ":memory:", "--script", backwards});
    EXPECT_EQ(late.exitStatus, 1);
    EXPECT_TRUE(Contains(late.err, "backwards.script:3: at-frame 5: frame 10 has begun already")) << late.err;

    // A recording that cannot be made, or not completely, fails the run instead of passing it.
    const std::string nowhere = dir.path() + "/no-such-folder/recording.script";
    const std::pair<std::string, std::string> unwritable[] = {
        {nowhere, "--record: cannot create \"" + nowhere + "\""},
        {"/dev/full", "--record: could not write \"/dev/full\" completely"},
    };
    for (const auto& [path, message] : unwritable) {
        RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--max-seconds", "0.5", "--record", path});
        EXPECT_EQ(run.exitStatus, 2) << path;
        EXPECT_TRUE(Contains(run.err, message)) << run.err;
    }
}

// Golden replays: recordings kept under tests/replays, each with the result line and the digest
// of the trace events it must give (NAME.expected: the result line without its wall time and
// ending, then the digest). A change to physics or rules that moves any of them shows here; when
// the change is meant, run the recording with --trace and take the new values this test prints.
TEST(ReplayTest, GoldenReplaysGiveTheirRecordedOutcome) {
    const std::filesystem::path folder = std::filesystem::path(CAB_RIDE_TEST_DIR) / "replays";
    int replays = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.path().extension() != ".script") {
            continue;
        }
        ++replays;
        const std::string name = entry.path().stem().string();
        std::filesystem::path expectedPath = entry.path();
        expectedPath.replace_extension(".expected");
        const std::vector<std::string> expected = Lines(ReadFile(expectedPath.string()));
        ASSERT_EQ(expected.size(), 2u) << expectedPath << " needs the result line and the digest";

        TempDir dir;
        const std::string trace = dir.path() + "/trace.jsonl";
        std::vector<std::string> args = ReplayOptions(ReadFile(entry.path().string()));
        ASSERT_FALSE(args.empty()) << name << ": the recording does not say how it was run";
        args.insert(args.end(), {"--script", entry.path().string(), "--trace", trace});
        RunResult run = RunCabRide(args);
        ASSERT_EQ(run.exitStatus, 0) << name << "\n" << run.err;
        const std::string outcome = Outcome(run.LastLine());
        const std::string digest = Digest(EventsOf(ReadFile(trace)));
        EXPECT_EQ(outcome, expected[0]) << name;
        EXPECT_EQ(digest, expected[1]) << name << ": now\n" << outcome << "\n" << digest;
    }
    EXPECT_GE(replays, 1) << "no golden replays in " << folder;
}

} // namespace
} // namespace cr::test
