#include "platform/prefs/SqlitePreferenceStore.h"

#include "platform/core/Log.h"
#include "platform/prefs/BrowserStorage.h"
#include "platform/prefs/PrefsLocation.h"

#include <sqlite3.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <limits>
#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace cr {

void SqliteDatabaseCloser::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}
void SqliteStatementFinalizer::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

namespace {

using DatabaseHandle = std::unique_ptr<sqlite3, SqliteDatabaseCloser>;
using StatementHandle = std::unique_ptr<sqlite3_stmt, SqliteStatementFinalizer>;
using ValueMap = std::map<std::string, PreferenceStore::Value, std::less<>>;

// How long opening the store waits for another program to release the file. Writes wait
// PreferenceStore::kFrameLockWaitMs, or what SetLockWait sets.
constexpr int kOpenBusyTimeoutMs = 1000;

// The one table of the store. Every statement below is constant text; keys and values are
// always bound as parameters.
constexpr const char* kCreateTableSql = "CREATE TABLE preferences (key TEXT PRIMARY KEY NOT NULL, "
                                        "value NOT NULL CHECK (typeof(value) IN ('integer', 'text')))";
constexpr const char* kWriteSql = "INSERT OR REPLACE INTO preferences (key, value) VALUES (?1, ?2)";
constexpr const char* kLoadSql = "SELECT key, value FROM preferences";

// Files SQLite keeps beside a database; they belong to it and move with it.
constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

enum class Outcome {
    Opened,    // the store is ready
    NotAStore, // the file is not a store of ours; it must be moved aside, never written
    Failed,    // the file could not be opened or read for another reason (access, I/O)
};

// A connection being opened, with what was found on the way.
struct Connection {
    Outcome outcome = Outcome::Failed;
    std::string reason; // why it is not Opened, for the log and the error message
    bool fresh = false; // the database holds no table yet
    DatabaseHandle db;
    StatementHandle write;
    ValueMap values;
};

bool IsDamage(int code) {
    int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string Describe(sqlite3* db, int code) {
    return db ? std::string(sqlite3_errmsg(db)) : std::string(sqlite3_errstr(code));
}

// Marks `connection` as not opened because of SQLite result `code`.
void Fail(Connection& connection, int code) {
    connection.outcome = IsDamage(code) ? Outcome::NotAStore : Outcome::Failed;
    connection.reason = Describe(connection.db.get(), code);
}

StatementHandle Prepare(sqlite3* db, const char* sql, int* code) {
    sqlite3_stmt* raw = nullptr;
    *code = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return StatementHandle(raw);
}

// Runs constant SQL and collects the first column of every row as text.
int Query(sqlite3* db, const char* sql, std::vector<std::string>* rows) {
    int code = SQLITE_OK;
    StatementHandle statement = Prepare(db, sql, &code);
    if (code != SQLITE_OK) {
        return code;
    }
    while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
        if (rows) {
            const unsigned char* text = sqlite3_column_text(statement.get(), 0);
            rows->emplace_back(text ? reinterpret_cast<const char*>(text) : "");
        }
    }
    return code == SQLITE_DONE ? SQLITE_OK : code;
}

bool Contains(const std::vector<std::string>& names, const char* name) {
    for (const std::string& candidate : names) {
        if (candidate == name) {
            return true;
        }
    }
    return false;
}

// Checks, reading only, that the file is sound and is either an empty database or a store of
// ours. Leaves `connection` Opened (and `fresh` when the table is still to be made) or says why
// not.
void CheckSchema(Connection& connection) {
    sqlite3* db = connection.db.get();
    std::vector<std::string> integrity;
    int code = Query(db, "PRAGMA quick_check", &integrity);
    if (code != SQLITE_OK) {
        Fail(connection, code);
        return;
    }
    if (integrity.empty() || integrity.front() != "ok") {
        connection.outcome = Outcome::NotAStore;
        connection.reason = "damaged: " + (integrity.empty() ? std::string("no integrity report") : integrity.front());
        return;
    }
    std::vector<std::string> columns;
    std::vector<std::string> primaryKey;
    std::vector<std::string> tables;
    code = Query(db, "SELECT name FROM pragma_table_info('preferences')", &columns);
    if (code == SQLITE_OK) {
        code = Query(db, "SELECT name FROM pragma_table_info('preferences') WHERE pk > 0", &primaryKey);
    }
    if (code == SQLITE_OK) {
        code = Query(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite!_%' ESCAPE '!'",
                     &tables);
    }
    if (code != SQLITE_OK) {
        Fail(connection, code);
        return;
    }
    if (columns.empty() && !tables.empty()) {
        connection.outcome = Outcome::NotAStore;
        connection.reason = "a database of something else, with no preferences table";
        return;
    }
    if (!columns.empty() && !(Contains(columns, "value") && primaryKey.size() == 1 && primaryKey.front() == "key")) {
        connection.outcome = Outcome::NotAStore;
        connection.reason = "its preferences table lacks the key and value columns of a store";
        return;
    }
    connection.fresh = columns.empty();
    connection.outcome = Outcome::Opened;
}

// The journal a store is kept with. The browser's file system has no memory shared between
// processes (which WAL needs) and is copied to IndexedDB as whole files after each write, so the
// store there keeps the rollback journal, whose committed state is the database file alone.
#ifdef __EMSCRIPTEN__
constexpr const char* kJournalMode = "delete";
#else
constexpr const char* kJournalMode = "wal";
#endif

// Switches to the durable journal and creates the table of a fresh store.
void Configure(Connection& connection, const std::string& path) {
    sqlite3* db = connection.db.get();
    std::vector<std::string> mode;
    int code = Query(db, (std::string("PRAGMA journal_mode=") + kJournalMode).c_str(), &mode);
    if (code == SQLITE_OK) {
        code = Query(db, "PRAGMA synchronous=FULL", nullptr);
    }
    if (code == SQLITE_OK && connection.fresh) {
        code = Query(db, kCreateTableSql, nullptr);
    }
    if (code != SQLITE_OK) {
        Fail(connection, code);
        return;
    }
    // Where the file system cannot share memory between processes SQLite keeps the rollback
    // journal; with synchronous=FULL each write is still durable when it returns.
    if (mode.empty() || mode.front() != kJournalMode) {
        Log::Warning("prefs", "the preference store " + path + " keeps the " +
                                  (mode.empty() ? std::string("default") : mode.front()) + " journal instead of " +
                                  (std::string(kJournalMode) == "wal" ? "WAL" : kJournalMode));
    }
}

// Reads every key and value. Rows the game cannot use (a value that is neither a whole number in
// 32 bits nor text) are left in the file untouched and skipped with a warning.
void Load(Connection& connection, const std::string& path) {
    int code = SQLITE_OK;
    StatementHandle statement = Prepare(connection.db.get(), kLoadSql, &code);
    if (code != SQLITE_OK) {
        Fail(connection, code);
        return;
    }
    sqlite3_stmt* row = statement.get();
    while ((code = sqlite3_step(row)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
        int kind = sqlite3_column_type(row, 1);
        if (kind == SQLITE_INTEGER) {
            sqlite3_int64 number = sqlite3_column_int64(row, 1);
            if (number >= std::numeric_limits<std::int32_t>::min() &&
                number <= std::numeric_limits<std::int32_t>::max()) {
                connection.values.insert_or_assign(std::move(key), static_cast<std::int32_t>(number));
                continue;
            }
        } else if (kind == SQLITE_TEXT) {
            const char* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
            std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(row, 1)));
            connection.values.insert_or_assign(std::move(key), std::move(value));
            continue;
        }
        Log::Warning("prefs", "the preference " + key + " in " + path +
                                  " is neither a 32-bit whole number nor text; it is ignored");
    }
    if (code != SQLITE_DONE) {
        connection.values.clear();
        Fail(connection, code);
    }
}

// Opens `path` as a store. On anything but Opened the file has not been written to: checkpoints
// on close stay off until the file is known to be ours.
Connection Connect(const std::string& path) {
    Connection connection;
    sqlite3* raw = nullptr;
    int code = sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    connection.db.reset(raw);
    if (code != SQLITE_OK) {
        connection.outcome = Outcome::Failed;
        connection.reason = Describe(raw, code);
        return connection;
    }
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(raw, kOpenBusyTimeoutMs);
    CheckSchema(connection);
    if (connection.outcome == Outcome::Opened) {
        Configure(connection, path);
    }
    if (connection.outcome == Outcome::Opened) {
        connection.write = Prepare(raw, kWriteSql, &code);
        if (code != SQLITE_OK) {
            Fail(connection, code);
        }
    }
    if (connection.outcome == Outcome::Opened) {
        Load(connection, path);
    }
    if (connection.outcome == Outcome::Opened) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return connection;
}

bool Exists(const std::string& path) {
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ignored));
}

// `<path>.corrupt-YYYYMMDD-HHMMSS` in UTC, with -1, -2 … added while that name or one of its
// companions is taken.
std::string AsideName(const std::string& path) {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    std::string base = path + ".corrupt-" + stamp;
    std::string candidate = base;
    for (int attempt = 1;; ++attempt) {
        bool taken = Exists(candidate);
        for (const char* suffix : kCompanionSuffixes) {
            taken = taken || Exists(candidate + suffix);
        }
        if (!taken) {
            return candidate;
        }
        candidate = base + "-" + std::to_string(attempt);
    }
}

// Renames the store file and its companions aside. A companion left behind would be replayed
// into the fresh store, so failing to move one fails the whole move.
bool MoveAside(const std::string& path, std::string* aside, std::string* error) {
    *aside = AsideName(path);
    std::error_code failure;
    std::filesystem::rename(path, *aside, failure);
    for (const char* suffix : kCompanionSuffixes) {
        if (!failure && Exists(path + suffix)) {
            std::filesystem::rename(path + suffix, *aside + suffix, failure);
        }
    }
    if (failure) {
        *error = "cannot move it to " + *aside + ": " + failure.message();
        return false;
    }
    return true;
}

// Binds text by length (keys and values may hold any bytes); the text must outlive the step.
int BindText(sqlite3_stmt* statement, int index, const std::string& text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return SQLITE_TOOBIG;
    }
    return sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

void SetError(std::string* error, std::string message) {
    if (error) {
        *error = std::move(message);
    }
}

} // namespace

SqlitePreferenceStore::SqlitePreferenceStore(std::string path, std::unique_ptr<StoreLock> lock, DatabaseHandle db,
                                             StatementHandle write)
    : path_(std::move(path)), lock_(std::move(lock)), db_(std::move(db)), write_(std::move(write)) {
    SetLockWait(kFrameLockWaitMs);
}

void SqlitePreferenceStore::SetLockWait(int milliseconds) {
    sqlite3_busy_timeout(db_.get(), milliseconds);
}

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path, std::string* error) {
    if (path.empty()) {
        SetError(error, "no file is named for the preference store and no home directory is known");
        return nullptr;
    }
    std::string message;
    if (!CreatePrefsDirectory(path, &message)) {
        SetError(error, message);
        return nullptr;
    }
    // Claimed before the file is read: a second copy must not move aside a store in use.
    std::unique_ptr<StoreLock> lock = StoreLock::Claim(path, &message);
    if (!lock) {
        SetError(error, message);
        return nullptr;
    }
    Connection connection = Connect(path);
    if (connection.outcome == Outcome::NotAStore) {
        std::string reason = connection.reason;
        // Close the file before renaming it; nothing was written to it.
        connection = Connection();
        std::string aside;
        if (!MoveAside(path, &aside, &message)) {
            SetError(error, "the preference store " + path + " cannot be read (" + reason + ") and " + message);
            return nullptr;
        }
        Log::Warning("prefs", "the preference store " + path + " cannot be read (" + reason + "); moved it to " +
                                  aside + " and started a fresh store");
        connection = Connect(path);
    }
    if (connection.outcome != Outcome::Opened) {
        SetError(error, "cannot open the preference store " + path + ": " + connection.reason);
        return nullptr;
    }
    std::unique_ptr<SqlitePreferenceStore> store(
        new SqlitePreferenceStore(path, std::move(lock), std::move(connection.db), std::move(connection.write)));
    store->values_ = std::move(connection.values);
    Log::Info("prefs",
              "opened the preference store " + path + " with " + std::to_string(store->values_.size()) + " values");
    return store;
}

int SqlitePreferenceStore::WriteOne(const std::string& key, const Value& value) {
    sqlite3_stmt* statement = write_.get();
    int code = BindText(statement, 1, key);
    if (code == SQLITE_OK) {
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            code = sqlite3_bind_int(statement, 2, *number);
        } else {
            code = BindText(statement, 2, std::get<std::string>(value));
        }
    }
    if (code == SQLITE_OK) {
        code = sqlite3_step(statement);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return code;
}

bool SqlitePreferenceStore::Persist(const ValueMap& writes, std::string* reason) {
    sqlite3* db = db_.get();
    // One write commits by itself; several share one transaction, so all of them land or none.
    const bool together = writes.size() > 1;
    int code = together ? Query(db, "BEGIN IMMEDIATE", nullptr) : SQLITE_OK;
    for (auto it = writes.begin(); code == SQLITE_OK && it != writes.end(); ++it) {
        code = WriteOne(it->first, it->second);
        code = code == SQLITE_DONE ? SQLITE_OK : code;
    }
    if (together && code == SQLITE_OK) {
        code = Query(db, "COMMIT", nullptr);
    }
    if (code == SQLITE_OK) {
        SyncBrowserStorage();
        return true;
    }
    *reason = path_ + ": " + Describe(db, code);
    if (together && !sqlite3_get_autocommit(db)) {
        Query(db, "ROLLBACK", nullptr);
    }
    return false;
}

} // namespace cr
