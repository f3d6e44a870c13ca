/*
 * Checks what callers may expect of a preference store: typed reads with defaults, one value per
 * key whatever its kind, a trace event for a write, and the holding and retrying of refused
 * writes. The first three tests run over both the memory store and the SQLite one, so they state
 * rules common to both. The retry test uses a small subclass instead, whose Persist can be told to
 * refuse. Tests that listen to the trace install a sink that writes into a local vector, and must
 * take it out again before that vector goes.
 */
#include "TempDirectory.h"
#include "platform/core/Trace.h"
#include "platform/prefs/MemoryPreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

namespace cr {
namespace {

// The reading and writing rules every store keeps, run over each kind of store.
class PreferenceStoreTest : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        // The strings come from the list at the end of the tests; one other than "Memory" gets the
        // SQLite store.
        if (std::string(GetParam()) == "Memory") {
            store = std::make_unique<MemoryPreferenceStore>();
            return;
        }
        ASSERT_FALSE(directory.path().empty());
        std::string error;
        store = SqlitePreferenceStore::Open(directory.File("progress.sqlite"), &error);
        ASSERT_TRUE(store) << error;
    }

    // Declared before the store, so it is destroyed after it: the database is closed before its
    // directory goes.
    test::TempDirectory directory;
    std::unique_ptr<PreferenceStore> store;
};

TEST_P(PreferenceStoreTest, MissingKeysAndKeysOfTheOtherKindReadAsTheDefault) {
    ASSERT_TRUE(store->SetInt("UnloackedLevelsCount", 7));
    ASSERT_TRUE(store->SetString("IsRated", "true"));

    EXPECT_EQ(store->GetInt("UnloackedLevelsCount"), 7);
    EXPECT_EQ(store->GetString("IsRated"), "true");
    EXPECT_EQ(store->GetInt("CoinsAvalaibleInGame"), 0);
    EXPECT_EQ(store->GetInt("CoinsAvalaibleInGame", 25), 25);
    EXPECT_EQ(store->GetString("UnlockedTrainString"), "");
    EXPECT_EQ(store->GetString("UnlockedTrainString", "false"), "false");
    // A key holding a string read as a number, and the other way round.
    EXPECT_EQ(store->GetInt("IsRated"), 0);
    // The stored "true" is not converted to a number; the caller's default comes back, as if the
    // key were missing.
    EXPECT_EQ(store->GetInt("IsRated", -4), -4);
    EXPECT_EQ(store->GetString("UnloackedLevelsCount"), "");
    EXPECT_EQ(store->GetString("UnloackedLevelsCount", "none"), "none");

    EXPECT_TRUE(store->HasKey("UnloackedLevelsCount"));
    EXPECT_TRUE(store->HasKey("IsRated"));
    EXPECT_FALSE(store->HasKey("CoinsAvalaibleInGame"));
}

TEST_P(PreferenceStoreTest, WritingTheOtherKindReplacesTheValue) {
    ASSERT_TRUE(store->SetInt("FBLikeCount", 3));
    ASSERT_TRUE(store->SetString("FBLikeCount", "3"));
    // Even a string that looks like a number is not parsed: "3" reads as the default, -1.
    EXPECT_EQ(store->GetInt("FBLikeCount", -1), -1);
    EXPECT_EQ(store->GetString("FBLikeCount"), "3");
    ASSERT_TRUE(store->SetInt("FBLikeCount", 4));
    EXPECT_EQ(store->GetInt("FBLikeCount"), 4);
    EXPECT_EQ(store->GetString("FBLikeCount", "gone"), "gone");
    // Numbers and strings share one set of keys, so three writes to the same key leave one entry.
    EXPECT_EQ(store->All().size(), 1u);
}

TEST_P(PreferenceStoreTest, EachWriteEmitsPrefEventWithKeyAndValue) {
    std::vector<nlohmann::json> events;
    Trace::SetSink([&events](const std::string& line) { events.push_back(nlohmann::json::parse(line)); });
    bool wroteNumber = store->SetInt("CoinsAvalaibleInGame", 1200);
    bool wroteText = store->SetString("IsRated", "true");
    // The sink holds a reference to the events, so it is removed before the checks, where a failed
    // ASSERT would leave the test early. The write results are kept in variables for the same
    // reason.
    Trace::SetSink({});

    EXPECT_TRUE(wroteNumber);
    EXPECT_TRUE(wroteText);
    std::vector<nlohmann::json> prefs;
    for (const nlohmann::json& event : events) {
        // Other kinds of event may reach the sink as well; an event without "ev" reads as an empty
        // string and is skipped.
        if (event.value("ev", "") == "pref") {
            prefs.push_back(event);
        }
    }
    ASSERT_EQ(prefs.size(), 2u);
    EXPECT_EQ(prefs[0]["key"], "CoinsAvalaibleInGame");
    EXPECT_EQ(prefs[0]["value"], 1200);
    EXPECT_EQ(prefs[1]["key"], "IsRated");
    EXPECT_EQ(prefs[1]["value"], "true");
}

// A store whose file refuses writes while `refusing` is set, counting the attempts.
class RefusingStore final : public PreferenceStore {
public:
    bool refusing = true;
    int attempts = 0;

protected:
    // Returning false marks the write as refused. The reason is filled in either way, and the test
    // expects to read it back from the store.
    bool Persist(const ValueMap&, std::string* reason) override {
        ++attempts;
        *reason = "progress.sqlite: database is locked";
        return !refusing;
    }
};

// Once a write is refused, later writes wait with it without touching the file, so a locked file
// costs a frame one wait at most; a retry lands them all together, traced only then.
TEST(PreferenceStoreRetryTest, RefusedWritesWaitTogetherAndLandOnRetry) {
    std::vector<nlohmann::json> events;
    Trace::SetSink([&events](const std::string& line) { events.push_back(nlohmann::json::parse(line)); });
    RefusingStore store;
    EXPECT_FALSE(store.SetInt("CoinsAvalaibleInGame", 1500));
    EXPECT_FALSE(store.SetInt("GameScoreforLeaderboard", 1500));
    EXPECT_FALSE(store.SetInt("CoinsAvalaibleInGame", 1700));
    // Three writes, one attempt: the second and third joined the waiting values without calling
    // Persist.
    EXPECT_EQ(store.attempts, 1);
    EXPECT_EQ(store.GetInt("CoinsAvalaibleInGame"), 1700) << "play goes on with the newest value";
    EXPECT_FALSE(store.RetryUnsaved());
    // Two and not three, because the second value for the coins replaced the first one waiting.
    EXPECT_EQ(store.Unsaved().size(), 2u);
    EXPECT_EQ(store.unsavedReason(), "progress.sqlite: database is locked");

    store.refusing = false;
    EXPECT_TRUE(store.RetryUnsaved());
    EXPECT_TRUE(store.Unsaved().empty());
    EXPECT_TRUE(store.SetInt("IsRated", 1)) << "writes go straight to the file again";
    Trace::SetSink({});

    std::vector<std::string> seen;
    for (const nlohmann::json& event : events) {
        const std::string kind = event.value("ev", "");
        if (kind == "pref") {
            seen.push_back(event["key"].get<std::string>() + "=" + event["value"].dump());
        } else if (kind == "save") {
            seen.push_back("save " + event["unsaved"].dump());
        }
    }
    // The first refusal reports one unsaved value; the later writes and the failed retry add no
    // event. After the retry lands, the waiting values are traced, the coins with 1700 alone, and
    // then the count returns to 0. The last write is traced directly.
    const std::vector<std::string> expected = {"save 1", "CoinsAvalaibleInGame=1700", "GameScoreforLeaderboard=1500",
                                               "save 0", "IsRated=1"};
    EXPECT_EQ(seen, expected);
}

// The parameter doubles as the test's name suffix, where GoogleTest accepts letters, digits and
// underscores but no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(PreferenceStore, PreferenceStoreTest, ::testing::Values("Memory", "Sqlite"),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

} // namespace
} // namespace cr
