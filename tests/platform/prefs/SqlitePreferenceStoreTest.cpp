/*
 * Runs the SQLite store against real files: round trips, a process killed after a write, files
 * that are not a store, paths that cannot be opened and a write the system refuses. The usual path
 * is to write through one store, close it or let its process end, then open the same file again
 * and compare. Two tests fork, so that the kill or the size limit strikes a child, and the parent
 * looks at what reached the disk. Log lines are checked by catching them through the trace sink,
 * which is shared by the whole process.
 */
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/core/Log.h"
#include "platform/core/Trace.h"

#include "TempDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace cr {
namespace {

using Values = std::map<std::string, PreferenceStore::Value, std::less<>>;

// A file that is missing or cannot be opened gives an empty string, so callers that need content
// must check for it.
std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces the whole file. A missing directory is not created and the failure is not reported, so
// the directory must exist beforehand.
void WriteBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

bool Exists(const std::string& path) {
    return std::filesystem::exists(path);
}

// Log lines tagged "prefs" written while the capture is alive.
class PrefsLogCapture {
public:
    // Log lines reach the sink as "log" events once the trace log is on. The sink keeps a pointer
    // to this object, which is why it cannot be copied, and the destructor removes the sink before
    // the object goes.
    PrefsLogCapture() {
        Log::SetTraceLog(true);
        Trace::SetSink([this](const std::string& line) {
            nlohmann::json event = nlohmann::json::parse(line);
            // Searching backwards from position 0 can match at the very start only, so this tests
            // for a prefix.
            if (event.value("ev", "") == "log" && event.value("text", "").rfind("[prefs]", 0) == 0) {
                lines.push_back(event["text"]);
            } else if (event.value("ev", "") == "pref") {
                ++prefEvents;
            }
        });
    }
    ~PrefsLogCapture() {
        // This clears the sink instead of putting an earlier one back, so two captures must not
        // overlap.
        Trace::SetSink({});
        Log::SetTraceLog(false);
    }
    PrefsLogCapture(const PrefsLogCapture&) = delete;
    PrefsLogCapture& operator=(const PrefsLogCapture&) = delete;

    // Lines holding `text`.
    std::vector<std::string> With(const std::string& text) const {
        std::vector<std::string> found;
        for (const std::string& line : lines) {
            if (line.find(text) != std::string::npos) {
                found.push_back(line);
            }
        }
        return found;
    }

    std::vector<std::string> lines;
    int prefEvents = 0;
};

class SqlitePreferenceStoreTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(directory.path().empty()); }

    std::unique_ptr<SqlitePreferenceStore> Open() {
        std::string error;
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path, &error);
        // This does not stop the test: a null store can come back, so callers assert on it before
        // use.
        EXPECT_TRUE(store) << error;
        return store;
    }

    // Writes `values` through a store and closes it, so that the file alone holds them.
    void WriteAndClose(const Values& values) {
        std::unique_ptr<SqlitePreferenceStore> store = Open();
        ASSERT_TRUE(store);
        for (const auto& [key, value] : values) {
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                ASSERT_TRUE(store->SetInt(key, *number));
            } else {
                ASSERT_TRUE(store->SetString(key, std::get<std::string>(value)));
            }
        }
        // Closing the last connection lets SQLite copy the journal into the main file and delete
        // it. The tests that edit the file's bytes depend on this, since values left in the
        // journal would escape the edit.
        store.reset();
        ASSERT_FALSE(Exists(path + "-wal")) << "closing should fold the journal into the file";
    }

    test::TempDirectory directory;
    // Built from the directory, so it must be declared after it. The "saves" folder does not exist
    // at first, and opening a store has to create it.
    std::string path = directory.File("saves/progress.sqlite");
};

TEST_F(SqlitePreferenceStoreTest, ValuesSurviveClosingAndReopening) {
    // The values lie at the edges: both ends of the 32-bit range, an empty string, quotes and SQL
    // text, and non-ASCII characters. The explicit lengths 10 and 3 keep the bytes after the nul,
    // where a plain C string would end.
    const Values written = {
        {"UnloackedLevelsCount", 12},
        {"CoinsAvalaibleInGame", std::numeric_limits<std::int32_t>::max()},
        {"Lowest", std::numeric_limits<std::int32_t>::min()},
        {"UnlockedTrainString", std::string("10000000000000000000")},
        {"Empty", std::string()},
        {"it's \"quoted\"", std::string("'); DROP TABLE preferences; --")},
        {std::string("nul\0inside", 10), std::string("a\0b", 3)},
        {"Ünïcode", std::string("Ölzug 🚆")},
    };
    WriteAndClose(written);
    {
        std::unique_ptr<SqlitePreferenceStore> store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->All(), written);
        // A key rewritten with the other kind keeps only its last value on disk too.
        ASSERT_TRUE(store->SetString("UnloackedLevelsCount", "twelve"));
        ASSERT_TRUE(store->SetInt("Empty", 0));
    }
    Values expected = written;
    expected["UnloackedLevelsCount"] = std::string("twelve");
    expected["Empty"] = 0;
    std::unique_ptr<SqlitePreferenceStore> reopened = Open();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->All(), expected);
}

TEST_F(SqlitePreferenceStoreTest, WriteThatReturnedSurvivesTheProcessBeingKilled) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path, nullptr);
        // The letter is sent after SetInt has returned, so a 'y' tells the parent that from now on
        // the value must survive.
        char answer = store && store->SetInt("CoinsAvalaibleInGame", 4200) ? 'y' : 'n';
        if (write(pipeEnds[1], &answer, 1) != 1) {
            _exit(1);
        }
        // Wait to be killed, with the store still open.
        for (;;) {
            // The child stays here and never returns into the test, so its copies of the store and
            // the fixture are not destroyed.
            pause();
        }
    }
    // With the parent's own write end closed, a child that dies early makes the read below return
    // 0 instead of blocking for good.
    close(pipeEnds[1]);
    char answer = 0;
    ssize_t got = read(pipeEnds[0], &answer, 1);
    close(pipeEnds[0]);
    // The child is killed and waited for before the first assertion on its answer, so a failure
    // does not leave it paused.
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_EQ(got, 1) << "the child ended before it wrote";
    ASSERT_EQ(answer, 'y') << "the child's write failed";
    // Ending by the signal proves that the store was not closed in an orderly way first.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    std::unique_ptr<SqlitePreferenceStore> store = Open();
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("CoinsAvalaibleInGame"), 4200);
}

// Files that are not a store of ours, each made in place of the store. All of them go through
// the same directory one after the other, so a second damaged file in the same second must not
// overwrite the first one moved aside.
TEST_F(SqlitePreferenceStoreTest, UnreadableFileIsMovedAsideAndAFreshStoreStarts) {
    // Both strings must have the same length, so that offsets inside the database stay right:
    // "preferences" and "timetablesx" have 11 characters, "value" and "delay" 5. The search goes
    // on from the replaced spot, so the new text must not contain the old, or the loop would not
    // end.
    auto patch = [this](const std::string& from, const std::string& to) {
        std::string bytes = ReadBytes(path);
        for (std::size_t at = bytes.find(from); at != std::string::npos; at = bytes.find(from, at)) {
            bytes.replace(at, from.size(), to);
        }
        WriteBytes(path, bytes);
    };
    const Values saved = {{"CoinsAvalaibleInGame", 900}, {"IsRated", std::string("true")}};
    struct Case {
        const char* name;
        std::function<void()> make;
        std::string walBytes; // a journal file left beside it, when not empty
    };
    const Case cases[] = {
        {"garbage bytes", [this] { WriteBytes(path, std::string("\x01\x7f\xff garbage \0\xfe", 15)); },
         "stale journal frames"},
        {"a text file", [this] { WriteBytes(path, "CoinsAvalaibleInGame=900\n"); }, ""},
        {"a damaged page",
         [&, this] {
             WriteAndClose(saved);
             std::string bytes = ReadBytes(path);
             ASSERT_GE(bytes.size(), 8192u);
             // Bytes 4096 to 8191 are overwritten, while the file header at the start stays whole,
             // so the file still looks like a database at first sight.
             bytes.replace(4096, 4096, std::string(4096, '\x5a'));
             WriteBytes(path, bytes);
         },
         ""},
        {"a database of something else",
         [&] {
             WriteAndClose(saved);
             patch("preferences", "timetablesx");
         },
         ""},
        {"a table without our columns",
         [&] {
             WriteAndClose(saved);
             patch("value", "delay");
         },
         ""},
    };
    const std::regex asideName(R"(progress\.sqlite\.corrupt-\d{8}-\d{6}(-\d+)?)");
    std::map<std::string, std::string> movedAside; // aside name → bytes it must still hold
    // Some cases write their file directly, without a store that would create the folder.
    std::filesystem::create_directories(directory.File("saves"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case left, the journal files included, so that they are not
        // taken for part of the next file. Removing a file that is not there is no error.
        for (const char* file : {"", "-wal", "-shm"}) {
            std::filesystem::remove(path + file);
        }
        c.make();
        if (!c.walBytes.empty()) {
            WriteBytes(path + "-wal", c.walBytes);
        }
        // Read before the store opens, because opening moves the file away.
        const std::string original = ReadBytes(path);
        ASSERT_FALSE(original.empty());

        // Started after the bad file is made, so log lines from the stores used to make it are not
        // counted.
        PrefsLogCapture log;
        std::unique_ptr<SqlitePreferenceStore> store = Open();
        ASSERT_TRUE(store);
        EXPECT_TRUE(store->All().empty());

        std::vector<std::string> newNames;
        for (const auto& entry : std::filesystem::directory_iterator(directory.File("saves"))) {
            std::string name = entry.path().filename().string();
            // The pattern matches the whole name, so a journal moved along with the file, ending
            // in "-wal", is not counted. Names from earlier cases are skipped, which leaves
            // exactly one new one.
            if (std::regex_match(name, asideName) && movedAside.count(name) == 0) {
                newNames.push_back(name);
            }
        }
        ASSERT_EQ(newNames.size(), 1u);
        const std::string aside = directory.File("saves/" + newNames[0]);
        movedAside[newNames[0]] = original;
        if (!c.walBytes.empty()) {
            // The journal must move under the matching name, so that the pair stays together and
            // the fresh store does not pick up old frames.
            EXPECT_EQ(ReadBytes(aside + "-wal"), c.walBytes);
        }
        std::vector<std::string> reports = log.With(aside);
        ASSERT_EQ(reports.size(), 1u) << "log lines: " << log.lines.size();
        // The path of the moved file begins with the original path, so the space after it is
        // needed to show that the original is named too.
        EXPECT_NE(reports[0].find(path + " "), std::string::npos) << reports[0];

        ASSERT_TRUE(store->SetInt("UnloackedLevelsCount", 2));
        // Closed first, since the assignment below would otherwise open a second connection before
        // dropping this one.
        store.reset();
        store = Open();
        ASSERT_TRUE(store);
        EXPECT_EQ(store->All(), (Values{{"UnloackedLevelsCount", 2}}));
    }
    // Compared after all the cases have run, so a later move that overwrote an earlier file shows
    // up here.
    for (const auto& [name, bytes] : movedAside) {
        EXPECT_EQ(ReadBytes(directory.File("saves/" + name)), bytes) << name;
    }
}

TEST_F(SqlitePreferenceStoreTest, PathThatCannotBeOpenedFailsWithAMessageNamingIt) {
    // Two ways to fail: a regular file stands where a folder is needed, and the path itself is a
    // folder.
    WriteBytes(directory.File("blocker"), "a regular file");
    std::filesystem::create_directory(directory.File("a-directory"));
    const std::string paths[] = {
        directory.File("blocker/saves/progress.sqlite"),
        directory.File("a-directory"),
    };
    for (const std::string& bad : paths) {
        std::string error;
        EXPECT_FALSE(SqlitePreferenceStore::Open(bad, &error)) << bad;
        EXPECT_NE(error.find(bad), std::string::npos) << error;
    }
    // The failed attempts must leave things as they were: the blocking file is not moved aside as
    // damaged and nothing is created in the folder.
    EXPECT_EQ(ReadBytes(directory.File("blocker")), "a regular file");
    EXPECT_TRUE(std::filesystem::is_empty(directory.File("a-directory")));
}

// A write the file system refuses (here: the file size limit, as a full disk would) returns
// false, logs once, keeps the value for the rest of the run, and leaves the file a sound store.
TEST_F(SqlitePreferenceStoreTest, RefusedWriteReturnsFalseAndKeepsTheValueInMemory) {
    // Powers of two, so that the child can report several failures in one exit status; for
    // example, 8 + 16 = 24 means value lost and not logged once. The sum of all six is 63, which
    // fits the eight bits a status carries.
    enum Failure {
        kOpen = 1,
        kFirstWrite = 2,
        kRefusedWriteReturnedTrue = 4,
        kValueLost = 8,
        kNotLoggedOnce = 16,
        kEventEmitted = 32
    };
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writing past the size limit raises this signal, which ends the process by default. When
        // it is ignored, the write fails with an error that the store can handle.
        std::signal(SIGXFSZ, SIG_IGN);
        std::unique_ptr<SqlitePreferenceStore> store = SqlitePreferenceStore::Open(path, nullptr);
        if (!store) {
            _exit(kOpen);
        }
        if (!store->SetInt("CoinsAvalaibleInGame", 100)) {
            _exit(kFirstWrite);
        }
        struct stat journal {};
        // The limit is set to the journal's present size, so the first value is already inside it
        // and the next write, which has to make the journal longer, is refused. It applies to the
        // whole process, hence the child.
        stat((path + "-wal").c_str(), &journal);
        rlimit limit{static_cast<rlim_t>(journal.st_size), static_cast<rlim_t>(journal.st_size)};
        setrlimit(RLIMIT_FSIZE, &limit);
        int failures = 0;
        {
            // The inner block ends the capture before the store is closed, so only lines and
            // events from the refused write and the read are counted.
            PrefsLogCapture log;
            if (store->SetInt("CoinsAvalaibleInGame", 5100)) {
                failures |= kRefusedWriteReturnedTrue;
            }
            if (store->GetInt("CoinsAvalaibleInGame") != 5100) {
                failures |= kValueLost;
            }
            // Both counts are needed: one line names the key, and no other "prefs" line was
            // written beside it.
            if (log.With("CoinsAvalaibleInGame").size() != 1 || log.lines.size() != 1) {
                failures |= kNotLoggedOnce;
            }
            if (log.prefEvents != 0) {
                failures |= kEventEmitted;
            }
        }
        // _exit runs no destructors, so the store is closed by hand, still under the limit.
        store.reset();
        _exit(failures);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failure bits: open 1, first write 2, refused write returned true 4, "
                                         "value lost 8, not logged once 16, pref event emitted 32";

    PrefsLogCapture log;
    std::unique_ptr<SqlitePreferenceStore> store = Open();
    ASSERT_TRUE(store);
    // The file holds the last value that was accepted; 5100 lived only in the child's memory and
    // ended with it.
    EXPECT_EQ(store->GetInt("CoinsAvalaibleInGame"), 100);
    EXPECT_TRUE(log.With("corrupt").empty()) << "the file should still be a sound store";
}

} // namespace
} // namespace cr
