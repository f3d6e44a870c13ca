#include "platform/prefs/SqlitePreferenceStore.h"
#include "support/RunCabRide.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <limits>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace cr::test {
namespace {

constexpr std::int32_t kMaxCoins = std::numeric_limits<std::int32_t>::max();
constexpr const char* kCoins = "CoinsAvalaibleInGame";
constexpr const char* kScore = "GameScoreforLeaderboard";

std::vector<nlohmann::json> TraceEvents(const std::string& path, const std::string& kind) {
    std::vector<nlohmann::json> events;
    std::istringstream lines(ReadFile(path));
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line, nullptr, false);
        if (!event.is_discarded() && event.value("ev", "") == kind) {
            events.push_back(std::move(event));
        }
    }
    return events;
}

// Another program's connection to the store that holds its write lock until released, as a
// backup tool or a database browser in the middle of a transaction would.
class WriteLockHolder {
public:
    explicit WriteLockHolder(const std::string& path) {
        EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db_);
    }
    ~WriteLockHolder() {
        Release();
        sqlite3_close_v2(db_);
    }
    WriteLockHolder(const WriteLockHolder&) = delete;
    WriteLockHolder& operator=(const WriteLockHolder&) = delete;

    void Release() {
        if (!released_.exchange(true)) {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        }
    }

private:
    sqlite3* db_ = nullptr;
    std::atomic<bool> released_{false};
};

// Plays the short level to its end with the built-in driver on the store at `prefs`.
class SavedProgressRunTest : public ::testing::Test {
protected:
    void SeedCoins(std::int32_t coins) {
        std::string error;
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(prefs, &error);
        ASSERT_TRUE(store) << error;
        ASSERT_TRUE(store->SetInt(kCoins, coins));
    }

    // Without a script the run ends 1.5 s after the level's end.
    RunResult PlayLevel(const std::string& script = "") {
        std::vector<std::string> args = {"--headless", "--autopilot", "--level", "1",       "--levels",
                                         levels,       "--prefs",     prefs,     "--trace", trace};
        if (!script.empty()) {
            args.push_back("--script");
            args.push_back(dir.Write("run.script", script));
        }
        return RunCabRide(args);
    }

    std::int32_t Stored(const char* key) {
        std::string error;
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(prefs, &error);
        EXPECT_TRUE(store) << error;
        return store ? store->GetInt(key, -1) : -1;
    }

    TempDir dir;
    const std::string levels = std::string(CAB_RIDE_TEST_DIR) + "/platform/app/short-level";
    const std::string prefs = dir.path() + "/progress.sqlite";
    const std::string trace = dir.path() + "/trace.jsonl";
};

// The level pays 500 coins onto a balance just below the limit of the stored range: the balance
// and the leaderboard score stop at the limit instead of wrapping (the sanitizers stop the run
// on a signed overflow).
TEST_F(SavedProgressRunTest, CoinsPaidAtTheLimitStayAtTheLimit) {
    SeedCoins(kMaxCoins - 100);
    RunResult run = PlayLevel();
    ASSERT_EQ(run.exitStatus, 0) << run.err;
    nlohmann::json result = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(result["result"], "complete");
    EXPECT_EQ(result["coins"], 500);
    EXPECT_FALSE(result.contains("save_error"));
    EXPECT_EQ(Stored(kCoins), kMaxCoins);
    EXPECT_EQ(Stored(kScore), kMaxCoins);
}

// Another program holds the store's write lock for the whole run: the completion's writes wait
// (the player is told), are tried again during the run and at exit, and are then reported as
// lost in the result line, on standard error and in the exit status, never as a success.
TEST_F(SavedProgressRunTest, WritesRefusedToTheEndAreReportedNotDropped) {
    SeedCoins(1000);
    RunResult run;
    {
        WriteLockHolder lock(prefs);
        run = PlayLevel();
    }
    EXPECT_EQ(run.exitStatus, 4) << run.err;
    nlohmann::json result = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(result["result"], "complete");
    const std::string saveError = result.value("save_error", "");
    EXPECT_NE(saveError.find(kCoins), std::string::npos) << saveError;
    EXPECT_NE(saveError.find(prefs), std::string::npos) << saveError;
    EXPECT_NE(saveError.find("locked"), std::string::npos) << saveError;
    EXPECT_NE(run.err.find(saveError), std::string::npos) << run.err;

    std::vector<nlohmann::json> toasts = TraceEvents(trace, "toast");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.front()["text"], "Progress not saved yet: the save file is busy or the disk is full");
    for (const nlohmann::json& pref : TraceEvents(trace, "pref")) {
        EXPECT_NE(pref["key"], kCoins) << "a write traced as saved: " << pref.dump();
    }
    EXPECT_EQ(Stored(kCoins), 1000);
}

// The lock is let go while the game still runs: the waiting writes land, all of them, and the
// player is told that the progress is saved after all. The script keeps the game running after
// the level's end until nothing waits.
TEST_F(SavedProgressRunTest, WritesLandOnceTheLockIsReleased) {
    SeedCoins(1000);
    WriteLockHolder lock(prefs);
    std::atomic<bool> done{false};
    std::thread releaser([&] {
        while (!done && ReadFile(trace).find("\"ev\":\"save\"") == std::string::npos) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        lock.Release();
    });
    RunResult run = PlayLevel("wait-until state=LevelComplete timeout 90\n"
                              "expect unsaved>0\n"
                              "wait-until unsaved=0 timeout 60\n"
                              "expect pref:CoinsAvalaibleInGame=1500\n");
    done = true;
    releaser.join();

    ASSERT_EQ(run.exitStatus, 0) << run.err;
    nlohmann::json result = nlohmann::json::parse(run.LastLine());
    EXPECT_EQ(result["result"], "script-end");
    EXPECT_FALSE(result.contains("save_error"));
    std::vector<nlohmann::json> saves = TraceEvents(trace, "save");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_GT(saves[0]["unsaved"].get<int>(), 0);
    EXPECT_EQ(saves[1]["unsaved"], 0);
    std::vector<nlohmann::json> toasts = TraceEvents(trace, "toast");
    ASSERT_FALSE(toasts.empty());
    EXPECT_EQ(toasts.back()["text"], "Progress saved");
    EXPECT_EQ(Stored(kCoins), 1500);
    EXPECT_EQ(Stored(kScore), 1500);
    EXPECT_EQ(Stored("StarsGainedInEachLevel1"), 3);
}

// A second copy of the game on a store in use stops before it reads or writes anything; once
// the first copy has closed the store, it starts.
TEST_F(SavedProgressRunTest, SecondCopyOnTheSameStoreIsRefused) {
    const std::vector<std::string> shortRun = {"--headless", "--max-seconds", "0.1", "--prefs"};
    auto runOn = [&](const std::string& store) {
        std::vector<std::string> args = shortRun;
        args.push_back(store);
        return RunCabRide(args);
    };
    {
        std::string error;
        std::unique_ptr<SqlitePreferenceStore> first = SqlitePreferenceStore::Open(prefs, &error);
        ASSERT_TRUE(first) << error;
        ASSERT_TRUE(first->SetInt(kCoins, 700));

        RunResult second = runOn(prefs);
        EXPECT_EQ(second.exitStatus, 2);
        EXPECT_NE(second.err.find("the preference store " + prefs + " is in use by another copy of the game"),
                  std::string::npos)
            << second.err;
        EXPECT_TRUE(second.out.empty()) << second.out;
        EXPECT_EQ(first->GetInt(kCoins), 700);
    }
    RunResult later = runOn(prefs);
    EXPECT_EQ(later.exitStatus, 0) << later.err;
    EXPECT_EQ(Stored(kCoins), 700);
}

} // namespace
} // namespace cr::test
