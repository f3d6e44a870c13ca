// Level after level in one process, by the built-in driver, under the sanitizers of the test
// build: no memory error and no leak (the run's exit status), and memory that stays flat once
// every kind of scene has been built once.
#include "content/GameContent.h"
#include "platform/app/Application.h"
#include "platform/core/ProcessMemory.h"
#include "support/RunCabRide.h"
#include "support/TraceEvents.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// In address-sanitizer builds resident memory also holds the sanitizer's own bookkeeping, which
// grows as new code runs: over the fifty levels driven to their end it rose about 10 MB while the
// heap in use stayed within 0.2 MB of the warm-up's, and resident memory of a build without the
// sanitizer within 0.3 MB. There the heap in use tells what the game holds.
#if defined(__SANITIZE_ADDRESS__)
#define CAB_RIDE_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CAB_RIDE_TEST_ADDRESS_SANITIZER 1
#endif
#endif

namespace cr::test {
namespace {

#if defined(CAB_RIDE_TEST_ADDRESS_SANITIZER)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif

// Resident memory may move this much once the warm-up is over.
constexpr std::int64_t kFlatKilobytes = 5 * 1024;
// The largest level of each scene: the snow, the desert, the island at night, the city and the
// countryside. Built once, they leave every container and pool at its largest.
const std::vector<int> kLargestOfEachScene = {19, 20, 30, 40, 50};

struct MemoryDump {
    int level = 0;
    std::int64_t residentKilobytes = 0;
    std::int64_t heapBytes = 0;
};

// The `memory` events of a run's trace, each with the level played when it was written.
std::vector<MemoryDump> MemoryDumps(const std::string& tracePath) {
    std::vector<MemoryDump> dumps;
    int level = 0;
    for (const nlohmann::json& event : TraceEvents(tracePath)) {
        if (event["ev"] == "state" && event["var"] == "iCurrentLevel") {
            level = event["value"].get<int>();
        } else if (event["ev"] == "memory") {
            EXPECT_TRUE(event["rss_kb"].is_number() && event["heap_bytes"].is_number()) << event.dump();
            dumps.push_back(
                {level, event.value("rss_kb", std::int64_t{0}), event.value("heap_bytes", std::int64_t{0})});
        }
    }
    return dumps;
}

// A headless run of `script` with a throwaway store; the sanitizer's quarantine of freed blocks
// (256 MB by default, which resident memory would grow by) is kept small, so that resident
// memory follows what the game holds. Other sanitizer options of the caller stay.
RunResult RunSoak(const TempDir& dir, const std::string& script, const std::string& tracePath,
                  const std::string& maxSeconds = "1800") {
    const char* options = std::getenv("ASAN_OPTIONS");
    const std::string old = options ? options : "";
    const std::string small = (old.empty() ? "" : old + ":") + "quarantine_size_mb=4";
    setenv("ASAN_OPTIONS", small.c_str(), 1);
    RunResult run = RunCabRide({"--headless", "--prefs", ":memory:", "--script", dir.Write("soak.script", script),
                                "--trace", tracePath, "--max-seconds", maxSeconds});
    if (options) {
        setenv("ASAN_OPTIONS", old.c_str(), 1);
    } else {
        unsetenv("ASAN_OPTIONS");
    }
    return run;
}

std::string VisitLevels(const std::vector<int>& levels, const std::string& seconds) {
    std::string script;
    for (int level : levels) {
        script += "play-level " + std::to_string(level) + "\nwait " + seconds + "\ndump memory\n";
    }
    return script;
}

// The heap in use after the warm-up never rises more than the bound above the warm-up's largest.
void ExpectHeapFlatAfter(const std::vector<MemoryDump>& dumps, std::size_t warmUp) {
    ASSERT_GT(dumps.size(), warmUp);
    std::int64_t largest = 0;
    for (std::size_t i = 0; i < warmUp; ++i) {
        largest = std::max(largest, dumps[i].heapBytes);
    }
    for (std::size_t i = warmUp; i < dumps.size(); ++i) {
        EXPECT_LE(dumps[i].heapBytes - largest, kFlatKilobytes * 1024)
            << "the heap after level " << dumps[i].level << " (dump " << i + 1 << ") is " << dumps[i].heapBytes
            << " bytes, at most " << largest << " in the warm-up";
    }
}

// Resident memory after the warm-up's last dump, and the largest rise above it later.
void ExpectFlatAfter(const std::vector<MemoryDump>& dumps, std::size_t warmUp) {
    ASSERT_GT(dumps.size(), warmUp);
    const std::int64_t base = dumps[warmUp - 1].residentKilobytes;
    for (std::size_t i = warmUp; i < dumps.size(); ++i) {
        EXPECT_LE(dumps[i].residentKilobytes - base, kFlatKilobytes)
            << "resident memory after level " << dumps[i].level << " (dump " << i + 1 << ") is "
            << dumps[i].residentKilobytes << " kB, after the warm-up " << base << " kB";
    }
}

// Reloads catch what a scene leaves behind when it goes (registries, caches, records of the
// systems that outlive it): the largest level of each scene, again and again, driven for a short
// stretch each time. The first round warms up; from the second on, the heap after each level
// must be what it was the round before, to the kilobyte, and resident memory flat.
TEST(LevelSoakTest, ReloadingTheLargestLevelOfEverySceneLeaksNothingAndStaysFlat) {
    constexpr int kRounds = 4;
    TempDir dir;
    std::string script = "autopilot on\n";
    for (int round = 0; round < kRounds; ++round) {
        script += VisitLevels(kLargestOfEachScene, "1.5");
    }
    const std::string trace = dir.path() + "/trace.jsonl";
    const RunResult run = RunSoak(dir, script, trace);
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find(R"("result":"script-end")"), std::string::npos) << run.LastLine();

    const std::vector<MemoryDump> dumps = MemoryDumps(trace);
    const std::size_t perRound = kLargestOfEachScene.size();
    ASSERT_EQ(dumps.size(), perRound * kRounds);
    for (std::size_t i = 2 * perRound; i < dumps.size(); ++i) {
        const MemoryDump& before = dumps[i - perRound];
        EXPECT_EQ(dumps[i].level, before.level);
        EXPECT_LE(dumps[i].heapBytes - before.heapBytes, 1024)
            << "level " << dumps[i].level << " holds " << dumps[i].heapBytes - before.heapBytes
            << " bytes more heap in round " << i / perRound + 1 << " than in the round before";
    }
    ExpectFlatAfter(dumps, perRound);
}

// The level check's way: each level a run of its own in this process, its engine, scenes and
// registries made afresh and torn down. What a run leaves behind piles up run after run.
TEST(LevelSoakTest, RunsOneAfterAnotherInOneProcessLeaveNothingBehind) {
    GameHooks hooks = MakeGameHooks();
    hooks.dataDirectory = CAB_RIDE_DATA_DIR;
    std::vector<std::int64_t> heapAfterRun;
    for (int run = 0; run < 4; ++run) {
        const InProcessRun played = RunInProcess(
            {"--headless", "--autopilot", "--level", "3", "--max-seconds", "2", "--prefs", ":memory:"}, hooks, [] {});
        ASSERT_EQ(played.exitStatus, 0);
        const std::optional<std::int64_t> heap = ProcessMemory::HeapBytesInUse();
        ASSERT_TRUE(heap.has_value());
        heapAfterRun.push_back(*heap);
    }
    // The first run may fill what lasts for the process (the levels read, the first use of a
    // library); every later one must end where the one before it did. The sanitizer counts the
    // bytes asked for, exactly, and stays flat to the byte; the C library's count of its chunks
    // drifts by a kilobyte or two from run to run over the same runs.
    const std::int64_t tolerance = kAddressSanitizer ? 1024 : 16 * 1024;
    for (std::size_t run = 2; run < heapAfterRun.size(); ++run) {
        EXPECT_LE(heapAfterRun[run] - heapAfterRun[run - 1], tolerance)
            << "run " << run + 1 << " left " << heapAfterRun[run] - heapAfterRun[run - 1] << " bytes more heap";
    }
}

TEST(LevelSoakTest, PlayLevelRefusesALevelNoSceneHolds) {
    TempDir dir;
    for (const std::string level : {"51", "x"}) {
        const RunResult run = RunCabRide(
            {"--headless", "--prefs", ":memory:", "--script", dir.Write("bad.script", "play-level " + level + "\n")});
        EXPECT_EQ(run.exitStatus, 2) << level;
        EXPECT_NE(run.err.find("bad.script:1: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("play-level"), std::string::npos) << run.err;
    }
}

// The full soak, by hand (ten to twenty minutes in the sanitizer build):
//   build/test/tests/cab-ride-tests --gtest_also_run_disabled_tests --gtest_filter='LevelSoakTest.DISABLED_*'
// Every level is driven to its end, one after another in one process, after a warm-up visit to
// the largest level of each scene: no sanitizer error or leak, and memory flat across all fifty
// within the bound (resident memory in a build without the address sanitizer, the heap in use
// with it).
TEST(LevelSoakTest, DISABLED_AllFiftyLevelsDrivenToTheEndInOneProcess) {
    TempDir dir;
    std::string script = "autopilot on\n" + VisitLevels(kLargestOfEachScene, "1.5");
    for (int level = 1; level <= 50; ++level) {
        // Half a second for the level's own state to replace the one the last level ended in.
        script += "play-level " + std::to_string(level) + "\nwait 0.5\nwait-until state=LevelComplete timeout 900\n" +
                  "wait 1\ndump memory\n";
    }
    const std::string trace = dir.path() + "/trace.jsonl";
    // The fifty levels take about three hours of game time.
    const RunResult run = RunSoak(dir, script, trace, "36000");
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    EXPECT_NE(run.LastLine().find(R"("result":"script-end")"), std::string::npos) << run.LastLine();
    const std::vector<MemoryDump> dumps = MemoryDumps(trace);
    ASSERT_EQ(dumps.size(), kLargestOfEachScene.size() + 50);
    if (kAddressSanitizer) {
        ExpectHeapFlatAfter(dumps, kLargestOfEachScene.size());
    } else {
        ExpectFlatAfter(dumps, kLargestOfEachScene.size());
    }
    for (const MemoryDump& dump : dumps) {
        std::printf("level %2d: %lld kB resident, %lld bytes of heap\n", dump.level,
                    static_cast<long long>(dump.residentKilobytes), static_cast<long long>(dump.heapBytes));
    }
}

} // namespace
} // namespace cr::test
